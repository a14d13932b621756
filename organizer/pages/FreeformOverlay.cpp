#include "organizer/pages/FreeformOverlay.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

FreeformOverlay::FreeformOverlay(QWidget *page) : QWidget(page)
{
    setObjectName(u"freeformShapes"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    for (int n = 1; n <= 64; ++n)
        m_order.append(n);
}

void FreeformOverlay::raiseShape(int n)
{
    m_order.removeAll(n);
    m_order.append(n);
    update();
}

int FreeformOverlay::shapeAt(const QPoint &point) const
{
    for (auto it = m_order.crbegin(); it != m_order.crend(); ++it) {
        const Shape &s = shape(*it);
        if (s.visible && s.edges.toRect().contains(point))
            return *it;
    }
    return 0;
}

int FreeformOverlay::visibleShapes() const
{
    int count = 0;
    for (const Shape &s : m_shapes)
        count += s.visible ? 1 : 0;
    return count;
}

void FreeformOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const int n : m_order) {
        const Shape &s = shape(n);
        if (!s.visible)
            continue;
        const QRect r = s.edges.toRect();
        QColor colour = Qt::black;
        if (s.pen == Red)
            colour = QColor(255, 0, 0);
        else if (s.pen == Blue)
            colour = QColor(0, 0, 255);
        // A light diagonal hatch over the field keeps its text readable.
        QColor hatch = colour;
        hatch.setAlpha(70);
        painter.fillRect(r, QBrush(hatch, Qt::BDiagPattern));
        // The pen, 5 pixels wide, fills the margin around the field.
        painter.setPen(QPen(colour, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void FreeformOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int n = shapeAt(point);
    if (pressed)
        pressed(n, n ? point - shape(n).edges.toRect().topLeft() : point, event->globalPosition().toPoint());
}

void FreeformOverlay::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && dragging()) {
        if (dragged)
            dragged(event->globalPosition().toPoint());
        return;
    }
    const QPoint point = event->position().toPoint();
    const int n = shapeAt(point);
    int handle = 0;
    if (n) {
        const QRect r = shape(n).edges.toRect();
        handle = freeform::shapeHandle(point.x() - r.x(), point.y() - r.y(), r.width(), r.height());
    }
    setCursor(freeform::cursorForHandle(handle));
}

void FreeformOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && released)
        released();
}
