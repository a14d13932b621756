#include "organizer/pages/WindowChrome.h"

#include "organizer/artwork/SkinLoading.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

PictureButton::PictureButton(const QString &name, const QString &hint, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureButton::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        Q_EMIT rightPressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PictureButton::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void PictureButton::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_hover)
        painter.setOpacity(0.8);
    painter.drawImage(rect(), m_picture);
}

WindowChrome::WindowChrome(QWidget *window)
    : m_window(window), m_minimize(new PictureButton(u"imgMinimizeIcon"_s, u"Minimize"_s, window)),
      m_exit(new PictureButton(u"imgExitIcon"_s, u"Exit"_s, window))
{
}

void WindowChrome::apply(const WindowScaling::Layout &layout)
{
    m_layout = layout;
    m_applied = true;
    m_minimize->setGeometry(layout.minimizeIcon);
    m_exit->setGeometry(layout.exitIcon);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(layout.windowMaskRect), layout.windowMaskCornerSize,
                         layout.windowMaskCornerSize);
    m_window->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    refreshPictures();
}

void WindowChrome::setPictures(const SkinPictures &pictures)
{
    m_pictures = pictures;
    refreshPictures();
}

void WindowChrome::refreshPictures()
{
    m_minimize->setPicture(m_pictures.picture(SkinPicture::MinimizeIcon, m_minimize->size()));
    m_exit->setPicture(m_pictures.picture(SkinPicture::ExitIcon, m_exit->size()));
}

void WindowChrome::paint(QPainter &painter) const
{
    if (!m_applied)
        return;
    painter.fillRect(m_window->rect(), m_pictures.windowColour());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    auto put = [&](SkinPicture which, const QRect &rect) {
        if (rect.isValid())
            painter.drawImage(rect.topLeft(), m_pictures.picture(which, rect.size()));
    };
    const WindowScaling::Layout &l = m_layout;
    put(SkinPicture::Left, l.frameLeft);
    put(SkinPicture::Right, l.frameRight);
    put(SkinPicture::Top, l.frameTop);
    put(SkinPicture::Down, l.frameDown);
    put(SkinPicture::TopLeft, l.cornerTopLeft);
    put(SkinPicture::DownLeft, l.cornerDownLeft);
    put(SkinPicture::TopRight, l.cornerTopRight);
    put(SkinPicture::DownRight, l.cornerDownRight);
    put(SkinPicture::LeftZoomCorner, l.zoomCornerLeft);
    put(SkinPicture::RightZoomCorner, l.zoomCornerRight);
    if (l.logoVisible)
        put(SkinPicture::Logo, l.logo);
    put(SkinPicture::Menu, l.mainMenuPanel);
}
