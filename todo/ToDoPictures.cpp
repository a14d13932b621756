#include "todo/ToDoPictures.h"

#include <QMouseEvent>
#include <QPainter>

FramePicture::FramePicture(Kind kind, const QString &name, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(name);
}

void FramePicture::setSkin(const QPixmap &picture)
{
    m_skin = picture;
    update();
}

void FramePicture::setOnLight(bool onLight)
{
    m_onLight = onLight;
    update();
}

void FramePicture::setLogoRoom(int width)
{
    if (width == m_logoRoom)
        return;
    m_logoRoom = width;
    update();
}

void FramePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_skin.isNull()) {
        // Like a picture control: the skin from the top left, repeated where it
        // is smaller than the place it fills.
        p.drawTiledPixmap(rect(), m_skin);
        return;
    }
    const QRect inWindow(mapTo(window(), QPoint(0, 0)), size());
    switch (m_kind) {
    case Logo:
        todoart::paintLogo(p, m_logoRoom < 0 ? rect() : QRect(0, 0, qMin(width(), m_logoRoom), height()),
                           m_onLight);
        break;
    case Top:
        todoart::paintFrame(p, todoart::Piece::Top, inWindow, window()->rect());
        break;
    case Right:
        todoart::paintFrame(p, todoart::Piece::Right, inWindow, window()->rect());
        break;
    case Bottom:
        todoart::paintFrame(p, todoart::Piece::Bottom, inWindow, window()->rect());
        break;
    case LeftCorner:
        todoart::paintFrame(p, todoart::Piece::LeftCorner, inWindow, window()->rect());
        break;
    case RightCorner:
        todoart::paintFrame(p, todoart::Piece::RightCorner, inWindow, window()->rect());
        break;
    case TopRight:
    case BottomRight:
        break; // only skins have these pictures
    }
}

RedBar::RedBar(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void RedBar::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    update();
}

void RedBar::setBackdrop(const QPixmap &picture)
{
    m_backdrop = picture;
    update();
}

void RedBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The frame behind the rounded bar.
    const QRect inWindow(mapTo(window(), QPoint(0, 0)), size());
    if (m_backdrop.isNull())
        todoart::paintFrame(p, todoart::Piece::Top, inWindow, window()->rect());
    else
        p.drawTiledPixmap(rect(), m_backdrop);
    todoart::paintRedBar(p, rect(), m_collapsed, m_hovered);
}

void RedBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void RedBar::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void RedBar::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

PictureButton *makeIconButton(todoart::Icon icon, const QString &name, const QString &hint, QWidget *parent)
{
    auto *button = new PictureButton(name, hint, parent);
    button->setPainter([icon](QPainter &p, const PictureButton &b) {
        todoart::paintIcon(p, icon, b.rect(), b.hoverShown(), b.isDown(), b.property("onSkin").toBool());
    });
    return button;
}

void setIconOnSkin(PictureButton *button, bool onSkin)
{
    button->setProperty("onSkin", onSkin);
    button->update();
}
