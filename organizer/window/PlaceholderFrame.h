#pragma once
// The window's frame until the skin pictures arrive: a cover around the
// notebook, the paper of the page area, the logo lettering, and the minimize
// and exit icons, all placed from the window layout.

#include "organizer/notebook/WindowScaling.h"

#include <QWidget>

class QPainter;

// A 19 x 19 icon of the frame (imgMinimizeIcon, imgExitIcon).
class FrameIcon : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Minimize, Exit };
    FrameIcon(Kind kind, QWidget *parent);

Q_SIGNALS:
    void clicked();
    void rightPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Kind m_kind;
    bool m_hover = false;
    bool m_pressed = false;
};

class PlaceholderFrame
{
public:
    explicit PlaceholderFrame(QWidget *window);

    // Places the icons and the window's rounded clip for `layout`.
    void apply(const WindowScaling::Layout &layout);
    // Draws the frame; called from the window's paint event.
    void paint(QPainter &painter) const;

    FrameIcon *minimizeIcon() const { return m_minimize; }
    FrameIcon *exitIcon() const { return m_exit; }

private:
    QWidget *m_window;
    WindowScaling::Layout m_layout;
    FrameIcon *m_minimize;
    FrameIcon *m_exit;
};
