#pragma once
// rtfErrorLog: the hidden panel on the main window that lists this run's error
// messages with their times (and the trace lines while the trace is on). The
// user opens it with Ctrl+Alt+L, drags it by its caption with any mouse button,
// selects and copies lines, and closes it with its close button or the key
// again. The main window creates it as its child and tells it, through a frame
// provider, where the notebook, the title line and the scroll bar are.

#include "organizer/diagnostics/ErrorLogGeometry.h"
#include "organizer/diagnostics/SessionLog.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QShortcut;
class QToolButton;

class ErrorLogPanel : public QFrame
{
    Q_OBJECT
public:
    // A child of `window`, hidden, showing what `log` holds and what it gets.
    explicit ErrorLogPanel(QWidget *window,
                           diagnostics::SessionLog &log = diagnostics::SessionLog::instance());

    // Supplies the current notebook, title line and scroll bar positions.
    void setFrameProvider(std::function<diagnostics::ErrorLogFrame()> provider);

    // Ctrl+Alt+L on `window` calls toggleErrorLog (for a window that does not
    // route the key through its own keyboard handler).
    QShortcut *installShortcut(QWidget *window);

    // Hides a visible panel; otherwise places it, shows it, raises it and
    // gives it the focus.
    void toggleErrorLog();

    QWidget *caption() const;
    QToolButton *closeButton() const;
    QPlainTextEdit *lines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    diagnostics::ErrorLogFrame frame() const;
    void addEntry(const diagnostics::SessionLogEntry &entry);
    void closePanel();

    std::function<diagnostics::ErrorLogFrame()> m_frameProvider;
    QWidget *m_caption = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QPlainTextEdit *m_lines = nullptr;
    bool m_dragging = false;
    QPoint m_grabGlobal;
    QPoint m_startPos;
};
