#include "timer/TimerPictureButton.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

TimerPictureButton::TimerPictureButton(TimerPictures::Button kind, const QString &name, QWidget *parent)
    : QWidget(parent), m_kind(kind),
      m_normal(TimerPictures::buttonPicture(kind, TimerPictures::State::Normal)),
      m_hoverPicture(TimerPictures::buttonPicture(kind, TimerPictures::State::Hover)),
      m_activePicture(TimerPictures::buttonPicture(kind, TimerPictures::State::Active))
{
    setObjectName(name);
    setGeometry(TimerPictures::buttonRect(kind));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Only the drawn button takes the mouse, so overlapping places stay fair.
    QImage shape(size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(TimerPictures::buttonShape(kind));
    }
    QRegion region;
    for (int y = 0; y < shape.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shape.constScanLine(y));
        for (int x = 0; x < shape.width();) {
            if (qAlpha(line[x]) < 128) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < shape.width() && qAlpha(line[x]) >= 128)
                ++x;
            region += QRect(from, y, x - from, 1);
        }
    }
    setMask(region);
}

void TimerPictureButton::setHoverShown(bool shown)
{
    if (m_hover != shown) {
        m_hover = shown;
        update();
    }
}

void TimerPictureButton::setActiveShown(bool shown)
{
    if (m_active != shown) {
        m_active = shown;
        update();
    }
}

void TimerPictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_active ? m_activePicture : m_hover ? m_hoverPicture : m_normal);
}

void TimerPictureButton::enterEvent(QEnterEvent *event)
{
    Q_EMIT hovered();
    QWidget::enterEvent(event);
}

void TimerPictureButton::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT hovered();
    event->accept();
}

void TimerPictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore(); // the window opens its menu
        return;
    }
    m_down = true;
    Q_EMIT pressed();
    event->accept();
}

void TimerPictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDown = m_down;
    m_down = false;
    event->accept();
    if (wasDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
