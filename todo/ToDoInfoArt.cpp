#include "todo/ToDoInfoArt.h"

#include "todo/ToDoArt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace todoart {
namespace {

// The pieces paint in their own coordinates, as the window's pictures do.
void frame(QPainter &p, Piece piece, const QRect &rect, const QRect &window)
{
    p.save();
    p.translate(rect.topLeft());
    paintFrame(p, piece, rect, window);
    p.restore();
}

void icon(QPainter &p, Icon kind, const QRect &rect)
{
    p.save();
    p.translate(rect.topLeft());
    paintIcon(p, kind, QRect(QPoint(0, 0), rect.size()), false, false, false);
    p.restore();
}

// The to-do window as it opens on a first start, at its real size.
QPixmap miniWindow()
{
    const QRect window(0, 0, 370, 211);
    QPixmap pm(window.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const QRect grid(30, 30, 310, 151);
    frame(p, Piece::Top, QRect(0, 0, 370, 30), window);
    frame(p, Piece::Right, QRect(340, 30, 30, 151), window);
    frame(p, Piece::Bottom, QRect(0, 181, 370, 30), window);
    frame(p, Piece::LeftCorner, QRect(0, 181, 30, 30), window);
    frame(p, Piece::RightCorner, QRect(340, 181, 30, 30), window);
    frame(p, Piece::Top, QRect(0, 30, 30, 151), window);
    p.save();
    p.translate(0, 30);
    paintRedBar(p, QRect(0, 0, 30, 151), false, false);
    p.restore();
    paintLogo(p, QRect(0, 0, 250, 30));
    icon(p, Icon::Shrink, QRect(307, 7, 16, 16));
    icon(p, Icon::Minimize, QRect(327, 7, 16, 16));
    icon(p, Icon::Exit, QRect(347, 7, 16, 16));

    // The table: header, two tasks, lines.
    p.fillRect(grid, QColor(245, 245, 255));
    const int columns[] = {60, 190, 58};
    const int rowHeight = 27;
    const char16_t *cells[3][3] = {{u"Prio", u"Task", u"Time"},
                                   {u"High", u"Call the plumber", u"10min"},
                                   {u"Low", u"Buy flowers", u"5min"}};
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(15);
    p.setFont(font);
    int x = grid.left() + 1;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            const QRect cell(x, grid.top() + 1 + r * rowHeight, columns[c], rowHeight);
            p.fillRect(cell, r == 0 ? QColor(215, 228, 242) : QColor(Qt::white));
            p.setPen(QColor(200, 206, 218));
            p.drawRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));
            p.setPen(QColor(24, 28, 36));
            const Qt::Alignment align = c == 1 && r > 0 ? Qt::AlignLeft : Qt::AlignHCenter;
            p.drawText(cell.adjusted(5, 0, -4, 0), align | Qt::AlignVCenter, QString::fromUtf16(cells[r][c]));
        }
        x += columns[c];
    }
    p.setPen(QColor(20, 28, 40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(grid).adjusted(0.5, 0.5, -0.5, -0.5));

    icon(p, Icon::PlusRow, QRect(174, 176, 9, 9));
    icon(p, Icon::MinusRow, QRect(185, 176, 9, 9));
    icon(p, Icon::PlusColumn, QRect(335, 100, 9, 9));
    icon(p, Icon::MinusColumn, QRect(335, 109, 9, 9));

    // The menu a right click opens, with the pointer at its corner.
    const QRectF menu(64, 118, 116, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(menu.translated(3, 3), 3, 3);
    p.setPen(QPen(QColor(150, 156, 170), 1));
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(menu, 3, 3);
    for (int i = 0; i < 4; ++i) {
        const QRectF line(menu.left() + 14, menu.top() + 10 + i * 13, i == 1 ? 56 : 80 - 9 * (i % 3), 5);
        if (i == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(63, 140, 216, 70));
            p.drawRect(QRectF(menu.left() + 3, line.top() - 4, menu.width() - 6, 13));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 128, 144));
        p.drawRoundedRect(line, 3, 3);
    }
    QPainterPath arrow;
    const QPointF tip = menu.topLeft() + QPointF(-2, -2);
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(0, 19));
    arrow.lineTo(tip + QPointF(5, 14.5));
    arrow.lineTo(tip + QPointF(9, 22));
    arrow.lineTo(tip + QPointF(12, 20.5));
    arrow.lineTo(tip + QPointF(8, 13));
    arrow.lineTo(tip + QPointF(14, 13));
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.end();
    return pm;
}

void drawBadge(QPainter &p, const QPointF &at, qreal radius, const QString &number)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(40, 90, 170));
    p.drawEllipse(at, radius, radius);
    QFont f(u"DejaVu Sans"_s);
    f.setPixelSize(radius > 7 ? 11 : 10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter, number);
}

} // namespace

QPixmap infoIllustration()
{
    QPixmap pm(483, 215);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // Heading: the program's card and its name, above a quiet rule.
    p.drawPixmap(20, 15, programPixmap(30));
    QFont title(u"DejaVu Sans"_s);
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(44, 58, 82));
    p.drawText(QRectF(58, 13, 300, 34), Qt::AlignVCenter | Qt::AlignLeft, u"Chorepad"_s);
    p.setPen(QPen(QColor(214, 217, 228), 1));
    p.drawLine(QPointF(20, 52.5), QPointF(462, 52.5));

    // The window in small, with the parts the hints name.
    const QRectF shown(246, 66, 370 * 0.58, 211 * 0.58);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 40, 60, 40));
    p.drawRoundedRect(shown.translated(2, 3), 3, 3);
    p.drawPixmap(shown, miniWindow(), QRectF(0, 0, 370, 211));
    const qreal k = 0.58;
    drawBadge(p, QPointF(shown.left() - 1, shown.top() + 105 * k), 8, u"1"_s);
    drawBadge(p, QPointF(shown.left() + 196 * k, shown.top() + 140 * k), 8, u"2"_s);
    drawBadge(p, QPointF(shown.left() + 212 * k, shown.top() + 196 * k), 7, u"3"_s);
    drawBadge(p, QPointF(shown.left() + 355 * k, shown.top() + 140 * k), 7, u"3"_s);

    // The numbers of the hints beside their first lines.
    drawBadge(p, QPointF(12.5, 68.5), 6.5, u"1"_s);
    drawBadge(p, QPointF(12.5, 127.5), 6.5, u"2"_s);
    drawBadge(p, QPointF(12.5, 185.5), 6.5, u"3"_s);
    p.end();
    return pm;
}

} // namespace todoart
