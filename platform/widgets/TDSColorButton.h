#pragma once
// The organizer's own flat button: a caption on a colour or a tiled picture,
// with hot colours while the mouse is over it and down colours while it is
// pressed or latched down. A plain child widget without a native window.
//
// Properties that change what is shown now (colour, margins, alignment, down,
// flat, picture, font, caption) repaint at once; the hot and down colours,
// hot tracking and latching are only stored and show at the next repaint.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class TDSColorButton : public QWidget
{
    Q_OBJECT
public:
    enum class Alignment { Left, Right, Center };
    Q_ENUM(Alignment)

    explicit TDSColorButton(QWidget *parent = nullptr);

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);

    // A click toggles down() (after the click signal, so a click handler still
    // sees the state the user clicked on).
    bool latching() const { return m_latching; }
    void setLatching(bool latching) { m_latching = latching; }

    bool down() const { return m_down; }
    void setDown(bool down);

    // Flat: no frame while the mouse is not over the button.
    bool flat() const { return m_flat; }
    void setFlat(bool flat);

    // Caption inset from the left and right edges, in pixels.
    int marginHorizontal() const { return m_marginHorizontal; }
    void setMarginHorizontal(int margin);
    // Stored only; the caption is always centred vertically.
    int marginVertical() const { return m_marginVertical; }
    void setMarginVertical(int margin);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);

    bool hotTrack() const { return m_hotTrack; }
    void setHotTrack(bool hotTrack) { m_hotTrack = hotTrack; }
    QColor hotColor() const { return m_hotColor; }
    void setHotColor(const QColor &color) { m_hotColor = color; }
    QColor hotFontColor() const { return m_hotFontColor; }
    void setHotFontColor(const QColor &color) { m_hotFontColor = color; }
    QColor downColor() const { return m_downColor; }
    void setDownColor(const QColor &color) { m_downColor = color; }
    QColor downFontColor() const { return m_downFontColor; }
    void setDownFontColor(const QColor &color) { m_downFontColor = color; }

    // The picture tiled from the top-left corner instead of the background
    // colours (the frames are drawn over it). The button keeps its own copy;
    // a null image goes back to the colours.
    QImage backBitmap() const { return m_backBitmap; }
    void setBackBitmap(const QImage &bitmap);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // A mouse button went down on the button and is not yet released.
    bool isPressed() const { return m_pressed; }
    bool isMouseOver() const { return m_mouseOver; }

    QSize sizeHint() const override { return {24, 24}; }

Q_SIGNALS:
    // Only when the press began on the button and the release is over it; a
    // double click is one click.
    void click();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseMove(Qt::KeyboardModifiers modifiers, const QPoint &pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Alignment m_alignment = Alignment::Center;
    bool m_latching = false;
    bool m_down = false;
    bool m_flat = true;
    int m_marginHorizontal = 8;
    int m_marginVertical = 4;
    QColor m_color{192, 192, 192};
    QColor m_fontColor{0, 0, 0};
    bool m_hotTrack = true;
    QColor m_hotColor{255, 255, 0};
    QColor m_hotFontColor{255, 0, 0};
    QColor m_downColor{169, 169, 169};
    QColor m_downFontColor{0, 0, 0};
    QImage m_backBitmap;
    QPixmap m_backTile;
    QString m_caption;
    bool m_pressed = false;
    bool m_secondPress = false; // the press is the second one of a double click
    bool m_mouseOver = false;
};
