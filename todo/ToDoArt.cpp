#include "todo/ToDoArt.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace todoart {
namespace {

const QColor kFrameTop(0x4a, 0x5f, 0x7c);
const QColor kFrameMid(0x36, 0x47, 0x5e);
const QColor kFrameBottom(0x2b, 0x39, 0x4c);
const QColor kFrameHighlight(255, 255, 255, 46);
const QColor kFrameShadow(0x17, 0x20, 0x2c);
const QColor kRed(0xd9, 0x3a, 0x3a);
const QColor kRedLight(0xf0, 0x6a, 0x5f);
const QColor kRedDark(0xa8, 0x22, 0x27);
const QColor kAccent(0x3f, 0x8c, 0xd8);

QLinearGradient frameGradient(const QRect &window)
{
    QLinearGradient g(0, window.top(), 0, window.bottom());
    g.setColorAt(0.0, kFrameTop);
    g.setColorAt(0.12, kFrameMid);
    g.setColorAt(1.0, kFrameBottom);
    return g;
}

void drawTick(QPainter &p, const QPointF &at, qreal size, const QColor &colour, qreal width)
{
    QPainterPath path;
    path.moveTo(at.x(), at.y() + size * 0.5);
    path.lineTo(at.x() + size * 0.38, at.y() + size * 0.88);
    path.lineTo(at.x() + size, at.y());
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The note card of the logo and the program icon, drawn into `r`.
void drawCard(QPainter &p, const QRectF &r)
{
    const qreal s = r.width();
    const qreal radius = s * 0.16;
    QPainterPath card;
    card.addRoundedRect(r, radius, radius);
    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0, QColor(0xff, 0xff, 0xff));
    paper.setColorAt(1, QColor(0xe4, 0xea, 0xf4));
    p.setPen(QPen(QColor(0x1d, 0x2a, 0x3a, 180), qMax<qreal>(1.0, s / 32.0)));
    p.setBrush(paper);
    p.drawPath(card);

    // Red bar along the left side.
    p.save();
    p.setClipPath(card);
    QLinearGradient red(r.topLeft(), r.topLeft() + QPointF(s * 0.22, 0));
    red.setColorAt(0, kRedLight);
    red.setColorAt(1, kRed);
    p.fillRect(QRectF(r.left(), r.top(), s * 0.2, r.height()), red);
    p.restore();

    // Three lines with ticks.
    const qreal left = r.left() + s * 0.3;
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + s * (0.26 + 0.24 * i);
        const QColor done = i < 2 ? QColor(0x2f, 0x9e, 0x5b) : QColor(0x9a, 0xa6, 0xb8);
        if (i < 2)
            drawTick(p, QPointF(left, y - s * 0.07), s * 0.14, done, qMax<qreal>(1.2, s / 14.0));
        else
            p.setPen(Qt::NoPen);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5d, 0x6b, 0x80));
        p.drawRoundedRect(QRectF(left + s * 0.21, y - s * 0.035, s * 0.38, s * 0.07), s * 0.035, s * 0.035);
    }
}

} // namespace

void paintFrame(QPainter &p, Piece piece, const QRect &rect, const QRect &window)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The gradient runs over the whole window; the painter is in piece coordinates.
    p.translate(-rect.topLeft());
    p.fillRect(rect, frameGradient(window));

    const int w = window.width();
    const int h = window.height();
    // Outer highlight on the top edge and shadow lines on the outer edges.
    p.setPen(kFrameHighlight);
    p.drawLine(0, 0, w - 1, 0);
    p.setPen(kFrameShadow);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);

    // A thin inner line around the table.
    const QRect inner(30, 30, w - 60, h - 60);
    p.setPen(kFrameShadow);
    p.drawRect(inner.adjusted(-1, -1, 0, 0));

    if (piece == Piece::RightCorner) {
        // Sizing grip: dots in a triangle.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col <= row; ++col) {
                const QPointF c(w - 8 - 4.0 * col, h - 16 + 4.0 * row);
                p.setBrush(QColor(0, 0, 0, 90));
                p.drawEllipse(c + QPointF(0.5, 0.5), 1.2, 1.2);
                p.setBrush(QColor(255, 255, 255, 110));
                p.drawEllipse(c, 1.2, 1.2);
            }
    }
    p.restore();
}

void paintRedBar(QPainter &p, const QRect &rect, bool collapsed, bool hovered)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(rect).adjusted(3, 0, -3, 0);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, hovered ? kRedLight.lighter(108) : kRedLight);
    g.setColorAt(0.55, hovered ? kRed.lighter(110) : kRed);
    g.setColorAt(1, kRedDark);
    p.setPen(QPen(QColor(0x6e, 0x12, 0x16), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // Gloss on the left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawRoundedRect(QRectF(r.left() + 3, r.top() + 3, 4, r.height() - 6), 2, 2);

    // Grip lines and an arrow in the middle.
    const qreal cx = r.center().x();
    const qreal cy = r.center().y();
    if (r.height() > 60) {
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i) {
            p.drawLine(QPointF(cx - 5, cy - 22 + 4 * i), QPointF(cx + 5, cy - 22 + 4 * i));
            p.drawLine(QPointF(cx - 5, cy + 22 + 4 * i), QPointF(cx + 5, cy + 22 + 4 * i));
        }
    }
    QPainterPath arrow;
    const qreal d = collapsed ? -1 : 1; // the window closes to the right, opens to the left
    arrow.moveTo(cx - 3 * d, cy - 6);
    arrow.lineTo(cx + 3 * d, cy);
    arrow.lineTo(cx - 3 * d, cy + 6);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.restore();
}

bool isLight(const QPixmap &picture)
{
    if (picture.isNull())
        return false;
    const QColor average =
        picture.toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    return average.lightnessF() > 0.6;
}

void paintLogo(QPainter &p, const QRect &rect, bool onLight)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawCard(p, QRectF(rect.left() + 8, rect.top() + 5, 20, 20));
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(15);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    p.setFont(font);
    const QRect text(rect.left() + 36, rect.top(), rect.width() - 36, rect.height());
    if (QFontMetrics(font).horizontalAdvance(u"Chorepad"_s) > text.width()) {
        p.restore();
        return; // a narrow window shows the card alone, never a name cut by the icons
    }
    p.setPen(onLight ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 110));
    p.drawText(text.translated(0, 1), Qt::AlignVCenter | Qt::AlignLeft, u"Chorepad"_s);
    p.setPen(onLight ? QColor(0x22, 0x2e, 0x3d) : QColor(0xf4, 0xf7, 0xfb));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, u"Chorepad"_s);
    p.restore();
}

void paintIcon(QPainter &p, Icon icon, const QRect &rect, bool hovered, bool pressed, bool onSkin)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool small = icon == Icon::PlusRow || icon == Icon::MinusRow || icon == Icon::PlusColumn ||
                       icon == Icon::MinusColumn;
    QColor fill;
    if (small) {
        fill = hovered ? kAccent.lighter(120) : kAccent;
    } else if (icon == Icon::Exit && hovered) {
        fill = kRed;
    } else {
        fill = hovered ? QColor(255, 255, 255, 70) : QColor(255, 255, 255, onSkin ? 60 : 28);
    }
    if (pressed)
        fill = fill.darker(130);
    p.setPen(small ? QPen(QColor(0x1b, 0x3d, 0x66), 1) : QPen(QColor(255, 255, 255, onSkin ? 150 : 80), 1));
    p.setBrush(fill);
    const qreal radius = small ? 2 : 3.5;
    p.drawRoundedRect(r, radius, radius);
    if (onSkin && !small) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    }

    const QPointF c = r.center();
    QPen pen(Qt::white, small ? 1.4 : 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Exit:
        p.drawLine(QPointF(c.x() - 3.5, c.y() - 3.5), QPointF(c.x() + 3.5, c.y() + 3.5));
        p.drawLine(QPointF(c.x() + 3.5, c.y() - 3.5), QPointF(c.x() - 3.5, c.y() + 3.5));
        break;
    case Icon::Minimize:
        p.drawLine(QPointF(c.x() - 4, c.y() + 3), QPointF(c.x() + 4, c.y() + 3));
        break;
    case Icon::Shrink: {
        for (int i = 0; i < 2; ++i) {
            const qreal x = c.x() - 3.5 + 4 * i;
            QPainterPath chevron;
            chevron.moveTo(x, c.y() - 3.5);
            chevron.lineTo(x + 3, c.y());
            chevron.lineTo(x, c.y() + 3.5);
            p.drawPath(chevron);
        }
        break;
    }
    case Icon::PlusRow:
    case Icon::PlusColumn:
        p.drawLine(QPointF(c.x() - 2.5, c.y()), QPointF(c.x() + 2.5, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 2.5), QPointF(c.x(), c.y() + 2.5));
        break;
    case Icon::MinusRow:
    case Icon::MinusColumn:
        p.drawLine(QPointF(c.x() - 2.5, c.y()), QPointF(c.x() + 2.5, c.y()));
        break;
    }
    p.restore();
}

QPixmap programPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal m = size / 16.0;
    drawCard(p, QRectF(m, m, size - 2 * m, size - 2 * m));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(programPixmap(size));
    return icon;
}

} // namespace todoart
