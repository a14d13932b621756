#include "plugin-common/InfoPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace Qt::Literals::StringLiterals;

namespace InfoPictures {

namespace {

void drawCard(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, const QColor &border)
{
    // A soft shadow under the card, then the card itself.
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 80, 10 * (4 - i)));
        p.drawRoundedRect(r.translated(0, i), 9, 9);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(r, 9, 9);
}

} // namespace

QPixmap background()
{
    QPixmap pm(483, 456);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, 0, 456);
    base.setColorAt(0, QColor(232, 232, 236));
    base.setColorAt(1, QColor(216, 216, 222));
    p.fillRect(pm.rect(), base);

    // The hints; never pure white, which the dialog's owners treat as "no picture".
    drawCard(p, QRectF(3.5, 3.5, 476, 210), QColor(252, 252, 253), QColor(243, 243, 247),
             QColor(196, 198, 210));
    // The "more information" row.
    drawCard(p, QRectF(3.5, 219.5, 476, 24), QColor(246, 246, 250), QColor(238, 238, 243),
             QColor(200, 202, 214));

    // The notice band: a quiet divider with a dot in its middle.
    p.setPen(QPen(QColor(190, 192, 204), 1));
    p.drawLine(QPointF(24, 256.5), QPointF(459, 256.5));
    p.setBrush(QColor(190, 192, 204));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(241.5, 256.5), 2.5, 2.5);

    // The organizer card with a blue header stripe.
    const QRectF card(8.5, 302.5, 466, 122);
    drawCard(p, card, QColor(246, 248, 253), QColor(232, 237, 248), QColor(170, 182, 214));
    QPainterPath stripe;
    stripe.addRoundedRect(card, 9, 9);
    QPainterPath clip;
    clip.addRect(QRectF(card.left(), card.top(), card.width(), 26));
    QLinearGradient blue(0, card.top(), 0, card.top() + 26);
    blue.setColorAt(0, QColor(64, 104, 178));
    blue.setColorAt(1, QColor(44, 80, 150));
    p.setBrush(blue);
    p.drawPath(stripe.intersected(clip));
    QFont f(u"Verdana"_s);
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(240, 244, 252));
    p.drawText(QRectF(card.left() + 13, card.top(), 300, 26), Qt::AlignVCenter | Qt::AlignLeft,
               u"Quirewell"_s);
    p.end();
    return pm;
}

QPixmap organizerIcon(IconState state)
{
    QPixmap pm(77, 90);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const bool hover = state == IconState::Hover;
    const bool active = state == IconState::Active;
    const qreal shift = active ? 1.0 : 0.0;
    const QRectF cover(14 + shift, 10 + shift, 50, 66);

    if (hover) {
        QRadialGradient glow(cover.center(), 44);
        glow.setColorAt(0, QColor(255, 214, 120, 150));
        glow.setColorAt(1, QColor(255, 214, 120, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(cover.center(), 40, 44);
    }
    // Shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 60, active ? 40 : 70));
    p.drawRoundedRect(cover.translated(active ? 1 : 3, active ? 1 : 3), 6, 6);

    // Coloured register tabs on the right edge.
    const QColor tabs[] = {QColor(222, 72, 60), QColor(246, 186, 50), QColor(80, 170, 90)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(active ? tabs[i].darker(115) : tabs[i]);
        p.drawRoundedRect(QRectF(cover.right() - 4, cover.top() + 8 + i * 17, 11, 13), 3, 3);
    }

    // The cover.
    QLinearGradient g(cover.topLeft(), cover.bottomRight());
    QColor c1(58, 102, 186), c2(30, 60, 128);
    if (hover) {
        c1 = c1.lighter(118);
        c2 = c2.lighter(118);
    } else if (active) {
        c1 = c1.darker(120);
        c2 = c2.darker(120);
    }
    g.setColorAt(0, c1);
    g.setColorAt(1, c2);
    p.setBrush(g);
    p.setPen(QPen(c2.darker(130), 1));
    p.drawRoundedRect(cover, 6, 6);

    // Label on the cover with three written lines.
    const QRectF label(cover.left() + 14, cover.top() + 12, 28, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(248, 246, 236));
    p.drawRoundedRect(label, 2.5, 2.5);
    p.setPen(QPen(QColor(120, 130, 160), 1.2));
    for (int i = 0; i < 3; ++i) {
        const qreal y = label.top() + 5 + i * 5;
        p.drawLine(QPointF(label.left() + 4, y), QPointF(label.right() - (i == 2 ? 10 : 4), y));
    }

    // Spiral rings along the left edge.
    for (int i = 0; i < 6; ++i) {
        const qreal y = cover.top() + 8 + i * 10;
        p.setPen(QPen(QColor(40, 40, 48), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cover.left() - 5, y - 2.5, 11, 6), 30 * 16, 300 * 16);
        p.setPen(QPen(QColor(210, 212, 222), 1.0));
        p.drawArc(QRectF(cover.left() - 5, y - 3, 11, 6), 60 * 16, 120 * 16);
    }

    // A pen lying across the bottom right corner.
    p.save();
    p.translate(cover.right() - 6, cover.bottom() - 4);
    p.rotate(-35);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 206, 72));
    p.drawRoundedRect(QRectF(-22, -3, 30, 6), 2, 2);
    p.setBrush(QColor(236, 120, 110));
    p.drawRoundedRect(QRectF(6, -3, 5, 6), 1.5, 1.5);
    QPainterPath tip;
    tip.moveTo(-22, -3);
    tip.lineTo(-29, 0);
    tip.lineTo(-22, 3);
    tip.closeSubpath();
    p.setBrush(QColor(236, 214, 176));
    p.drawPath(tip);
    p.restore();
    p.end();
    return pm;
}

} // namespace InfoPictures
