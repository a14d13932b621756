#include "organizer/reminders/core/PanelGeometry.h"

#include "organizer/storage/RelativeRect.h"

#include <algorithm>

namespace reminders {

int dragZone(const QPoint &pos, const QSize &handle, bool header)
{
    const bool left = pos.x() < 20;
    const bool right = pos.x() >= handle.width() - 25;
    const bool top = pos.y() < 20;
    const bool bottom = pos.y() >= handle.height() - 20;
    if (header && bottom)
        return left ? 8 : right ? 4 : 9;
    if (!header && top)
        return left ? 8 : right ? 4 : 9;
    if (top)
        return left ? 1 : right ? 3 : 2;
    if (bottom)
        return left ? 7 : right ? 5 : 6;
    if (right)
        return 4;
    if (left)
        return 8;
    return 9;
}

QRect dragged(int zone, const QRect &start, const QPoint &delta)
{
    QRect r = start;
    const int dx = delta.x(), dy = delta.y();
    switch (zone) {
    case 1:
        r.setTopLeft(start.topLeft() + delta);
        break;
    case 2:
        r.setTop(start.top() + dy);
        break;
    case 3:
        r.setTop(start.top() + dy);
        r.setRight(start.right() + dx);
        break;
    case 4:
        r.setRight(start.right() + dx);
        break;
    case 5:
        r.setBottomRight(start.bottomRight() + delta);
        break;
    case 6:
        r.setBottom(start.bottom() + dy);
        break;
    case 7:
        r.setBottom(start.bottom() + dy);
        r.setLeft(start.left() + dx);
        break;
    case 8:
        r.setLeft(start.left() + dx);
        break;
    default:
        r.translate(delta);
        break;
    }
    return r;
}

bool acceptDrag(int zone, const QRect &rect, const PanelLimits &limits)
{
    if (zone == 9)
        return true;
    return rect.width() > limits.minimumWidth && rect.height() > limits.minimumHeight &&
           limits.notebook.contains(rect);
}

QRect settled(const QRect &rect, const PanelLimits &limits)
{
    QRect r = rect;
    if (r.width() < limits.minimumWidth + 10)
        r.setWidth(limits.minimumWidth + 11);
    if (r.height() <= limits.minimumHeight)
        r.setHeight(limits.minimumHeight + 1);
    const QRect &n = limits.notebook;
    r.setWidth(std::min(r.width(), n.width()));
    r.setHeight(std::min(r.height(), n.height()));
    if (r.right() > n.right())
        r.moveRight(n.right());
    if (r.bottom() > n.bottom())
        r.moveBottom(n.bottom());
    if (r.left() < n.left())
        r.moveLeft(n.left());
    if (r.top() < n.top())
        r.moveTop(n.top());
    return r;
}

QRect placeFromStored(const QRect &stored, const QRect &notebook)
{
    const QRect pixels = relative::relativeToPixels(stored, notebook.width(), notebook.height(), true);
    QRect r(pixels.left() + 30, notebook.top() + pixels.top(), pixels.width(), pixels.height());
    r.setWidth(std::max(r.width(), notebook.width() / 5));
    r.setHeight(std::max(r.height(), notebook.height() / 5));
    if (r.right() > notebook.right())
        r.moveRight(notebook.right());
    if (r.bottom() > notebook.bottom())
        r.moveBottom(notebook.bottom());
    return r;
}

QRect storedFromPlace(const QRect &panel, const QRect &notebook)
{
    const QRect shifted(panel.left() - 30, panel.top() - notebook.top(), panel.width(), panel.height());
    return relative::pixelsToRelative(shifted, notebook.width(), notebook.height(), true);
}

} // namespace reminders
