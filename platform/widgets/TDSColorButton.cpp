#include "platform/widgets/TDSColorButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace {

const QColor frameLight(255, 255, 255);
const QColor frameShadow(128, 128, 128);

// One-pixel frame on the outermost pixels: `topLeft` along the top and left
// edges, then `bottomRight` along the bottom and right edges over the corners.
void drawFrame(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    if (r.width() < 1 || r.height() < 1)
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

TDSColorButton::TDSColorButton(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true); // every move repaints and is reported, pressed or not
    resize(24, 24);
}

void TDSColorButton::setAlignment(Alignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    update();
}

void TDSColorButton::setDown(bool down)
{
    if (m_down == down)
        return;
    m_down = down;
    update();
}

void TDSColorButton::setFlat(bool flat)
{
    if (m_flat == flat)
        return;
    m_flat = flat;
    update();
}

void TDSColorButton::setMarginHorizontal(int margin)
{
    if (m_marginHorizontal == margin)
        return;
    m_marginHorizontal = margin;
    update();
}

void TDSColorButton::setMarginVertical(int margin)
{
    if (m_marginVertical == margin)
        return;
    m_marginVertical = margin;
    update();
}

void TDSColorButton::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TDSColorButton::setFontColor(const QColor &color)
{
    if (m_fontColor == color)
        return;
    m_fontColor = color;
    update();
}

void TDSColorButton::setBackBitmap(const QImage &bitmap)
{
    m_backBitmap = bitmap.copy();
    m_backTile = m_backBitmap.isNull() ? QPixmap() : QPixmap::fromImage(m_backBitmap);
    update();
}

void TDSColorButton::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

void TDSColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    const bool sunk = m_pressed || m_down;

    QColor background = m_color;
    QColor text = m_fontColor;
    enum class Frame { None, Raised, Sunken } frame = Frame::Raised;
    if (sunk) {
        background = m_downColor;
        text = m_downFontColor;
        frame = Frame::Sunken;
    } else if (m_mouseOver && m_hotTrack) {
        background = m_hotColor;
        text = m_hotFontColor;
    } else if (!m_mouseOver && m_flat) {
        frame = Frame::None;
    }

    if (!m_backTile.isNull())
        painter.drawTiledPixmap(area, m_backTile, QPoint(0, 0));
    else
        painter.fillRect(area, background);

    if (frame == Frame::Raised)
        drawFrame(painter, area, frameLight, frameShadow);
    else if (frame == Frame::Sunken)
        drawFrame(painter, area, frameShadow, frameLight);

    if (m_caption.isEmpty())
        return;
    QRect captionRect(m_marginHorizontal, 0, area.width() - 2 * m_marginHorizontal, area.height());
    if (sunk)
        captionRect.translate(1, 1);
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (m_alignment) {
    case Alignment::Left:
        flags |= Qt::AlignLeft;
        break;
    case Alignment::Right:
        flags |= Qt::AlignRight;
        break;
    case Alignment::Center:
        flags |= Qt::AlignHCenter;
        break;
    }
    painter.setFont(font());
    painter.setPen(text);
    painter.drawText(captionRect, flags, m_caption);
}

void TDSColorButton::enterEvent(QEnterEvent *event)
{
    m_mouseOver = true;
    update();
    QWidget::enterEvent(event);
}

void TDSColorButton::leaveEvent(QEvent *event)
{
    m_mouseOver = false;
    update();
    QWidget::leaveEvent(event);
}

void TDSColorButton::mousePressEvent(QMouseEvent *event)
{
    // Only the left button presses the button; the others are reported alone.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    update();
    Q_EMIT mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TDSColorButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        const bool secondPress = std::exchange(m_secondPress, false);
        // A release away from the button takes the press back: no click, no toggle.
        if (rect().contains(pos) && !secondPress) {
            const QPointer<TDSColorButton> alive(this);
            Q_EMIT click();
            if (!alive)
                return;
            if (m_latching)
                m_down = !m_down;
        }
    }
    update();
    Q_EMIT mouseUp(event->button(), event->modifiers(), pos);
}

void TDSColorButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // While pressed the mouse is grabbed and no leave arrives: follow it here.
    if (m_pressed)
        m_mouseOver = rect().contains(pos);
    update();
    Q_EMIT mouseMove(event->modifiers(), pos);
}

void TDSColorButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click looks and reports like a press, but
    // its release is no second click: a double click saves once, toggles once.
    mousePressEvent(event);
    m_secondPress = m_pressed;
}

void TDSColorButton::hideEvent(QHideEvent *event)
{
    // A button hidden while pressed (its own click may hide it) never sees the release.
    m_pressed = false;
    m_secondPress = false;
    QWidget::hideEvent(event);
}

void TDSColorButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}
