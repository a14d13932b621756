#pragma once
// The page design and category design choosers: every design as a tile with
// a drawn picture of its fields and its name, in a grid; the current design
// marked, the chosen one highlighted. A click chooses, a double click (or
// Enter) chooses and closes with OK.

#include <QAbstractButton>
#include <QDialog>
#include <QList>

class QButtonGroup;
class QPushButton;
class QScrollArea;

namespace companion {

class DesignTile : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Kind { Page, Category };
    DesignTile(Kind kind, int design, bool current, QWidget *parent = nullptr);

    int design() const { return m_design; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void activated(int design);
    void moveFocus(DesignTile *from, int dx, int dy);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Kind m_kind;
    int m_design;
    bool m_current;
    bool m_hovered = false;
};

class DesignChooserDialog : public QDialog
{
    Q_OBJECT
public:
    // `current` is preselected when it is one of the offered designs.
    DesignChooserDialog(DesignTile::Kind kind, int current, const QString &fontName, bool onTop,
                        QWidget *parent = nullptr);

    // The design whose tile is checked, 0 when none is.
    int chosen() const;
    const QList<DesignTile *> &tiles() const { return m_tiles; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void moveFocusFrom(DesignTile *from, int dx, int dy);
    void updateOkButton();

    QList<DesignTile *> m_tiles;
    QButtonGroup *m_group = nullptr;
    QPushButton *m_ok = nullptr;
    QScrollArea *m_scroll = nullptr;
    int m_columns = 1;
};

} // namespace companion
