#pragma once
// The window's frame around the notebook: the frame and corner pictures, the
// logo, the lettering and the zoom corners painted beneath everything, and
// the small pictures that are controls of their own (minimize and exit
// icons).

#include "organizer/artwork/SkinPictures.h"
#include "organizer/notebook/WindowScaling.h"
#include "platform/widgets/PictureButton.h"

class QPainter;

class WindowChrome
{
public:
    explicit WindowChrome(QWidget *window);

    void apply(const WindowScaling::Layout &layout);
    void setPictures(const SkinPictures &pictures);
    // Draws the frame where it meets dirty (all of it for an empty rectangle);
    // called from the window's paint event.
    void paint(QPainter &painter, const QRect &dirty = {}) const;

    // imgMenuStayOnTop: the red mark over the symbol while the window stays on top.
    void setStayOnTopMark(bool shown) { m_stayOnTopMark = shown; }

    PictureButton *minimizeIcon() const { return m_minimize; }
    PictureButton *exitIcon() const { return m_exit; }

private:
    void refreshPictures();

    QWidget *m_window;
    WindowScaling::Layout m_layout;
    bool m_applied = false;
    bool m_stayOnTopMark = false;
    SkinPictures m_pictures;
    PictureButton *m_minimize;
    PictureButton *m_exit;
};
