#pragma once
// rtfErrorLog: the hidden text panel on the main window that the user opens
// with Ctrl+Alt+L and drags with any mouse button. The main window creates it
// as its child and tells it, through a frame provider, where the notebook,
// the title line and the scroll bar are.

#include "organizer/diagnostics/ErrorLogGeometry.h"

#include <QTextEdit>

#include <functional>

class QShortcut;

class ErrorLogPanel : public QTextEdit
{
    Q_OBJECT
public:
    // A child of `window`, hidden, holding the single line "wwww".
    explicit ErrorLogPanel(QWidget *window);

    // Supplies the current notebook, title line and scroll bar positions.
    void setFrameProvider(std::function<diagnostics::ErrorLogFrame()> provider);

    // Ctrl+Alt+L on `window` calls toggleErrorLog (for a window that does not
    // route the key through its own keyboard handler).
    QShortcut *installShortcut(QWidget *window);

    // Hides a visible panel; otherwise places it, shows it, raises it and
    // gives it the focus.
    void toggleErrorLog();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    diagnostics::ErrorLogFrame frame() const;

    std::function<diagnostics::ErrorLogFrame()> m_frameProvider;
    bool m_dragging = false;
    QPoint m_grabGlobal;
    QPoint m_startPos;
};
