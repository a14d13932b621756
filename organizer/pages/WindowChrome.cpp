#include "organizer/pages/WindowChrome.h"

#include "organizer/artwork/SkinLoading.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

WindowChrome::WindowChrome(QWidget *window)
    : m_window(window), m_minimize(new PictureButton(u"imgMinimizeIcon"_s, u"Minimize"_s, window)),
      m_exit(new PictureButton(u"imgExitIcon"_s, u"Exit"_s, window))
{
    // A right press on the icons is theirs, never the window's symbol menu.
    m_minimize->setTakesRightPress(true);
    m_exit->setTakesRightPress(true);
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

void WindowChrome::paint(QPainter &painter, const QRect &dirty) const
{
    if (!m_applied)
        return;
    // The window is painted again under every control that does not fill
    // itself, often in small pieces: only the pictures the piece shows are
    // drawn (each is scaled or drawn anew when it is drawn).
    const QRect area = dirty.isValid() ? dirty & m_window->rect() : m_window->rect();
    painter.fillRect(area, m_pictures.windowColour());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    auto put = [&](SkinPicture which, const QRect &rect) {
        if (rect.isValid() && rect.intersects(area))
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
    put(m_stayOnTopMark ? SkinPicture::MenuStayOnTop : SkinPicture::Menu, l.mainMenuPanel);
}
