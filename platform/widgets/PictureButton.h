#pragma once
// A button that is a picture: the frame's minimize and exit icons, the timer's
// face buttons, Chorepad's panel icons. It shows a normal, a hover and an
// active picture (or draws itself), answers a left click released on it, and
// can be shaped so that only the drawn button takes the mouse.

#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <functional>

class PictureButton : public QWidget
{
    Q_OBJECT
public:
    PictureButton(const QString &name, const QString &hint, QWidget *parent);

    // Without a hover picture the normal one shows at 80 % while hovered;
    // without an active picture the active state shows the hover look.
    void setPictures(const QImage &normal, const QImage &hover = {}, const QImage &active = {});
    void setPicture(const QImage &picture) { setPictures(picture); }
    // Draws the button instead of the pictures (it may ask hoverShown(), isDown() …).
    void setPainter(std::function<void(QPainter &, const PictureButton &)> painter);
    // Only this shape (in the button's coordinates) takes the mouse.
    void setShape(const QPainterPath &shape);

    // By default the hover look follows the mouse; a window that decides it
    // for several buttons together turns that off and sets it itself.
    void setHoverFollowsMouse(bool follows) { m_hoverFollowsMouse = follows; }
    // A right press is the button's (rightPressed) instead of passing to the window.
    void setTakesRightPress(bool takes) { m_takesRightPress = takes; }

    bool hoverShown() const { return m_hover; }
    bool activeShown() const { return m_active; }
    // The left button is held on the button and the pointer is on it.
    bool isDown() const { return m_down && m_inside; }
    void setHoverShown(bool shown);
    void setActiveShown(bool shown);

Q_SIGNALS:
    void hovered(); // the pointer entered or moved over the button
    void pressed();
    void clicked();
    void rightPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage m_normal, m_hoverPicture, m_activePicture;
    std::function<void(QPainter &, const PictureButton &)> m_painter;
    bool m_hoverFollowsMouse = true;
    bool m_takesRightPress = false;
    bool m_hover = false;
    bool m_active = false;
    bool m_down = false;
    bool m_inside = false;
};
