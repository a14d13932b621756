#include "organizer/diagnostics/ErrorLogGeometry.h"

#include <algorithm>

namespace diagnostics {

namespace {

int errorLogHeight(const ErrorLogFrame &frame)
{
    return std::max(0, frame.scrollBarTop - frame.titleLineTop - 30);
}

} // namespace

QRect errorLogOpenGeometry(const ErrorLogFrame &frame)
{
    return QRect(frame.notebookLeft + frame.notebookWidth - errorLogWidth, frame.titleLineTop + 30,
                 errorLogWidth, errorLogHeight(frame));
}

QRect errorLogAfterDrag(const QRect &dragged, const QSize &windowSize, const ErrorLogFrame &frame)
{
    // The upper bounds first, so that in a window narrower than 50 pixels the
    // panel still keeps its left and top edges inside.
    const int left = std::max(0, std::min(dragged.left(), windowSize.width() - 50));
    const int top = std::max(0, std::min(dragged.top(), windowSize.height() - 5));
    return QRect(left, top, errorLogWidth, errorLogHeight(frame));
}

} // namespace diagnostics
