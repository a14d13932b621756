#pragma once
// The geometry of the freeform layout editor and of the caret's moves between
// fields, as pure functions over rectangles: which element lies next to
// another, which handle of a frame the mouse is on, how far a frame may be
// dragged, where a new field fits, how a field is split and in which order
// the fields are numbered. All positions are notebook pixels.

#include "organizer/notebook/PageMetrics.h"

#include <QList>
#include <QPointF>
#include <QRect>

#include <optional>
#include <utility>

namespace freeform {

// The frame drawn around a field keeps this many pixels on every side.
constexpr int kShapeMargin = 5;

// left, top, right, bottom with right = left + width and bottom = top + height
// (unlike QRect::right(), which is one less).
struct Edges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toRect() const { return {left, top, right - left, bottom - top}; }
    static Edges of(const QRect &r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

    friend bool operator==(const Edges &, const Edges &) = default;
};

// ---- neighbour search -----------------------------------------------------

enum class ElementKind { Title, Description, TextField };

// A visible element of a page: the title line, a description line or a text
// field (field is 0 for the title).
struct PageElement
{
    ElementKind kind = ElementKind::TextField;
    int field = 0;
    Edges box;

    friend bool operator==(const PageElement &, const PageElement &) = default;
};

enum class Side { Above, Below, Left, Right };

// The index in `candidates` of the nearest element on `side` of `reference`,
// or -1. The span the candidate must overlap on the other axis is widened by
// `widen` pixels on both ends. Candidates equal to the reference must be
// left out by the caller.
int nearestElement(const Edges &reference, Side side, const QList<PageElement> &candidates, int widen = 0);

// The element searches (getUpperQuirewellElement …): the nearest element on
// `side` of element `of`, which is left out; -1 when there is none.
int neighbourOfElement(const PageElement &of, Side side, const QList<PageElement> &elements);

// The searches by frame (getUpperQuirewellElementByShape …): the nearest
// element on `side` of the frame of text field `field`, leaving out the field
// and its description line, with the span widened by two cells less the margin.
int neighbourOfShape(const Edges &shape, int field, Side side, const QList<PageElement> &elements,
                     const PageMetrics &metrics);

// ---- frames and handles ------------------------------------------------------

// The frame around a field (and its description line when shown).
Edges shapeAroundField(const QRect &field, bool descriptionVisible, const PageMetrics &metrics);

// getShapeHandle: 1 top-left, 2 top, 3 top-right, 4 right, 5 bottom-right,
// 6 bottom, 7 bottom-left, 8 left, 9 inside, 0 outside; x, y inside the
// frame of size w x h.
int shapeHandle(int x, int y, int w, int h);
// The mouse cursor shown over a handle.
Qt::CursorShape cursorForHandle(int handle);

// ---- dragging -------------------------------------------------------------

struct DragLimits
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const DragLimits &, const DragLimits &) = default;
};

// minimumFieldWidth and minimumFieldHeight: an eighth of the field area less
// seven gaps of three cells, plus one cell, so that 8 x 8 fields fit.
int minimumFieldWidth(const PageMetrics &metrics);
int minimumFieldHeight(const PageMetrics &metrics);

// computeShapeDragLimits: how far the frame of `field` may go: inside the
// field area and three cells from every neighbouring element.
DragLimits shapeDragLimits(const Edges &shape, int field, bool descriptionVisible,
                           const QList<PageElement> &elements, const PageMetrics &metrics);

// One mouse step dx, dy applied to the frame by the handle, within the limits
// and keeping the minimum size.
Edges dragShape(int handle, const Edges &shape, int dx, int dy, const DragLimits &limits, int minimumWidth,
                int minimumHeight);

struct FieldPlace
{
    QRect field;
    QRect description; // only meaningful with a visible description line
    Edges shape;

    friend bool operator==(const FieldPlace &, const FieldPlace &) = default;
};

// While a frame shrinks the field follows it at once; growing and moving
// change only the frame until the mouse is released. `horizontal` and
// `vertical` tell which direction shrinks in this step.
FieldPlace followShrinkingShape(const Edges &shape, const FieldPlace &current, bool horizontal, bool vertical,
                                bool descriptionVisible, const PageMetrics &metrics);
// True when the step shrinks the frame across (horizontal) or up and down.
std::pair<bool, bool> shrinkDirections(int handle, int dx, int dy);

// Releasing: the field snaps into the frame on whole cells and the frame is
// fitted around it again.
FieldPlace snapFieldIntoShape(const Edges &shape, bool descriptionVisible, const PageMetrics &metrics);

// ---- inserting ------------------------------------------------------------

// isFreeSpaceAtPoint: false if the point lies inside one of the frames.
bool isFreeSpaceAtPoint(double x, double y, const QList<Edges> &visibleShapes, const PageMetrics &metrics);

// The insert scan: the first place, row by row, where a field of the minimum
// size fits; the scan position (x, y) before snapping.
std::optional<QPointF> findFreePlace(const QList<Edges> &visibleShapes, const PageMetrics &metrics);

// The rectangle of a field inserted at the scan position (its description
// line above it, inside the minimum height).
QRect insertedFieldRect(const QPointF &place, const PageMetrics &metrics);

// ---- splitting ------------------------------------------------------------

struct SplitResult
{
    bool tooSmall = false;
    bool upperAndLower = false;
    QRect kept;    // the split field's new rectangle
    QRect created; // the new field's rectangle

    friend bool operator==(const SplitResult &, const SplitResult &) = default;
};

SplitResult splitField(const QRect &field, bool descriptionVisible, const PageMetrics &metrics);

// ---- renumbering ----------------------------------------------------------

struct NumberedField
{
    bool visible = false;
    int left = 0;
    int top = 0;
};

struct Renumbering
{
    // The exchanges of numbers (1-based) in the order they are made.
    QList<std::pair<int, int>> swaps;
    // The first visible field had a negative key: its coordinates are wrong.
    bool badCoordinates = false;
};

// bringAllTextFieldsInTheRightSequence: closes the gaps between the numbers
// of the visible fields, then orders them by left + 10 x top. fields[0] is
// field 1.
Renumbering renumberInReadingOrder(QList<NumberedField> fields);

} // namespace freeform
