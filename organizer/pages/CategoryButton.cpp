#include "organizer/pages/CategoryButton.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

CategoryButton::CategoryButton(int number, QWidget *parent) : QWidget(parent), m_number(number)
{
    setObjectName(u"Site"_s + QString::number(number));
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QString::number(number));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    QFont font(u"Times New Roman"_s);
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(20);
    setFont(font);
    hide();
}

void CategoryButton::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void CategoryButton::setPicture(int imageIndex, const QImage &picture)
{
    m_imageIndex = imageIndex;
    m_picture = picture;
    update();
}

void CategoryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_picture.isNull()) {
        QRect target(QPoint(0, 0), m_picture.size().scaled(size(), Qt::IgnoreAspectRatio));
        target.moveCenter(rect().center());
        painter.drawImage(target, m_picture);
    } else {
        painter.setPen(QColor(0x8a, 0x93, 0xa0));
        painter.setBrush(QColor(0xf2, 0xee, 0xe6));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    if (m_hover || m_pressed) {
        // A soft light (or shade while pressed) over the picture.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_pressed ? QColor(0, 0, 0, 36) : QColor(255, 255, 255, 46));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -2), 6, 6);
    }
    painter.setPen(QColor(0x1e, 0x24, 0x2c));
    painter.setFont(font());
    const QRect textRect = rect().adjusted(4, m_pressed ? 1 : 0, -4, m_pressed ? 1 : 0);
    painter.drawText(textRect, Qt::AlignCenter,
                     fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
}

void CategoryButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    update();
    Q_EMIT mouseDown(m_number, event->button(), false);
}

void CategoryButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT mouseDown(m_number, event->button(), true);
}

void CategoryButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_number);
}

void CategoryButton::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void CategoryButton::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}
