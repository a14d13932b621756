#pragma once
// Where the error-log panel goes: pure rules, so they are tested without a
// window. All values are in main-window pixels.

#include <QRect>

namespace diagnostics {

// What the panel is placed against: the notebook's left and width, the page
// title line's top and the page scroll bar's top.
struct ErrorLogFrame
{
    int notebookLeft = 0;
    int notebookWidth = 0;
    int titleLineTop = 0;
    int scrollBarTop = 0;
};

inline constexpr int errorLogWidth = 400;

// The panel when opened: right edge on the notebook's right edge, 30 below the
// title line, down to the scroll bar.
QRect errorLogOpenGeometry(const ErrorLogFrame &frame);

// The panel after a drag ended at `dragged`: held inside the window (left and
// top at least 0, left at most width - 50, top at most height - 5) and given
// its standard size again.
QRect errorLogAfterDrag(const QRect &dragged, const QSize &windowSize, const ErrorLogFrame &frame);

} // namespace diagnostics
