#pragma once
// Where the reminder panel stands and how it follows the mouse: the stored
// rectangle against the notebook, the nine zones of its handles and the
// rules that keep it inside the notebook.

#include <QPoint>
#include <QRect>

namespace reminders {

constexpr int headerHeight = 64;

// 1 top-left, 2 top, 3 top-right, 4 right, 5 bottom-right, 6 bottom,
// 7 bottom-left, 8 left, 9 inside (moves the whole panel). `header` is the
// header strip, whose lower border moves the panel; the other handles do so
// with their upper border.
int dragZone(const QPoint &pos, const QSize &handle, bool header);

// The rectangle after the pointer moved by `delta` since the drag began in `zone`.
QRect dragged(int zone, const QRect &start, const QPoint &delta);

struct PanelLimits
{
    QRect notebook;        // the panel stays inside it
    int minimumWidth = 0;  // the delete button's right end + 10
    int minimumHeight = 0; // twice the calendar's height
};

// A resize is taken only while it keeps the panel wider and taller than the
// minimums and inside the notebook; a move is always taken.
bool acceptDrag(int zone, const QRect &rect, const PanelLimits &limits);

// After the drag: at least the minimum size, pushed inside the notebook.
QRect settled(const QRect &rect, const PanelLimits &limits);

// The panel from its stored rectangle (ten-thousandths of the notebook, left
// less 30 and top less the notebook's top), at least a fifth of the notebook.
QRect placeFromStored(const QRect &stored, const QRect &notebook);
// The stored rectangle of a panel.
QRect storedFromPlace(const QRect &panel, const QRect &notebook);

} // namespace reminders
