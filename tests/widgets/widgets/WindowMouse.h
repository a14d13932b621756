#pragma once
// Mouse input for widget tests that goes through the window system layer, as
// real input does: enter and leave, the implicit grab of a pressed button,
// double clicks from timestamps and context menu events all come from Qt.

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace WindowMouse {

inline QPoint inWindow(QWidget *widget, QPoint pos)
{
    return widget->window()->mapFromGlobal(widget->mapToGlobal(pos));
}

inline void press(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(widget->window()->windowHandle(), button, {}, inWindow(widget, pos));
}

inline void release(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, inWindow(widget, pos));
}

inline void click(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(widget->window()->windowHandle(), button, {}, inWindow(widget, pos));
}

// Press, release, press, release: Qt turns the second press into a double click.
inline void doubleClick(QWidget *widget, QPoint pos)
{
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, pos));
}

// Moves with the buttons that are held down at the moment.
inline void move(QWidget *widget, QPoint pos)
{
    QTest::mouseMove(widget->window()->windowHandle(), inWindow(widget, pos));
}

} // namespace WindowMouse
