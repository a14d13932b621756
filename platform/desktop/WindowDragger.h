#pragma once
// Moving a frameless window by dragging it anywhere. A press only arms the
// drag: the window manager's move starts once the pointer really moved a few
// pixels with the button held, so a click (on the frame, a corner or a
// picture above it) never starts a move that would then hold on to the
// pointer. Where the window manager cannot move the window, or every
// position must pass a filter, the window follows the pointer by hand.

#include <QPoint>

#include <functional>

class QMouseEvent;
class QWidget;
class QWindow;

class WindowDragger
{
public:
    // How far the pointer must go with the button held before a move starts.
    static constexpr int kMoveThreshold = 4;

    explicit WindowDragger(QWidget *window);

    // Call from the window's (or a child's) mouse handlers. press() arms on
    // the left button; move() and release() answer true when the event was
    // part of a drag (a release after a drag is not a click).
    void press(QMouseEvent *event);
    bool move(QMouseEvent *event);
    bool release(QMouseEvent *event);
    void cancel();

    bool armed() const { return m_state == State::Armed; }
    bool movingByHand() const { return m_state == State::ByHand; }

    // Every position of a move by hand passes this (e.g. snapping to the
    // screen's edges); the window manager's move is then never used.
    void setPlaceFilter(std::function<QPoint(const QPoint &)> filter) { m_filter = std::move(filter); }
    // Called when a move ended, or was handed to the window manager.
    void setFinished(std::function<void()> finished) { m_finished = std::move(finished); }

    // Tests see (and answer) the requests for the window manager's move.
    static void setSystemMoveForTests(std::function<bool(QWindow *)> systemMove);

private:
    enum class State { Idle, Armed, ByHand };

    QWidget *m_window;
    State m_state = State::Idle;
    QPoint m_pressGlobal;
    QPoint m_offset; // pointer minus window position during a move by hand
    std::function<QPoint(const QPoint &)> m_filter;
    std::function<void()> m_finished;
};
