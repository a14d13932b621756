#pragma once
// The frames of the freeform editor ("MyShape" 1 … 64): one transparent
// widget over the shown notebook page paints every frame, hatched, and
// tells the editor which frame the mouse is on. The fields below stay visible.

#include "organizer/notebook/FreeformGeometry.h"

#include <QWidget>

#include <array>
#include <functional>

class FreeformOverlay : public QWidget
{
    Q_OBJECT
public:
    enum Pen { Black, Red, Blue };

    explicit FreeformOverlay(QWidget *page);

    struct Shape
    {
        freeform::Edges edges;
        bool visible = false;
        Pen pen = Black;
    };
    // Shape n (1 … 64).
    Shape &shape(int n) { return m_shapes.at(std::size_t(n - 1)); }
    const Shape &shape(int n) const { return m_shapes.at(std::size_t(n - 1)); }
    // The shape comes to the front.
    void raiseShape(int n);
    // The visible shape in front at the point, 0 for none.
    int shapeAt(const QPoint &point) const;
    int visibleShapes() const;

    // Mouse handlers of the editor: shpOnMouseDown, shpOnMouseMove,
    // shpOnMouseUp (shape 0 for the page outside every shape).
    std::function<void(int shape, const QPoint &inShape, const QPoint &global)> pressed;
    std::function<void(const QPoint &global)> dragged;
    std::function<void()> released;
    // While no drag runs: the handle under the mouse, for the cursor.
    std::function<bool()> dragging;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::array<Shape, 64> m_shapes{};
    // Front-most last.
    QList<int> m_order;
};
