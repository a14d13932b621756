#include "companion/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace companion {

namespace {

// The category colours of the picture's buttons, as the organizer tints them.
const std::array<QColor, 8> buttonColours{
    QColor(0xdd, 0xe3, 0xea), QColor(0xf2, 0xb8, 0xb0), QColor(0xb9, 0xdd, 0xb4), QColor(0xb4, 0xcd, 0xee),
    QColor(0xf5, 0xe2, 0x9c), QColor(0xf6, 0xc8, 0x94), QColor(0xd6, 0xc4, 0xea), QColor(0xa9, 0xe0, 0xe0)};

void drawGlass(QPainter &p, QPointF centre, qreal radius, const QColor &colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    const qreal d = radius * 0.72;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d * 2.0, d * 2.0));
}

void drawBell(QPainter &p, QRectF box, const QColor &colour)
{
    QPainterPath bell;
    const qreal w = box.width(), h = box.height();
    const qreal x = box.left(), y = box.top();
    bell.moveTo(x + w * 0.5, y + h * 0.08);
    bell.cubicTo(x + w * 0.82, y + h * 0.08, x + w * 0.80, y + h * 0.45, x + w * 0.84, y + h * 0.62);
    bell.lineTo(x + w * 0.96, y + h * 0.78);
    bell.lineTo(x + w * 0.04, y + h * 0.78);
    bell.lineTo(x + w * 0.16, y + h * 0.62);
    bell.cubicTo(x + w * 0.20, y + h * 0.45, x + w * 0.18, y + h * 0.08, x + w * 0.5, y + h * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(bell);
    p.drawEllipse(QPointF(x + w * 0.5, y + h * 0.88), w * 0.11, w * 0.11);
}

} // namespace

QString primaryButtonStyle()
{
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; "
                          "padding: 7px 20px; font-weight: bold; }"
                          "QPushButton:hover { background: %2; }"
                          "QPushButton:pressed { background: %3; }"
                          "QPushButton:focus { outline: none; border: 2px solid %4; }")
        .arg(colours::accent().name(), colours::accent().lighter(112).name(),
             colours::accent().darker(115).name(), colours::accent().darker(140).name());
}

NotebookPicture::NotebookPicture(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(280, 300);
}

QSize NotebookPicture::sizeHint() const
{
    return QSize(300, 380);
}

void NotebookPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x3a, 0x7b, 0xb8));
    sky.setColorAt(1, QColor(0x1f, 0x4e, 0x7c));
    p.fillRect(rect(), sky);

    // Soft rings behind the window.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QPointF(width() * 0.85, height() * 0.12), width() * 0.45, width() * 0.45);
    p.drawEllipse(QPointF(width() * 0.05, height() * 0.95), width() * 0.40, width() * 0.40);

    // Name at the top, a line of promise at the bottom.
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.35);
    p.setFont(nameFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(28, 26, width() - 56, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quirewell"));
    QFont tagFont = font();
    tagFont.setPointSizeF(tagFont.pointSizeF() * 1.05);
    p.setFont(tagFont);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(28, height() - 86, width() - 56, 60),
               Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
               QStringLiteral("Sixty categories, fifty pages each \u2014 and every note where you left it."));
    p.setPen(Qt::NoPen);

    // The picture is drawn on a 240 x 220 grid and scaled into the widget.
    const qreal scale = std::min((width() - 40) / 240.0, (height() - 170) / 220.0);
    p.translate((width() - 240 * scale) / 2.0, (height() - 220 * scale) / 2.0 - 6);
    p.scale(scale, scale);

    // Shadow and window.
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(QRectF(6, 8, 236, 214), 12, 12);
    p.setBrush(colours::paper());
    p.drawRoundedRect(QRectF(0, 0, 236, 214), 12, 12);

    // Header band with the logo line and the column arrows.
    QPainterPath header;
    header.addRoundedRect(QRectF(0, 0, 236, 30), 12, 12);
    header.addRect(QRectF(0, 16, 236, 14));
    p.setBrush(QColor(0xe3, 0xeb, 0xf3));
    p.drawPath(header.simplified());
    p.setBrush(colours::accent());
    p.drawRoundedRect(QRectF(12, 10, 44, 10), 5, 5);
    p.setBrush(QColor(0xb8, 0xc6, 0xd4));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(200 + i * 11, 15), 3.2, 3.2);
    p.setBrush(colours::accent());
    p.drawEllipse(QPointF(200, 15), 3.2, 3.2);

    // Page tabs.
    const qreal tabTop = 40;
    for (int i = 0; i < 4; ++i) {
        const QRectF tab(12 + i * 38, tabTop, 34, 14);
        p.setBrush(i == 1 ? QColor(Qt::white) : QColor(0xe6, 0xe9, 0xee));
        p.drawRoundedRect(tab, 4, 4);
        p.setBrush(i == 1 ? colours::accent() : QColor(0xb5, 0xbd, 0xc7));
        p.drawRoundedRect(QRectF(tab.left() + 7, tab.top() + 5, 20, 4), 2, 2);
    }

    // The page: title line and three text fields.
    const QRectF page(12, tabTop + 14, 164, 150);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xd7, 0xdc, 0xe3), 1));
    p.drawRoundedRect(page, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(colours::ink());
    p.drawRoundedRect(QRectF(22, page.top() + 10, 84, 7), 3, 3);

    const std::array<QRectF, 3> fields{QRectF(22, page.top() + 26, 70, 64),
                                       QRectF(100, page.top() + 26, 66, 64),
                                       QRectF(22, page.top() + 98, 144, 44)};
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const QRectF &box = fields[f];
        p.setBrush(QColor(0x9a, 0xa6, 0xb2));
        p.drawRoundedRect(QRectF(box.left(), box.top(), box.width() * 0.45, 4), 2, 2);
        p.setBrush(QColor(0xf6, 0xf8, 0xfa));
        p.setPen(QPen(QColor(0xe1, 0xe5, 0xea), 1));
        const QRectF inner(box.left(), box.top() + 8, box.width(), box.height() - 8);
        p.drawRoundedRect(inner, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc9, 0xd1, 0xda));
        const int lines = int((inner.height() - 6) / 8);
        for (int l = 0; l < lines; ++l) {
            const qreal lengths[] = {0.82, 0.64, 0.74, 0.5};
            p.drawRoundedRect(QRectF(inner.left() + 5, inner.top() + 6 + l * 8,
                                     (inner.width() - 10) * lengths[(l + int(f)) % 4], 3),
                              1.5, 1.5);
        }
    }
    // A highlighted word, as a search finds it.
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    p.drawRoundedRect(QRectF(27, fields[2].top() + 21, 30, 5), 2, 2);

    // Category buttons on the right.
    for (int i = 0; i < 8; ++i) {
        const QRectF button(186, tabTop + i * 18.5, 40, 14);
        p.setBrush(buttonColours[std::size_t(i)]);
        p.drawRoundedRect(button, 4, 4);
        p.setBrush(i == 2 ? colours::ink() : QColor(0x6e, 0x7a, 0x87));
        p.drawRoundedRect(QRectF(button.left() + 8, button.top() + 5, i == 2 ? 24 : 20 - (i % 3) * 3, 4), 2,
                          2);
    }
    p.setBrush(colours::accent());
    p.drawRoundedRect(QRectF(181, tabTop + 2 * 18.5 + 2, 3, 10), 1.5, 1.5);

    // Search glass and reminder bell in front of the window.
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(214, 200), 20, 20);
    drawGlass(p, QPointF(209, 195), 8, colours::accent(), 3.2);
    p.setBrush(QColor(0xf6, 0xa6, 0x23));
    p.drawEllipse(QPointF(24, 206), 17, 17);
    drawBell(p, QRectF(14, 194, 20, 22), Qt::white);
}

LogoMark::LogoMark(int size, QWidget *parent) : QWidget(parent), m_size(size)
{
    setFixedSize(size, size);
}

QSize LogoMark::sizeHint() const
{
    return QSize(m_size, m_size);
}

void LogoMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(m_size / 64.0, m_size / 64.0);
    QLinearGradient cover(0, 0, 64, 64);
    cover.setColorAt(0, QColor(0x3a, 0x7b, 0xb8));
    cover.setColorAt(1, QColor(0x1f, 0x4e, 0x7c));
    p.setPen(Qt::NoPen);
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 13, 13);
    // Pages of a quire, fanned.
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(21, 13, 30, 38), 4, 4);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(16, 16, 30, 38), 4, 4);
    p.setBrush(QColor(0xc9, 0xd1, 0xda));
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(21, 25 + i * 6, i == 3 ? 12 : 20, 2.6), 1.3, 1.3);
    p.setBrush(QColor(0xf6, 0xa6, 0x23));
    p.drawRoundedRect(QRectF(21, 19, 11, 3), 1.5, 1.5);
}

FeatureIcon::FeatureIcon(Kind kind, QColor colour, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_colour(colour)
{
    setFixedSize(34, 34);
}

QSize FeatureIcon::sizeHint() const
{
    return QSize(34, 34);
}

void FeatureIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor back = m_colour;
    back.setAlpha(40);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawEllipse(QRectF(1, 1, 32, 32));
    p.setBrush(m_colour);
    p.setPen(Qt::NoPen);
    switch (m_kind) {
    case Columns:
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(9 + i * 6, 10, 4, 14), 1.5, 1.5);
        break;
    case Categories:
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(10, 9 + i * 4.5, 14, 3), 1.5, 1.5);
        break;
    case Pages:
        p.drawRoundedRect(QRectF(9, 11, 6, 4), 1.5, 1.5);
        p.drawRoundedRect(QRectF(16, 11, 6, 4), 1.5, 1.5);
        p.drawRoundedRect(QRectF(9, 15, 16, 10), 2, 2);
        break;
    case Fields:
        p.setPen(QPen(m_colour, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(9, 9, 16, 16), 2.5, 2.5);
        p.drawLine(QPointF(12, 14), QPointF(22, 14));
        p.drawLine(QPointF(12, 18), QPointF(19, 18));
        p.drawLine(QPointF(12, 22), QPointF(21, 22));
        break;
    case Search:
        drawGlass(p, QPointF(15, 15), 5.5, m_colour, 2.4);
        break;
    case Reminders:
        drawBell(p, QRectF(9, 8, 16, 18), m_colour);
        break;
    }
}

} // namespace companion
