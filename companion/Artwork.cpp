#include "companion/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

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
    p.drawText(QRectF(28, 26, width() - 56, 30), Qt::AlignLeft | Qt::AlignVCenter, u"Quirewell"_s);
    QFont tagFont = font();
    tagFont.setPointSizeF(tagFont.pointSizeF() * 1.05);
    p.setFont(tagFont);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(28, height() - 86, width() - 56, 60),
               Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
               u"Sixty categories, fifty pages each \u2014 and every note where you left it."_s);
    p.setPen(Qt::NoPen);

    // The picture is drawn on a 240 x 220 grid and scaled into the widget.
    const qreal scale = std::min((width() - 40) / 240.0, (height() - 170) / 220.0);
    p.translate((width() - 240 * scale) / 2.0, (height() - 220 * scale) / 2.0 - 6);
    p.scale(scale, scale);
    const Layout l = layout();

    // Shadow and the window's dark frame.
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(l.window.translated(6, 8), 10, 10);
    p.setBrush(QColor(0x37, 0x42, 0x52));
    p.drawRoundedRect(l.window, 10, 10);

    // The page: title line and three text fields.
    p.setBrush(colours::paper());
    p.drawRoundedRect(l.page, 4, 4);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xd7, 0xdc, 0xe3), 1));
    p.drawRoundedRect(QRectF(l.page.left() + 6, l.page.top() + 6, l.page.width() - 12, 14), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(colours::ink());
    p.drawRoundedRect(QRectF(l.page.center().x() - 40, l.page.top() + 11, 80, 5), 2.5, 2.5);

    const qreal fieldsTop = l.page.top() + 28;
    const qreal half = (l.page.width() - 18) / 2;
    const std::array<QRectF, 3> fields{
        QRectF(l.page.left() + 6, fieldsTop, l.page.width() - 12, 58),
        QRectF(l.page.left() + 6, fieldsTop + 64, half, l.page.bottom() - fieldsTop - 70),
        QRectF(l.page.left() + 12 + half, fieldsTop + 64, half, l.page.bottom() - fieldsTop - 70)};
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const QRectF &box = fields[f];
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(0xe1, 0xe5, 0xea), 1));
        p.drawRoundedRect(box, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc9, 0xd1, 0xda));
        const int lines = int((box.height() - 8) / 8);
        for (int line = 0; line < lines; ++line) {
            const qreal lengths[] = {0.82, 0.64, 0.74, 0.5};
            p.drawRoundedRect(QRectF(box.left() + 5, box.top() + 6 + line * 8,
                                     (box.width() - 10) * lengths[(line + int(f)) % 4], 3),
                              1.5, 1.5);
        }
    }

    // Page tabs below the page, the first one selected.
    for (int i = 0; i < l.tabs.size(); ++i) {
        const QRectF &tab = l.tabs[i];
        p.setBrush(i == 0 ? QColor(Qt::white) : QColor(0xee, 0xdc, 0xe4));
        p.drawRoundedRect(tab, 3, 3);
        p.setBrush(i == 0 ? colours::ink() : QColor(0x9a, 0x8a, 0x94));
        p.drawRoundedRect(QRectF(tab.left() + 7, tab.center().y() - 2, tab.width() - 14, 4), 2, 2);
    }

    // On the right: the logo, the arrow to the previous column above the
    // category buttons and the arrow to the next column below them.
    p.setBrush(QColor(0x3a, 0x7b, 0xb8));
    p.drawRoundedRect(QRectF(l.logo.center().x() - 7, l.logo.top(), 14, 17), 2.5, 2.5);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(l.logo.center().x() - 4, l.logo.top() + 3, 8, 3), 1.5, 1.5);
    p.setBrush(QColor(0xdd, 0xe3, 0xea));
    p.drawRoundedRect(QRectF(l.logo.center().x() - 12, l.logo.bottom() - 4, 24, 4), 2, 2);
    const auto chevron = [&p](const QRectF &box, bool up) {
        p.setPen(QPen(QColor(0xdd, 0xe3, 0xea), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const qreal tip = up ? box.top() : box.bottom();
        const qreal base = up ? box.bottom() : box.top();
        const QPointF points[] = {{box.left(), base}, {box.center().x(), tip}, {box.right(), base}};
        p.drawPolyline(points, 3);
        p.setPen(Qt::NoPen);
    };
    chevron(l.arrowUp, true);
    for (int i = 0; i < l.buttons.size(); ++i) {
        const QRectF &button = l.buttons[i];
        p.setBrush(i == 0 ? QColor(0xf0, 0x7f, 0x78) : buttonColours[std::size_t(i % 8)]);
        p.drawRoundedRect(button, 4, 4);
        p.setBrush(i == 0 ? colours::ink() : QColor(0x6e, 0x7a, 0x87));
        p.drawRoundedRect(
            QRectF(button.center().x() - 11 + (i % 3) * 2, button.center().y() - 2, 22 - (i % 3) * 4, 4), 2,
            2);
    }
    chevron(l.arrowDown, false);
}

NotebookPicture::Layout NotebookPicture::layout()
{
    Layout l;
    l.window = QRectF(0, 0, 236, 214);
    l.page = QRectF(10, 10, 168, 170);
    for (int i = 0; i < 4; ++i)
        l.tabs.append(QRectF(16 + i * 38, l.page.bottom() + 6, 34, 16));
    l.logo = QRectF(188, 10, 38, 22);
    l.arrowUp = QRectF(199, 38, 16, 7);
    for (int i = 0; i < 8; ++i)
        l.buttons.append(QRectF(186, 51 + i * 17, 42, 13));
    l.arrowDown = QRectF(199, l.buttons.last().bottom() + 6, 16, 7);
    return l;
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
