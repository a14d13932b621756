#pragma once
// The page tab strip below the notebook: one rounded tab per page hanging from
// the page above it, the selected tab joined to the page. Tabs scroll with two
// arrows when they do not fit, and can be dragged to a new place.
//
// Selecting a tab, by the user or by setTabIndex(), raises change(newTab)
// while the old tab is still selected and then click() once the new one is:
// code that reacts to a user's click therefore also runs for every selection
// made by the program. Adding, removing and moving tabs raise nothing.
//
// A drag does not move the captions: the strip selects the drop position and
// reports tabMoved(from, to); the receiver rearranges the tabs it stands for.

#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QPainter;

class AdvTabSet : public QWidget
{
    Q_OBJECT
public:
    explicit AdvTabSet(QWidget *parent = nullptr);

    // Tabs. Captions are kept exactly as given (no trimming).
    int count() const { return static_cast<int>(m_captions.size()); }
    int addTab(const QString &caption);
    // Index is clamped to 0 … count(); the selected tab stays selected.
    void insertTab(int index, const QString &caption);
    // The selected tab stays selected; if it is the one removed, the tab now at
    // its place (or the new last one) becomes selected, without signals.
    void removeTab(int index);
    // Moves one caption; the selection follows the tab it was on.
    void moveTab(int from, int to);
    void clear();
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString &caption);
    QStringList captions() const { return m_captions; }

    // The selected tab, -1 for none. Setting another valid value (or -1)
    // raises change(newTab) and click(); the same value raises nothing.
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);

    // Hit test and geometry in the strip's coordinates. A tab's rectangle is its
    // whole column (from the strip's top edge down to the tab's bottom); a tab
    // scrolled out of view has a null rectangle and is never hit.
    int tabAt(const QPoint &pos) const;
    QRect tabRect(int index) const;

    // Look. Tab margins: left and right are the caption's inset inside a tab,
    // top is how far unselected tabs sit below the strip's top edge. In a strip
    // too low for tabHeight() the tabs are drawn (and hit) shorter to fit.
    int tabHeight() const { return m_tabHeight; }
    void setTabHeight(int height);
    int startMargin() const { return m_startMargin; }
    void setStartMargin(int margin);
    QMargins tabMargins() const { return m_tabMargins; }
    void setTabMargins(const QMargins &margins);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // Pictures stretched over the tabs (the outer eight pixels of each side are
    // kept unstretched). A null picture draws the built-in gradient.
    QImage tabPicture() const { return m_tabPicture; }
    void setTabPicture(const QImage &picture);
    QImage selectedTabPicture() const { return m_selectedTabPicture; }
    void setSelectedTabPicture(const QImage &picture);
    // The built-in gradients, as pictures of the given size.
    static QImage defaultTabPicture(QSize size, bool selected);

    // Dragging a tab to another place (on by default).
    bool tabRearrange() const { return m_tabRearrange; }
    void setTabRearrange(bool on) { m_tabRearrange = on; }

    // The menu that opens on a right click while autoPopup() is on. A
    // mouseDown handler may switch autoPopup off or on for this very click.
    QMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    bool autoPopup() const { return m_autoPopup; }
    void setAutoPopup(bool on) { m_autoPopup = on; }

    // Scrolling by whole tabs; the arrows appear only when the tabs overflow.
    bool scrollArrowsVisible() const;
    int firstVisibleTab() const { return m_firstVisible; }
    void setFirstVisibleTab(int index);
    void scrollLeft() { setFirstVisibleTab(m_firstVisible - 1); }
    void scrollRight() { setFirstVisibleTab(m_firstVisible + 1); }
    void ensureTabVisible(int index);
    QRect leftArrowRect() const;
    QRect rightArrowRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void change(int newTab);
    void click();
    // Every press and release on the strip outside the scroll arrows; the
    // second press of a double click comes with doubleClick set.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos,
                   bool doubleClick);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    // The tab under the mouse, -1 beside the tabs.
    void tabDoubleClicked(int tabUnderMouse);
    void tabRightClicked(int tabUnderMouse);
    void tabMoved(int from, int to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Arrow { None, Left, Right };

    int tabWidth(int index) const;
    // The width a caption asks for in the strip's font and margins.
    int captionWidth(const QString &caption) const;
    // Forgets every measured caption (the font or the margins changed).
    void invalidateWidths();
    int bodyHeight() const; // the tabs' height as painted
    int tabsRight() const;  // right end of the area the tabs may use
    bool overflows() const;
    int maxFirstVisible() const;
    int tabLeft(int index) const;
    int dropIndexAt(int x) const;
    Arrow arrowAt(const QPoint &pos) const;
    void repeatArrow();
    void autoScrollDrag();
    void endDrag();
    void paintTab(QPainter &painter, int index, const QRect &column, bool selected, bool hot,
                  qreal opacity) const;
    void paintArrow(QPainter &painter, const QRect &r, bool pointsLeft, bool enabled, bool hot) const;

    QStringList m_captions;
    // What every caption asks for, measured when first needed and then kept
    // tab by tab, so adding or captioning a tab measures that tab alone; the
    // cap at the strip's width is applied when a width is used.
    mutable QList<int> m_widths;
    mutable bool m_widthsKnown = false;
    int m_tabIndex = -1;
    int m_firstVisible = 0;
    int m_tabHeight = 25;
    int m_startMargin = 35;
    QMargins m_tabMargins{20, 2, 17, 0};
    QColor m_backgroundColor{0xF6, 0xED, 0xF0};
    QImage m_tabPicture;
    QImage m_selectedTabPicture;
    bool m_tabRearrange = true;
    QPointer<QMenu> m_popupMenu;
    bool m_autoPopup = true;

    int m_hoverTab = -1;
    Arrow m_hoverArrow = Arrow::None;
    Arrow m_pressedArrow = Arrow::None;
    QTimer m_repeat;
    int m_pressTab = -1;
    QPoint m_pressPos;
    int m_pressOffset = 0; // where in its tab the dragged tab was caught
    bool m_dragging = false;
    int m_dragX = 0;
    bool m_ignoreRelease = false;
};
