#include "organizer/search/SearchWidgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SearchProgressBar::SearchProgressBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ggpProgressBar"));
    setToolTip(QStringLiteral("Stop the running search (ESC)"));
    setCursor(Qt::PointingHandCursor);
}

void SearchProgressBar::setColours(const QColor &from, const QColor &to)
{
    m_from = from;
    m_to = to;
    update();
}

void SearchProgressBar::setValue(int value)
{
    value = std::clamp(value, 0, kMaximum);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void SearchProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(frame, 3, 3);
    if (m_value <= 0)
        return;
    const QRectF inner = frame.adjusted(2, 2, -2, -2);
    QRectF filled = inner;
    filled.setWidth(inner.width() * m_value / kMaximum);
    // The gradient runs over the whole bar, so the colour tells how far the walk got.
    QLinearGradient gradient(inner.topLeft(), inner.topRight());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(filled, 2, 2);
}

void SearchProgressBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

namespace search {

QImage startSearchPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(QPen(QColor(40, 40, 40), s * 0.14, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.62, s * 0.62), QPointF(s * 0.88, s * 0.88));
    painter.setPen(QPen(QColor(60, 60, 60), s * 0.09));
    painter.setBrush(QColor(200, 225, 250));
    painter.drawEllipse(QPointF(s * 0.42, s * 0.42), s * 0.28, s * 0.28);
    return image;
}

QImage quitSearchPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(QPen(QColor(120, 0, 0), s * 0.06));
    painter.setBrush(QColor(215, 30, 30));
    painter.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
    painter.setPen(QPen(Qt::white, s * 0.13, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.34, s * 0.34), QPointF(s * 0.66, s * 0.66));
    painter.drawLine(QPointF(s * 0.66, s * 0.34), QPointF(s * 0.34, s * 0.66));
    return image;
}

QImage allHitsPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Light lines: the frame behind the picture is mostly dark.
    painter.setPen(QPen(QColor(210, 225, 245), s * 0.1, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 4; ++line) {
        const qreal y = s * (0.2 + 0.2 * line);
        painter.drawLine(QPointF(s * 0.1, y), QPointF(s * 0.18, y));
        painter.drawLine(QPointF(s * 0.3, y), QPointF(line < 2 ? s * 0.9 : s * 0.5, y));
    }
    painter.setPen(QPen(QColor(40, 40, 40), s * 0.12, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.8, s * 0.8), QPointF(s * 0.95, s * 0.95));
    painter.setPen(QPen(QColor(60, 60, 60), s * 0.08));
    painter.setBrush(QColor(255, 240, 120));
    painter.drawEllipse(QPointF(s * 0.7, s * 0.7), s * 0.17, s * 0.17);
    return image;
}

} // namespace search
