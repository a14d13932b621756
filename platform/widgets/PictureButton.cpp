#include "platform/widgets/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

PictureButton::PictureButton(const QString &name, const QString &hint, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    if (!hint.isEmpty())
        setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureButton::setPictures(const QImage &normal, const QImage &hover, const QImage &active)
{
    m_normal = normal;
    m_hoverPicture = hover;
    m_activePicture = active;
    update();
}

void PictureButton::setPainter(std::function<void(QPainter &, const PictureButton &)> painter)
{
    m_painter = std::move(painter);
    update();
}

void PictureButton::setShape(const QPainterPath &shape)
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(shape);
    }
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(line[x]) < 128) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < image.width() && qAlpha(line[x]) >= 128)
                ++x;
            region += QRect(from, y, x - from, 1);
        }
    }
    setMask(region);
}

void PictureButton::setHoverShown(bool shown)
{
    if (m_hover != shown) {
        m_hover = shown;
        update();
    }
}

void PictureButton::setActiveShown(bool shown)
{
    if (m_active != shown) {
        m_active = shown;
        update();
    }
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_painter) {
        m_painter(p, *this);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage *picture = &m_normal;
    if (m_active && !m_activePicture.isNull())
        picture = &m_activePicture;
    else if ((m_hover || m_active) && !m_hoverPicture.isNull())
        picture = &m_hoverPicture;
    else if (m_hover || m_active)
        p.setOpacity(0.8);
    p.drawImage(rect(), *picture);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_down = true;
        update();
        Q_EMIT pressed();
        event->accept();
    } else if (event->button() == Qt::RightButton && m_takesRightPress) {
        Q_EMIT rightPressed();
        event->accept();
    } else {
        event->ignore(); // the window's own (its menu)
    }
}

void PictureButton::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT hovered();
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool wasDown = m_down;
    m_down = false;
    update();
    event->accept();
    if (wasDown && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    m_inside = true;
    if (m_hoverFollowsMouse)
        setHoverShown(true);
    Q_EMIT hovered();
    QWidget::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent *event)
{
    m_inside = false;
    if (m_hoverFollowsMouse)
        setHoverShown(false);
    update();
    QWidget::leaveEvent(event);
}
