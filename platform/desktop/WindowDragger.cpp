#include "platform/desktop/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {
std::function<bool(QWindow *)> &systemMoveHook()
{
    static std::function<bool(QWindow *)> hook;
    return hook;
}

bool startSystemMove(QWindow *window)
{
    if (!window)
        return false;
    if (systemMoveHook())
        return systemMoveHook()(window);
    return window->startSystemMove();
}
} // namespace

WindowDragger::WindowDragger(QWidget *window) : m_window(window) {}

void WindowDragger::setSystemMoveForTests(std::function<bool(QWindow *)> systemMove)
{
    systemMoveHook() = std::move(systemMove);
}

void WindowDragger::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_state = State::Armed;
    m_pressGlobal = event->globalPosition().toPoint();
}

bool WindowDragger::move(QMouseEvent *event)
{
    if (m_state == State::Idle)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere (a menu, another window): no drag.
        m_state = State::Idle;
        return false;
    }
    const QPoint global = event->globalPosition().toPoint();
    if (m_state == State::Armed) {
        if ((global - m_pressGlobal).manhattanLength() < kMoveThreshold)
            return true;
        if (!m_filter && startSystemMove(m_window->windowHandle())) {
            // The window manager has the pointer now; no release comes back here.
            m_state = State::Idle;
            if (m_finished)
                m_finished();
            return true;
        }
        m_state = State::ByHand;
        m_offset = m_pressGlobal - m_window->pos();
    }
    const QPoint to = global - m_offset;
    m_window->move(m_filter ? m_filter(to) : to);
    return true;
}

bool WindowDragger::release(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_state == State::Idle)
        return false;
    const bool dragged = m_state == State::ByHand;
    m_state = State::Idle;
    if (dragged && m_finished)
        m_finished();
    return dragged;
}

void WindowDragger::cancel()
{
    m_state = State::Idle;
}
