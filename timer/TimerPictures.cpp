#include "timer/TimerPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

using namespace Qt::Literals::StringLiterals;

namespace TimerPictures {

namespace {

const QColor kRimRed(196, 58, 44);
const QColor kRimDark(120, 30, 24);
const QColor kGraphite(58, 62, 70);
const QColor kAlarm(96, 115, 137);
const QColor kLit(255, 176, 64); // the glyph colour of a button whose mode is on

enum class Kind { Round, Pill, Small };

struct ButtonInfo
{
    QRect rect;
    QRectF body; // in the button's own coordinates
    Kind kind;
    QColor colour;
};

ButtonInfo info(Button b)
{
    switch (b) {
    case Button::MinusOne:
        return {{13, 179, 50, 53}, {15, 7, 34, 34}, Kind::Round, kGraphite};
    case Button::MinusFive:
        return {{2, 130, 56, 55}, {6, 10, 42, 42}, Kind::Round, kGraphite};
    case Button::PlusOne:
        return {{107, 179, 50, 53}, {2, 7, 34, 34}, Kind::Round, kGraphite};
    case Button::PlusFive:
        return {{113, 130, 56, 56}, {8, 10, 42, 42}, Kind::Round, kGraphite};
    case Button::Play:
        return {{70, 165, 32, 56}, {3, 6, 26, 44}, Kind::Pill, QColor(46, 120, 78)};
    case Button::Stop:
        return {{91, 128, 26, 39}, {2, 3, 22, 33}, Kind::Pill, kGraphite};
    case Button::Pause:
        return {{54, 128, 26, 39}, {2, 3, 22, 33}, Kind::Pill, kGraphite};
    case Button::OpenMP3:
        return {{76, 122, 18, 25}, {2, 2, 14, 21}, Kind::Pill, QColor(112, 118, 128)};
    case Button::Minimize:
        return {{64, 9, 21, 15}, {2, 2, 18, 12}, Kind::Small, QColor(112, 118, 128)};
    case Button::Exit:
        return {{85, 9, 21, 16}, {1, 2, 18, 12}, Kind::Small, kRimDark};
    case Button::SetTime:
        return {{37, 123, 17, 20}, {0.5, 2, 16, 16}, Kind::Round, QColor(214, 52, 40)};
    case Button::Help:
        return {{119, 123, 17, 20}, {0.5, 2, 16, 16}, Kind::Round, QColor(52, 98, 178)};
    }
    return {};
}

QPainterPath bodyPath(const ButtonInfo &i)
{
    QPainterPath path;
    if (i.kind == Kind::Round)
        path.addEllipse(i.body);
    else if (i.kind == Kind::Pill)
        path.addRoundedRect(i.body, i.body.width() / 2, i.body.width() / 2);
    else
        path.addRoundedRect(i.body, 5, 5);
    return path;
}

void drawText(QPainter &p, const QRectF &r, const QString &text, int pixelSize, const QColor &colour)
{
    QFont f(u"DejaVu Sans"_s);
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void drawGlyph(QPainter &p, Button b, const QRectF &r, const QColor &c)
{
    const QPointF m = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    switch (b) {
    case Button::MinusOne:
        drawText(p, r, u"\u22121"_s, 14, c);
        break;
    case Button::MinusFive:
        drawText(p, r, u"\u22125"_s, 16, c);
        break;
    case Button::PlusOne:
        drawText(p, r, u"+1"_s, 14, c);
        break;
    case Button::PlusFive:
        drawText(p, r, u"+5"_s, 16, c);
        break;
    case Button::Play: {
        QPolygonF tri;
        tri << m + QPointF(-5, -8) << m + QPointF(8, 0) << m + QPointF(-5, 8);
        p.drawPolygon(tri);
        break;
    }
    case Button::Stop:
        p.drawRoundedRect(QRectF(m.x() - 5, m.y() - 5, 10, 10), 1.5, 1.5);
        break;
    case Button::Pause:
        p.drawRoundedRect(QRectF(m.x() - 5, m.y() - 6, 3.6, 12), 1, 1);
        p.drawRoundedRect(QRectF(m.x() + 1.4, m.y() - 6, 3.6, 12), 1, 1);
        break;
    case Button::OpenMP3: {
        QPolygonF tri;
        tri << m + QPointF(-4.5, 1) << m + QPointF(0, -4.5) << m + QPointF(4.5, 1);
        p.drawPolygon(tri);
        p.drawRect(QRectF(m.x() - 4.5, m.y() + 2.5, 9, 2));
        break;
    }
    case Button::Minimize:
        p.drawRoundedRect(QRectF(m.x() - 4.5, m.y() + 1, 9, 2), 1, 1);
        break;
    case Button::Exit:
        p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m + QPointF(-3.5, -3.5), m + QPointF(3.5, 3.5));
        p.drawLine(m + QPointF(-3.5, 3.5), m + QPointF(3.5, -3.5));
        break;
    case Button::SetTime: {
        // A little clock face.
        p.setPen(QPen(c, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 4.6, 4.6);
        p.setPen(QPen(c, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m, m + QPointF(0, -3.2));
        p.drawLine(m, m + QPointF(2.4, 0));
        break;
    }
    case Button::Help:
        drawText(p, r, u"i"_s, 11, c);
        break;
    }
}

} // namespace

QRect buttonRect(Button button)
{
    return info(button).rect;
}

QPainterPath buttonShape(Button button)
{
    const ButtonInfo i = info(button);
    // The shadow below belongs to the button too, so the click area matches what is seen.
    return bodyPath(i).united(bodyPath(i).translated(0, 1.5));
}

QPixmap buttonPicture(Button button, State state)
{
    const ButtonInfo i = info(button);
    QPixmap pm(i.rect.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const bool hover = state == State::Hover;
    const bool active = state == State::Active;
    const QRectF body = active ? i.body.translated(0, 1) : i.body;

    // Shadow under a raised button; a pressed one sits lower and casts none.
    if (!active) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 20, 10, 70));
        ButtonInfo shadow = i;
        shadow.body = i.body.translated(0, 1.5);
        p.drawPath(bodyPath(shadow));
    }

    QColor top = i.colour.lighter(hover ? 150 : 128);
    QColor bottom = i.colour.darker(hover ? 100 : 118);
    if (active) {
        top = i.colour.darker(135);
        bottom = i.colour.darker(105);
    }
    ButtonInfo shaped = i;
    shaped.body = body;
    const QPainterPath path = bodyPath(shaped);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(i.colour.darker(170), 1));
    p.drawPath(path);

    // Gloss on the upper half.
    if (!active) {
        p.save();
        p.setClipPath(path);
        QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, hover ? 110 : 80));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawRect(QRectF(body.left(), body.top(), body.width(), body.height() / 2));
        p.restore();
    }
    if (hover) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 230, 170, 200), 1.2));
        ButtonInfo ring = i;
        ring.body = body.adjusted(1, 1, -1, -1);
        p.drawPath(bodyPath(ring));
    }
    drawGlyph(p, button, body, active ? kLit : QColor(250, 250, 250));
    p.end();
    return pm;
}

QPixmap face()
{
    const QSize size = kFaceSize;
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(-0.5, -0.5, size.width() + 1.0, size.height() + 1.0);

    // The enamelled rim.
    QLinearGradient rim(0, 0, 0, size.height());
    rim.setColorAt(0, kRimRed.lighter(118));
    rim.setColorAt(0.55, kRimRed);
    rim.setColorAt(1, kRimDark);
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(outer);

    // The ivory face inside the rim.
    const QRectF inner = outer.adjusted(6, 6, -6, -6);
    QRadialGradient ivory(QPointF(size.width() * 0.42, size.height() * 0.3), size.height() * 0.75);
    ivory.setColorAt(0, QColor(253, 250, 243));
    ivory.setColorAt(0.7, QColor(240, 234, 222));
    ivory.setColorAt(1, QColor(222, 212, 196));
    p.setBrush(ivory);
    p.setPen(QPen(kRimDark.darker(120), 1));
    p.drawEllipse(inner);

    // Dial marks along the inner edge, every fifth one longer.
    const QPointF c = inner.center();
    const qreal a = inner.width() / 2 - 4, b = inner.height() / 2 - 4;
    for (int i = 0; i < 60; ++i) {
        const qreal t = qDegreesToRadians(i * 6.0);
        const qreal len = (i % 5 == 0) ? 5.0 : 2.5;
        const QPointF dir(qSin(t), -qCos(t));
        const QPointF from(c.x() + a * dir.x(), c.y() + b * dir.y());
        const QPointF to(c.x() + (a - len) * dir.x(), c.y() + (b - len) * dir.y());
        p.setPen(QPen(QColor(150, 120, 100, i % 5 == 0 ? 190 : 120), i % 5 == 0 ? 1.4 : 1.0));
        p.drawLine(from, to);
    }

    // Gloss across the top of the body.
    QLinearGradient gloss(0, 0, 0, size.height() * 0.4);
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(inner.left() + 18, inner.top() + 2, inner.width() - 36, size.height() * 0.36));

    // The display window: a dark bezel round a white screen.
    const QRectF bezel(21, 30, 129, 80);
    QLinearGradient bez(bezel.topLeft(), bezel.bottomLeft());
    bez.setColorAt(0, QColor(70, 72, 80));
    bez.setColorAt(1, QColor(34, 36, 42));
    p.setBrush(bez);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(bezel, 16, 16);
    const QRectF screen = bezel.adjusted(3, 3, -3, -3);
    QLinearGradient scr(screen.topLeft(), screen.bottomLeft());
    scr.setColorAt(0, QColor(255, 255, 255));
    scr.setColorAt(1, QColor(255, 255, 255));
    p.setBrush(scr);
    p.drawRoundedRect(screen, 13, 13);

    // Maker's word under the display.
    QFont f(u"DejaVu Sans"_s);
    f.setPixelSize(7);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    p.setFont(f);
    p.setPen(QColor(150, 110, 90));
    p.drawText(QRectF(40, 111, 91, 10), Qt::AlignCenter, u"OVENCHIME"_s);
    p.end();
    return pm;
}

QPixmap blinkPicture()
{
    QPixmap pm(122, 70);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 122, 70);
    // Flat in the alarm colour, so that the fields in the same colour melt into it.
    p.setPen(Qt::NoPen);
    p.setBrush(kAlarm);
    p.drawRoundedRect(r, 11, 11);
    // Two bells ringing on either side of the time.
    for (const qreal x : {10.0, 112.0}) {
        p.save();
        p.translate(x, 22);
        p.rotate(x < 60 ? -14 : 14);
        p.setBrush(QColor(255, 214, 120));
        QPainterPath bell;
        bell.moveTo(-6, 5);
        bell.cubicTo(-6, -8, 6, -8, 6, 5);
        bell.lineTo(7.5, 7);
        bell.lineTo(-7.5, 7);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(0, 8.5), 1.8, 1.8);
        p.restore();
    }
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
    p.end();
    return pm;
}

QPixmap infoIllustration()
{
    const qreal scale = 0.78;
    const QSize size(int(kFaceSize.width() * scale) + 16, int(kFaceSize.height() * scale) + 8);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(8, 4);
    p.scale(scale, scale);
    p.drawPixmap(0, 0, face());
    for (int b = int(Button::MinusOne); b <= int(Button::Help); ++b)
        p.drawPixmap(buttonRect(Button(b)).topLeft(), buttonPicture(Button(b), State::Normal));
    QFont digits(u"DejaVu Sans Condensed"_s);
    digits.setPixelSize(18);
    digits.setBold(true);
    p.setFont(digits);
    p.setPen(Qt::black);
    p.drawText(QRectF(40, 47, 91, 21), Qt::AlignCenter, u"12 : 00"_s);

    // Numbered badges at the parts, in face coordinates.
    const struct
    {
        QPointF at;
        const char16_t *number;
    } badges[] = {
        {{85, 112}, u"1"}, {{11, 139}, u"2"}, {{160, 139}, u"2"}, {{85, 40}, u"3"}, {{36, 116}, u"4"}};
    QFont f(u"DejaVu Sans"_s);
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    for (const auto &badge : badges) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(40, 90, 170));
        p.drawEllipse(badge.at, 8, 8);
        p.setPen(Qt::white);
        p.drawText(QRectF(badge.at.x() - 8, badge.at.y() - 8, 16, 16), Qt::AlignCenter,
                   QString::fromUtf16(badge.number));
    }
    p.end();
    return pm;
}

QIcon appIcon()
{
    QIcon icon;
    for (const int s : {16, 22, 24, 32, 48, 64, 128}) {
        QPixmap pm(s, s);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal k = s / 64.0;
        p.scale(k, k);
        QLinearGradient rim(0, 2, 0, 62);
        rim.setColorAt(0, kRimRed.lighter(120));
        rim.setColorAt(1, kRimDark);
        p.setPen(Qt::NoPen);
        p.setBrush(rim);
        p.drawEllipse(QRectF(9, 2, 46, 60));
        p.setBrush(QColor(248, 243, 232));
        p.drawEllipse(QRectF(13, 6, 38, 52));
        p.setBrush(QColor(44, 46, 52));
        p.drawRoundedRect(QRectF(17, 15, 30, 17), 5, 5);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(19, 17, 26, 13), 4, 4);
        p.setBrush(kGraphite);
        p.drawEllipse(QRectF(16, 38, 11, 11));
        p.drawEllipse(QRectF(37, 38, 11, 11));
        p.setBrush(QColor(46, 120, 78));
        p.drawRoundedRect(QRectF(28.5, 43, 7, 11), 3.5, 3.5);
        if (s >= 24) {
            QFont f(u"DejaVu Sans"_s);
            f.setPixelSize(10);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(30, 30, 34));
            p.drawText(QRectF(19, 17, 26, 13), Qt::AlignCenter, u"12"_s);
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace TimerPictures
