#include "organizer/notebook/FreeformGeometry.h"

#include <algorithm>
#include <cmath>

namespace freeform {

namespace {

struct Span
{
    int start = 0;
    int end = 0;
};

bool overlaps(int start, int end, const Span &span)
{
    return (start >= span.start && start <= span.end) || (end >= span.start && end <= span.end) ||
           (start <= span.start && end >= span.end);
}

bool covers(int start, int end, const Span &span)
{
    return start <= span.start && end >= span.end;
}

bool isHorizontal(Side side)
{
    return side == Side::Left || side == Side::Right;
}

bool onLeftSide(int handle)
{
    return handle == 1 || handle == 7 || handle == 8;
}

bool onRightSide(int handle)
{
    return handle == 3 || handle == 4 || handle == 5;
}

bool onTop(int handle)
{
    return handle == 1 || handle == 2 || handle == 3;
}

bool onBottom(int handle)
{
    return handle == 5 || handle == 6 || handle == 7;
}

} // namespace

int nearestElement(const Edges &reference, Side side, const QList<PageElement> &candidates, int widen)
{
    // The span on the other axis that a candidate must overlap.
    const Span span = isHorizontal(side) ? Span{reference.top - widen, reference.bottom + widen}
                                         : Span{reference.left - widen, reference.right + widen};
    const double middle = (span.start + span.end) / 2.0;
    int best = -1;
    int bestKey = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        const Edges &c = candidates.at(i).box;
        const int start = isHorizontal(side) ? c.top : c.left;
        const int end = isHorizontal(side) ? c.bottom : c.right;
        bool onSide = false;
        int key = 0;
        switch (side) {
        case Side::Above:
            onSide = c.bottom < reference.top;
            key = c.bottom;
            break;
        case Side::Below:
            onSide = c.top > reference.bottom;
            key = -c.top;
            break;
        case Side::Left:
            onSide = c.right < reference.left;
            key = c.right;
            break;
        case Side::Right:
            onSide = c.left > reference.right;
            key = -c.left;
            break;
        }
        if (!onSide || !overlaps(start, end, span))
            continue;
        if (best < 0 || key > bestKey) {
            best = i;
            bestKey = key;
            continue;
        }
        if (key < bestKey)
            continue;
        // Equally near: one that lies across the reference, or nearer its middle, is the better.
        const Edges &b = candidates.at(best).box;
        const int bestStart = isHorizontal(side) ? b.top : b.left;
        const int bestEnd = isHorizontal(side) ? b.bottom : b.right;
        if (covers(bestStart, bestEnd, span))
            continue;
        const double distance = std::abs((start + end) / 2.0 - middle);
        const double bestDistance = std::abs((bestStart + bestEnd) / 2.0 - middle);
        if (covers(start, end, span) || distance < bestDistance)
            best = i;
    }
    return best;
}

int neighbourOfElement(const PageElement &of, Side side, const QList<PageElement> &elements)
{
    QList<PageElement> others;
    QList<int> index;
    for (int i = 0; i < elements.size(); ++i) {
        const PageElement &e = elements.at(i);
        if (e.kind == of.kind && e.field == of.field)
            continue;
        others.append(e);
        index.append(i);
    }
    const int found = nearestElement(of.box, side, others, 0);
    return found < 0 ? -1 : index.at(found);
}

int neighbourOfShape(const Edges &shape, int field, Side side, const QList<PageElement> &elements,
                     const PageMetrics &metrics)
{
    QList<PageElement> others;
    QList<int> index;
    for (int i = 0; i < elements.size(); ++i) {
        const PageElement &e = elements.at(i);
        if (e.field == field && e.kind != ElementKind::Title)
            continue;
        others.append(e);
        index.append(i);
    }
    const int widen = isHorizontal(side) ? roundHalfEven(2.0 * metrics.gridCellHeight) - kShapeMargin
                                         : roundHalfEven(2.0 * metrics.gridCellWidth) - kShapeMargin;
    const int found = nearestElement(shape, side, others, widen);
    return found < 0 ? -1 : index.at(found);
}

Edges shapeAroundField(const QRect &field, bool descriptionVisible, const PageMetrics &metrics)
{
    Edges shape;
    shape.left = field.x() - kShapeMargin;
    shape.right = field.x() + field.width() + kShapeMargin;
    shape.top = (descriptionVisible ? field.y() - metrics.descriptionOffset : field.y()) - kShapeMargin;
    shape.bottom = field.y() + field.height() + kShapeMargin;
    return shape;
}

int shapeHandle(int x, int y, int w, int h)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    const bool left = x < 20;
    const bool right = x >= w - 25;
    const bool top = y < 20;
    const bool bottom = y >= h - 20;
    if (left)
        return top ? 1 : bottom ? 7 : 8;
    if (right)
        return top ? 3 : bottom ? 5 : 4;
    if (top)
        return 2;
    if (bottom)
        return 6;
    return 9;
}

Qt::CursorShape cursorForHandle(int handle)
{
    switch (handle) {
    case 1:
    case 5:
        return Qt::SizeFDiagCursor;
    case 2:
    case 6:
        return Qt::SizeVerCursor;
    case 3:
    case 7:
        return Qt::SizeBDiagCursor;
    case 4:
    case 8:
        return Qt::SizeHorCursor;
    case 9:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

int minimumFieldWidth(const PageMetrics &m)
{
    return m.snapToGridX((m.pageWidth - 7.0 * 3.0 * m.gridCellWidth) / 8.0 + m.gridCellWidth);
}

int minimumFieldHeight(const PageMetrics &m)
{
    return m.snapToGridY((m.fieldAreaHeight - 7.0 * 3.0 * m.gridCellHeight) / 8.0 + m.gridCellHeight);
}

DragLimits shapeDragLimits(const Edges &shape, int field, bool descriptionVisible,
                           const QList<PageElement> &elements, const PageMetrics &m)
{
    const double cw = m.gridCellWidth;
    const double ch = m.gridCellHeight;
    DragLimits limits;
    if (descriptionVisible)
        limits.top =
            m.snapToGridY(m.fieldAreaTop + m.descriptionLineHeight + ch) - m.descriptionOffset - kShapeMargin;
    else
        limits.top = m.snapToGridY(m.fieldAreaTop + ch) - kShapeMargin;
    limits.left = m.pageLeft - kShapeMargin;
    limits.right = m.pageLeft + m.pageWidth + kShapeMargin;
    limits.bottom = m.fieldAreaTop + m.fieldAreaHeight + kShapeMargin;

    const int gapX = roundHalfEven(3.0 * cw);
    const int gapY = roundHalfEven(3.0 * ch);
    if (const int left = neighbourOfShape(shape, field, Side::Left, elements, m); left >= 0)
        limits.left = elements.at(left).box.right + gapX - kShapeMargin;
    // Lines above (another field's description, the title) are passed over:
    // only a text field above limits the top.
    int upper = neighbourOfShape(shape, field, Side::Above, elements, m);
    for (int guard = 0;
         upper >= 0 && elements.at(upper).kind != ElementKind::TextField && guard < elements.size(); ++guard)
        upper = neighbourOfElement(elements.at(upper), Side::Above, elements);
    if (upper >= 0 && elements.at(upper).kind == ElementKind::TextField)
        limits.top = elements.at(upper).box.bottom + gapY - kShapeMargin;
    if (const int right = neighbourOfShape(shape, field, Side::Right, elements, m); right >= 0)
        limits.right = elements.at(right).box.left - gapX + kShapeMargin;
    if (const int lower = neighbourOfShape(shape, field, Side::Below, elements, m); lower >= 0)
        limits.bottom = elements.at(lower).box.top - gapY + kShapeMargin;
    return limits;
}

Edges dragShape(int handle, const Edges &shape, int dx, int dy, const DragLimits &limits, int minimumWidth,
                int minimumHeight)
{
    Edges e = shape;
    if (handle == 9) {
        if (e.left + dx > limits.left && e.right + dx < limits.right) {
            e.left += dx;
            e.right += dx;
        }
        if (e.top + dy > limits.top && e.bottom + dy < limits.bottom) {
            e.top += dy;
            e.bottom += dy;
        }
        e.left = std::max(e.left, limits.left);
        e.top = std::max(e.top, limits.top);
        e.right = std::min(e.right, limits.right);
        e.bottom = std::min(e.bottom, limits.bottom);
    } else {
        if (onLeftSide(handle)) {
            if (e.left + dx > limits.left)
                e.left += dx;
            e.left = std::max(e.left, limits.left);
        }
        if (onTop(handle)) {
            if (e.top + dy > limits.top)
                e.top += dy;
            e.top = std::max(e.top, limits.top);
        }
        if (onRightSide(handle)) {
            if (e.right + dx < limits.right)
                e.right += dx;
            e.right = std::min(e.right, limits.right);
        }
        if (onBottom(handle)) {
            if (e.bottom + dy < limits.bottom)
                e.bottom += dy;
            e.bottom = std::min(e.bottom, limits.bottom);
        }
    }
    if (e.width() < minimumWidth) {
        if (onLeftSide(handle))
            e.left = e.right - minimumWidth;
        else
            e.right = e.left + minimumWidth;
    }
    if (e.height() < minimumHeight) {
        if (onTop(handle))
            e.top = e.bottom - minimumHeight;
        else
            e.bottom = e.top + minimumHeight;
    }
    return e;
}

std::pair<bool, bool> shrinkDirections(int handle, int dx, int dy)
{
    const bool horizontal = (onRightSide(handle) && dx < 0) || (onLeftSide(handle) && dx > 0);
    const bool vertical = (onBottom(handle) && dy < 0) || (onTop(handle) && dy > 0);
    return {horizontal, vertical};
}

FieldPlace followShrinkingShape(const Edges &shape, const FieldPlace &current, bool horizontal, bool vertical,
                                bool descriptionVisible, const PageMetrics &m)
{
    FieldPlace place = current;
    place.shape = shape;
    if (horizontal) {
        place.field.setX(m.snapToGridX(shape.left + kShapeMargin));
        place.field.setWidth(m.snapToGridX(shape.width() - 2 * kShapeMargin));
        place.description.setX(place.field.x());
        place.description.setWidth(place.field.width());
    }
    if (vertical) {
        int top = 0;
        if (descriptionVisible) {
            top = m.snapToGridY(shape.top + m.descriptionOffset + kShapeMargin);
            place.description.moveTop(shape.top + kShapeMargin);
        } else {
            top = m.snapToGridY(shape.top + kShapeMargin);
        }
        const int height = m.snapToGridY(shape.bottom - top - kShapeMargin);
        place.field = QRect(place.field.x(), top, place.field.width(), height);
    }
    return place;
}

FieldPlace snapFieldIntoShape(const Edges &shape, bool descriptionVisible, const PageMetrics &m)
{
    FieldPlace place;
    const int left = m.snapToGridX(shape.left + kShapeMargin);
    const int width = m.snapToGridX(shape.width() - 2 * kShapeMargin);
    int top = 0;
    int height = 0;
    if (descriptionVisible) {
        const int lineTop = m.snapToGridY(shape.top + kShapeMargin);
        top = lineTop + m.descriptionOffset;
        height = m.snapToGridY(shape.height() - m.descriptionOffset - 2 * kShapeMargin);
        place.description = QRect(left, lineTop, width, m.descriptionLineHeight);
    } else {
        top = m.snapToGridY(shape.top + kShapeMargin);
        height = m.snapToGridY(shape.height() - 2 * kShapeMargin);
    }
    place.field = QRect(left, top, width, height);
    place.shape = shapeAroundField(place.field, descriptionVisible, m);
    return place;
}

bool isFreeSpaceAtPoint(double x, double y, const QList<Edges> &visibleShapes, const PageMetrics &m)
{
    const int px = roundHalfEven(x - m.gridCellWidth);
    const int py = roundHalfEven(y - m.gridCellHeight);
    const int pyBottom = roundHalfEven(y);
    for (const Edges &s : visibleShapes)
        if (s.left < px && px < s.right && s.top < py && pyBottom < s.bottom)
            return false;
    return true;
}

std::optional<QPointF> findFreePlace(const QList<Edges> &visibleShapes, const PageMetrics &m)
{
    const double cw = m.gridCellWidth;
    const double ch = m.gridCellHeight;
    if (cw <= 0.0 || ch <= 0.0)
        return std::nullopt;
    const int minW = minimumFieldWidth(m);
    const int minH = minimumFieldHeight(m);
    const double yEnd = m.fieldAreaTop + m.fieldAreaHeight - minH + ch;
    const double xEnd = m.pageLeft + m.pageWidth - minW + cw;
    for (double y = m.fieldAreaTop; y < yEnd; y += ch) {
        for (double x = m.pageLeft; x < xEnd; x += cw) {
            const double t = m.snapToGridY(y);
            const double b = m.snapToGridY(y + minH);
            const double l = m.snapToGridX(x);
            const double r = m.snapToGridX(x + minW);
            const double mx = m.snapToGridX(x + minW / 2);
            const double my = m.snapToGridY(y + minH / 2);
            const QPointF points[] = {{l, t},  {r, b},  {l, b},  {r, t}, {mx, my},
                                      {l, my}, {r, my}, {mx, t}, {mx, b}};
            const bool free = std::all_of(std::begin(points), std::end(points), [&](const QPointF &p) {
                return isFreeSpaceAtPoint(p.x(), p.y(), visibleShapes, m);
            });
            if (free)
                return QPointF(x, y);
        }
    }
    return std::nullopt;
}

QRect insertedFieldRect(const QPointF &place, const PageMetrics &m)
{
    return {m.snapToGridX(place.x()), m.snapToGridY(place.y() + m.descriptionOffset), minimumFieldWidth(m),
            minimumFieldHeight(m) - m.descriptionOffset};
}

SplitResult splitField(const QRect &field, bool descriptionVisible, const PageMetrics &m)
{
    SplitResult result;
    const int minW = minimumFieldWidth(m);
    const int minH = minimumFieldHeight(m);
    const int offset = descriptionVisible ? m.descriptionOffset : 0;
    const int fullHeight =
        field.height() + (descriptionVisible ? roundHalfEven(m.gridCellHeight) + offset : 0);
    const int width = field.width();
    if ((fullHeight < 2 * minH && width < 2 * minW) || minW <= 0 || minH <= 0) {
        result.tooSmall = true;
        return result;
    }
    const int gapX = roundHalfEven(3.0 * m.gridCellWidth);
    const int gapY = roundHalfEven(3.0 * m.gridCellHeight);
    result.kept = field;
    result.created = field;
    if (width / minW < fullHeight / minH + 1) {
        result.upperAndLower = true;
        const int height = field.height() / 2 - (gapY + offset) / 2;
        result.kept.setHeight(height);
        result.created = QRect(field.x(), field.y() + height + gapY + offset, field.width(), height);
    } else {
        const int half = field.width() / 2 - gapX / 2;
        result.kept.setWidth(half);
        result.created = QRect(field.x() + half + gapX, field.y(), half, field.height());
    }
    return result;
}

Renumbering renumberInReadingOrder(QList<NumberedField> fields)
{
    Renumbering result;
    // Closing the gaps: the first visible field after a hidden one takes its number.
    for (bool swapped = true; swapped;) {
        swapped = false;
        int gap = -1;
        for (int i = 0; i < fields.size(); ++i) {
            if (!fields.at(i).visible) {
                if (gap < 0)
                    gap = i;
            } else if (gap >= 0) {
                std::swap(fields[gap], fields[i]);
                result.swaps.append({gap + 1, i + 1});
                swapped = true;
                break;
            }
        }
    }
    int visible = 0;
    while (visible < fields.size() && fields.at(visible).visible)
        ++visible;
    auto key = [&fields](int i) { return qint64(fields.at(i).left) + 10 * qint64(fields.at(i).top); };
    if (visible > 0 && key(0) < 0)
        result.badCoordinates = true;
    // Reading order: top rows first, within a row from the left.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 1; i < visible; ++i) {
            if (key(i) < key(i - 1)) {
                std::swap(fields[i - 1], fields[i]);
                result.swaps.append({i, i + 1});
                swapped = true;
                break;
            }
        }
    }
    return result;
}

} // namespace freeform
