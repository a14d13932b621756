#include "organizer/artwork/BuiltInPictures.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

double smoothstep(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The frame's colour at distance d (pixels) from the page edge it surrounds:
// a dark groove, a lit edge, then a soft fall-off into the flat frame colour.
// Negative distances lie under the page and get the flat colour.
QRgb frameShade(const ArtworkPalette &p, double d)
{
    if (d < 0)
        return p.frame.rgb();
    if (d < 1)
        return p.frameGroove.rgb();
    if (d < 2)
        return p.frameHighlight.rgb();
    return mix(p.frameLight, p.frame, smoothstep((d - 2) / 14)).rgb();
}

template<typename Distance> QImage shadedFrame(const ArtworkPalette &p, QSize size, Distance distance)
{
    // The shade changes only over the first pixels; one colour per whole pixel
    // of distance is exact for the groove and smooth enough for the rest.
    std::array<QRgb, 24> shades{};
    for (std::size_t i = 0; i < shades.size(); ++i)
        shades[i] = frameShade(p, static_cast<double>(i) + 0.5);
    const QRgb flat = p.frame.rgb();
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double d = distance(x + 0.5, y + 0.5);
            line[x] =
                d < 0 || d >= static_cast<double>(shades.size()) ? flat : shades[static_cast<std::size_t>(d)];
        }
    }
    return image;
}

// Drawing at design coordinates, scaled uniformly and centred in the image.
void scaleToDesign(QPainter &painter, QSize size, QSizeF design)
{
    const double s = std::min(size.width() / design.width(), size.height() / design.height());
    painter.translate((size.width() - design.width() * s) / 2, (size.height() - design.height() * s) / 2);
    painter.scale(s, s);
}

QFont logoFont(double pixelSize)
{
    QFont font(u"DejaVu Sans"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setLetterSpacing(QFont::PercentageSpacing, 102);
    return font;
}

QImage layOnto(const QImage &source, const QColor &background)
{
    QImage result(source.size(), QImage::Format_RGB32);
    result.fill(background);
    QPainter painter(&result);
    painter.drawImage(0, 0, source);
    return result;
}

} // namespace

ArtworkPalette ArtworkPalette::standard()
{
    ArtworkPalette p;
    p.frame = QColor(0x2d, 0x35, 0x41);
    p.frameLight = QColor(0x38, 0x42, 0x50);
    p.frameGroove = QColor(0x1a, 0x1f, 0x27);
    p.frameHighlight = QColor(0x4a, 0x55, 0x65);
    p.glyph = QColor(0xe9, 0xec, 0xf1);
    p.glyphSoft = QColor(0x9d, 0xa8, 0xb7);
    p.paperTop = QColor(0xfd, 0xfb, 0xf6);
    p.paperBottom = QColor(0xf5, 0xf0, 0xe5);
    p.paperEdge = QColor(0xd8, 0xd0, 0xbf);
    p.paperDots = QColor(0xd9, 0xd2, 0xc3);
    p.accent = QColor(0x5b, 0x8d, 0xef);
    p.alert = QColor(0xff, 0x7b, 0x6b);
    p.tabTop = QColor(0xe3, 0xdf, 0xd5);
    p.tabBottom = QColor(0xd2, 0xcc, 0xbe);
    p.buttons = {
        QColor(0xec, 0xe8, 0xdf), // normal: paper grey
        QColor(0xf4, 0xb9, 0x42), // save: amber
        QColor(0xf4, 0x8f, 0x86), // red
        QColor(0x8e, 0xd1, 0x9c), // green
        QColor(0x8c, 0xb5, 0xf7), // blue
        QColor(0xfb, 0xdf, 0x7e), // yellow
        QColor(0xfa, 0xb3, 0x73), // orange
        QColor(0xc6, 0xcb, 0xd2), // gray
        QColor(0xc9, 0xa7, 0xf0), // purple
        QColor(0x80, 0xd7, 0xe2), // aqua
    };
    p.keyColour = p.frame;
    return p;
}

ArtworkPalette ArtworkPalette::aqua()
{
    ArtworkPalette p = standard();
    p.frame = QColor(0xd7, 0xe6, 0xe8);
    p.frameLight = QColor(0xe6, 0xf0, 0xf1);
    p.frameGroove = QColor(0x9f, 0xb7, 0xbb);
    p.frameHighlight = QColor(0xf7, 0xfb, 0xfb);
    p.glyph = QColor(0x1f, 0x4e, 0x55);
    p.glyphSoft = QColor(0x5f, 0x86, 0x8c);
    p.paperTop = QColor(0xff, 0xff, 0xfd);
    p.paperBottom = QColor(0xf2, 0xf7, 0xf6);
    p.paperEdge = QColor(0xbf, 0xd3, 0xd4);
    p.paperDots = QColor(0xc9, 0xdc, 0xdc);
    p.accent = QColor(0x1f, 0x9e, 0x94);
    p.tabTop = QColor(0xe2, 0xee, 0xee);
    p.tabBottom = QColor(0xcc, 0xdf, 0xe0);
    p.buttons[0] = QColor(0xfa, 0xfc, 0xfc);
    p.buttons[1] = QColor(0x5c, 0xc6, 0xb6);
    p.keyColour = p.frame;
    return p;
}

ArtworkPalette ArtworkPalette::matching(const QColor &windowColour)
{
    const bool dark = windowColour.lightness() < 128;
    ArtworkPalette p = dark ? standard() : aqua();
    p.frame = windowColour;
    p.keyColour = windowColour;
    if (dark) {
        p.frameLight = windowColour.lighter(125);
        p.frameHighlight = windowColour.lighter(160);
        p.frameGroove = windowColour.darker(160);
    } else {
        p.frameLight = windowColour.lighter(106);
        p.frameHighlight = windowColour.lighter(115);
        p.frameGroove = windowColour.darker(135);
        p.glyph = windowColour.darker(400);
        p.glyphSoft = windowColour.darker(220);
    }
    return p;
}

BuiltInPictures::BuiltInPictures(ArtworkPalette palette) : m_palette(std::move(palette)) {}

QSize designSize(WindowPicture which)
{
    switch (which) {
    case WindowPicture::ApplicationIcon:
        return {64, 64};
    case WindowPicture::NewTab:
    case WindowPicture::NewTabDeactivated:
    case WindowPicture::DeleteTab:
    case WindowPicture::DeleteTabDeactivated:
        return {34, 38};
    case WindowPicture::MenuOpen:
    case WindowPicture::MenuClose:
        return {12, 72};
    case WindowPicture::MinimizeField:
        return {36, 38};
    }
    return {};
}

QImage BuiltInPictures::render(WindowPicture which, QSize size) const
{
    if (size.isEmpty())
        return {};
    switch (which) {
    case WindowPicture::ApplicationIcon: {
        QImage image = transparentImage(size);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scaleToDesign(painter, size, {64, 64});
        drawNotebookMark(painter, QRectF(9.5, 7.5, 38, 47.1));
        return image;
    }
    case WindowPicture::NewTab:
        return pageButton(size, true, true);
    case WindowPicture::NewTabDeactivated:
        return pageButton(size, true, false);
    case WindowPicture::DeleteTab:
        return pageButton(size, false, true);
    case WindowPicture::DeleteTabDeactivated:
        return pageButton(size, false, false);
    case WindowPicture::MenuOpen:
        return menuHandle(size, true);
    case WindowPicture::MenuClose:
        return menuHandle(size, false);
    case WindowPicture::MinimizeField:
        return minimizeField(size);
    }
    return {};
}

QImage BuiltInPictures::pageButton(QSize size, bool insert, bool enabled) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scaleToDesign(painter, size, {34, 38});
    painter.setOpacity(enabled ? 1.0 : 0.45);
    painter.setPen(QPen(p.frameHighlight, 0.8));
    painter.setBrush(p.frameLight);
    painter.drawRoundedRect(QRectF(6, 8, 22, 22), 6, 6);
    painter.setPen(QPen(enabled ? p.glyph : p.glyphSoft, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 19), QPointF(22, 19));
    if (insert)
        painter.drawLine(QPointF(17, 14), QPointF(17, 24));
    return image;
}

QImage BuiltInPictures::menuHandle(QSize size, bool open) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 12.0, size.height() / 72.0);
    QLinearGradient plate(0, 0, 12, 0);
    plate.setColorAt(0, p.frameLight.lighter(110));
    plate.setColorAt(1, p.frameLight);
    painter.setPen(QPen(p.frameHighlight, 0.7));
    painter.setBrush(plate);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 11, 71), 4, 4);
    // Open shows the tool bars: the chevrons point down into them.
    painter.setPen(QPen(p.glyph, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const double y : {30.0, 38.0}) {
        QPainterPath chevron;
        const double tip = open ? 2.5 : -2.5;
        chevron.moveTo(3, y - tip / 2);
        chevron.lineTo(6, y + tip / 2);
        chevron.lineTo(9, y - tip / 2);
        painter.drawPath(chevron);
    }
    return image;
}

QImage BuiltInPictures::minimizeField(QSize size) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scaleToDesign(painter, size, {36, 38});
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::black, 0.18));
    painter.drawRoundedRect(QRectF(2, 3.5, 32, 32), 8, 8);
    painter.setPen(QPen(p.frameHighlight, 0.8));
    painter.setBrush(p.frameLight);
    painter.drawRoundedRect(QRectF(2, 2, 32, 32), 8, 8);
    // Four corners pulled inwards: back from the full page.
    painter.setPen(QPen(p.glyph, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(18, 18);
    for (const QPointF &direction : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)}) {
        const QPointF corner = centre + direction * 3.5;
        QPainterPath bracket;
        bracket.moveTo(corner + QPointF(direction.x() * 6, 0));
        bracket.lineTo(corner);
        bracket.lineTo(corner + QPointF(0, direction.y() * 6));
        painter.drawPath(bracket);
    }
    return image;
}

QImage BuiltInPictures::render(SkinPicture which, QSize size) const
{
    if (size.isEmpty())
        return {};
    switch (which) {
    case SkinPicture::Logo:
        return logo(size);
    case SkinPicture::MinimizeIcon:
        return windowIcon(size, false);
    case SkinPicture::ExitIcon:
        return windowIcon(size, true);
    case SkinPicture::Menu:
        return menuSymbol(size, false);
    case SkinPicture::MenuStayOnTop:
        return menuSymbol(size, true);
    case SkinPicture::ArrowUp:
        return arrow(size, true);
    case SkinPicture::ArrowDown:
        return arrow(size, false);
    case SkinPicture::Left:
    case SkinPicture::Right:
    case SkinPicture::Top:
    case SkinPicture::Down:
    case SkinPicture::TopLeft:
    case SkinPicture::TopRight:
    case SkinPicture::DownLeft:
    case SkinPicture::DownRight:
        return frameImage(which, size);
    case SkinPicture::CategoryButtons:
        return buttonStrip(size);
    case SkinPicture::Background:
        return pageBackground(size);
    case SkinPicture::BackgroundReminder:
        return reminderBackground(size);
    case SkinPicture::BackgroundReminderHeader:
        return reminderHeader(size);
    case SkinPicture::LeftZoomCorner:
        return zoomCorner(size, true);
    case SkinPicture::RightZoomCorner:
        return zoomCorner(size, false);
    case SkinPicture::Tab:
        return tab(size, false);
    case SkinPicture::TabSelected:
        return tab(size, true);
    }
    return {};
}

QImage BuiltInPictures::renderOpaque(SkinPicture which, QSize size) const
{
    const QImage image = render(which, size);
    if (image.isNull())
        return image;
    // The key colour is the frame's own colour, so soft edges blend into the
    // frame the buttons and arrows stand on, and a picture used without its
    // transparency (the save button's background) still looks right.
    return layOnto(image, m_palette.keyColour);
}

QString BuiltInPictures::writeSkinFolder(const QString &folder) const
{
    if (!QDir().mkpath(folder))
        return u"cannot make the folder "_s + folder;
    for (const SkinFile &file : skinFiles()) {
        const bool jpeg = file.fileName.endsWith(u".jpg"_s, Qt::CaseInsensitive);
        const QString path = QDir(folder).filePath(file.fileName);
        QImageWriter writer(path, jpeg ? "jpg"_ba : "bmp"_ba);
        if (jpeg)
            writer.setQuality(95);
        const QImage image =
            renderOpaque(file.picture, file.designSize).convertToFormat(QImage::Format_RGB888);
        if (!writer.write(image))
            return u"cannot write "_s + path + u": "_s + writer.errorString();
    }
    return {};
}

QImage BuiltInPictures::frameImage(SkinPicture which, QSize size) const
{
    const double w = size.width();
    const double h = size.height();
    const ArtworkPalette &p = m_palette;
    // Corner pictures meet the page at a fixed share of their size: 30 of
    // 100 pixels from the outer edges, 70 of 250 on the right-hand side.
    const double leftX = 0.3 * w;
    const double rightX = 0.28 * w;
    const double topY = 0.3 * h;
    const double downY = 0.7 * h;
    switch (which) {
    case SkinPicture::Left:
        return shadedFrame(p, size, [w](double x, double) { return w - x; });
    case SkinPicture::Right:
        return shadedFrame(p, size, [](double x, double) { return x; });
    case SkinPicture::Top:
        return shadedFrame(p, size, [h](double, double y) { return h - y; });
    case SkinPicture::Down:
        return shadedFrame(p, size, [](double, double y) { return y; });
    case SkinPicture::TopLeft:
        return shadedFrame(p, size, [&](double x, double y) { return std::max(leftX - x, topY - y); });
    case SkinPicture::TopRight:
        return shadedFrame(p, size, [&](double x, double y) { return std::max(x - rightX, topY - y); });
    case SkinPicture::DownLeft:
        return shadedFrame(p, size, [&](double x, double y) { return std::max(leftX - x, y - downY); });
    case SkinPicture::DownRight:
        return shadedFrame(p, size, [&](double x, double y) { return std::max(x - rightX, y - downY); });
    default:
        return {};
    }
}

QImage BuiltInPictures::logo(QSize size) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scaleToDesign(painter, size, {100, 78});

    drawNotebookMark(painter, QRectF(37, 20, 25, 31));

    // The name, fitted to the width.
    const QString name = u"Quirewell"_s;
    double pixelSize = 15.5;
    QFont font = logoFont(pixelSize);
    for (int i = 0; i < 8 && QFontMetricsF(font).horizontalAdvance(name) > 94; ++i) {
        pixelSize -= 0.75;
        font = logoFont(pixelSize);
    }
    painter.setFont(font);
    painter.setPen(p.glyph);
    painter.drawText(QRectF(0, 54, 100, 20), Qt::AlignHCenter | Qt::AlignVCenter, name);
    return image;
}

void BuiltInPictures::drawNotebookMark(QPainter &painter, const QRectF &cover) const
{
    const ArtworkPalette &p = m_palette;
    // Drawn for a cover 25 wide; other sizes scale around its corner.
    painter.save();
    painter.translate(cover.topLeft());
    painter.scale(cover.width() / 25.0, cover.height() / 31.0);
    painter.translate(-37, -20);
    // A closed notebook with three coloured index tabs: the categories.
    const QRectF design(37, 20, 25, 31);
    const std::array<QColor, 3> tabs{p.buttons[2], p.buttons[5], p.buttons[3]};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const QRectF tabRect(design.right() - 3, 23.5 + 8.0 * static_cast<double>(i), 8, 6);
        painter.setPen(QPen(withAlpha(Qt::black, 0.25), 0.6));
        painter.setBrush(tabs[i]);
        painter.drawRoundedRect(tabRect, 1.6, 1.6);
    }
    // Page edges peeking out under the cover.
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.paperBottom);
    painter.drawRoundedRect(design.adjusted(1.5, 1.5, 1.2, 1.5), 2.5, 2.5);
    QLinearGradient coverFill(design.topLeft(), design.bottomRight());
    coverFill.setColorAt(0, p.accent.lighter(118));
    coverFill.setColorAt(1, p.accent.darker(112));
    painter.setBrush(coverFill);
    painter.setPen(QPen(p.accent.darker(140), 0.6));
    painter.drawRoundedRect(design, 3, 3);
    // Spine and label.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::black, 0.16));
    painter.drawRect(QRectF(design.left() + 3.2, design.top() + 0.3, 1.6, design.height() - 0.6));
    painter.setBrush(withAlpha(p.paperTop, 0.95));
    painter.drawRoundedRect(QRectF(design.left() + 8, design.top() + 6, 13, 6.5), 1.2, 1.2);
    painter.setPen(QPen(withAlpha(p.accent.darker(150), 0.7), 0.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(design.left() + 10, design.top() + 9.25),
                     QPointF(design.left() + 19, design.top() + 9.25));
    painter.restore();
}

QImage BuiltInPictures::windowIcon(QSize size, bool exit) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scaleToDesign(painter, size, {19, 19});
    painter.setPen(QPen(p.frameHighlight, 0.8));
    painter.setBrush(p.frameLight);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 16, 16), 4, 4);
    painter.setPen(QPen(exit ? mix(p.glyph, p.alert, 0.35) : p.glyph, 1.7, Qt::SolidLine, Qt::RoundCap));
    if (exit) {
        painter.drawLine(QPointF(6.5, 6.5), QPointF(12.5, 12.5));
        painter.drawLine(QPointF(12.5, 6.5), QPointF(6.5, 12.5));
    } else {
        painter.drawLine(QPointF(6, 11.5), QPointF(13, 11.5));
    }
    return image;
}

QImage BuiltInPictures::menuSymbol(QSize size, bool stayOnTop) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 18.0, size.height() / 11.0);
    const QColor colour = stayOnTop ? p.alert : p.glyph;
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    if (stayOnTop) {
        // Lines under a pin: this window stays above the others.
        painter.drawLine(QPointF(2, 5.5), QPointF(10.5, 5.5));
        painter.drawLine(QPointF(2, 9.2), QPointF(16, 9.2));
        painter.drawLine(QPointF(2, 1.8), QPointF(10.5, 1.8));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(14.2, 3.4), 2.4, 2.4);
        painter.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(14.2, 5.2), QPointF(14.2, 7.2));
    } else {
        for (const double y : {1.8, 5.5, 9.2})
            painter.drawLine(QPointF(2, y), QPointF(16, y));
    }
    return image;
}

QImage BuiltInPictures::arrow(QSize size, bool up) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scaleToDesign(painter, size, {30, 25});
    QLinearGradient plate(0, 2, 0, 23);
    plate.setColorAt(0, p.frameLight.lighter(108));
    plate.setColorAt(1, p.frameLight);
    painter.setPen(QPen(p.frameHighlight, 0.8));
    painter.setBrush(plate);
    painter.drawRoundedRect(QRectF(3, 2, 24, 21), 7, 7);
    painter.setPen(QPen(p.glyph, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath chevron;
    if (up) {
        chevron.moveTo(10, 15);
        chevron.lineTo(15, 10);
        chevron.lineTo(20, 15);
    } else {
        chevron.moveTo(10, 10);
        chevron.lineTo(15, 15);
        chevron.lineTo(20, 10);
    }
    painter.drawPath(chevron);
    return image;
}

QImage BuiltInPictures::categoryButton(int index, QSize size) const
{
    if (index < 0 || index >= categoryButtonPictureCount || size.isEmpty())
        return {};
    const QColor base = m_palette.buttons[static_cast<std::size_t>(index)];
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const double radius = std::clamp(h * 0.3, 2.0, 12.0);
    const QRectF body(0.5, 0.5, w - 1, h - 1.6);

    // A soft shadow under the button, then the body with a gentle gradient.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::black, 0.22));
    painter.drawRoundedRect(body.translated(0, 1.1), radius, radius);
    QLinearGradient fill(0, body.top(), 0, body.bottom());
    fill.setColorAt(0, base.lighter(109));
    fill.setColorAt(0.55, base);
    fill.setColorAt(1, base.darker(107));
    painter.setBrush(fill);
    painter.setPen(QPen(withAlpha(base.darker(150), 0.85), 1));
    painter.drawRoundedRect(body, radius, radius);
    // A lit upper rim.
    painter.setPen(QPen(withAlpha(Qt::white, 0.55), 1));
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(QRectF(0, 0, w, h * 0.5));
    painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    return image;
}

QList<QImage> BuiltInPictures::categoryButtonImages(QSize buttonSize) const
{
    QList<QImage> images;
    for (int i = 0; i < categoryButtonPictureCount; ++i)
        images.append(categoryButton(i, buttonSize));
    return images;
}

QImage BuiltInPictures::buttonStrip(QSize size) const
{
    // Ten cells one below the other; a last row of rounding pixels stays
    // transparent so that the strip's bottom-left pixel is transparent.
    QImage image = transparentImage(size);
    QPainter painter(&image);
    const int cellHeight = size.height() / categoryButtonPictureCount;
    if (cellHeight < 1)
        return image;
    for (int i = 0; i < categoryButtonPictureCount; ++i)
        painter.drawImage(0, i * cellHeight, categoryButton(i, {size.width(), cellHeight}));
    return image;
}

QImage BuiltInPictures::pageBackground(QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintPageBackground(painter, size, image.rect());
    return image;
}

void BuiltInPictures::paintPageBackground(QPainter &painter, QSize size, const QRect &exposed) const
{
    const ArtworkPalette &p = m_palette;
    const QRect band = exposed & QRect(QPoint(0, 0), size);
    painter.save();
    painter.setClipRect(band);
    painter.fillRect(band, p.frame);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const double radius = std::clamp(std::min(w, h) * 0.012, 2.0, 9.0);
    const QRectF paper(1, 1, w - 2, h - 2);

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, p.paperTop);
    fill.setColorAt(1, p.paperBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(paper, radius, radius);

    // A dotted grid, as in a modern notebook: calm, and a help for the eye.
    QPainterPath clip;
    clip.addRoundedRect(paper, radius, radius);
    painter.setClipPath(clip, Qt::IntersectClip);
    const double step = std::max(14.0, std::min(w, h) / 30.0);
    const double dot = std::clamp(step / 26.0, 0.55, 1.2);
    const double startX = std::fmod(w / 2, step);
    const double startY = std::fmod(h / 2, step);
    // Only the dots that touch the exposed part are drawn (a pixel of margin
    // for the antialiased rim); the walk over the grid stays the same, so
    // every dot lies exactly where the whole picture has it.
    const QRectF touched = QRectF(exposed).adjusted(-dot - 1, -dot - 1, dot + 1, dot + 1);
    painter.setBrush(p.paperDots);
    for (double y = startY + step * 0.5; y < h - step * 0.4; y += step) {
        if (y < touched.top() || y > touched.bottom())
            continue;
        for (double x = startX + step * 0.5; x < w - step * 0.4; x += step)
            if (x >= touched.left() && x <= touched.right())
                painter.drawEllipse(QPointF(x, y), dot, dot);
    }

    // A faint shade along the top edge, where the frame overhangs the page.
    QLinearGradient shade(0, 1, 0, 1 + std::min(10.0, h * 0.04));
    shade.setColorAt(0, withAlpha(Qt::black, 0.10));
    shade.setColorAt(1, withAlpha(Qt::black, 0.0));
    painter.setBrush(shade);
    painter.drawRect(QRectF(0, 0, w, std::min(10.0, h * 0.04) + 1));
    painter.setClipRect(band);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(p.paperEdge, 0.9), 1));
    painter.drawRoundedRect(paper.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

QImage BuiltInPictures::reminderBackground(QSize size) const
{
    const ArtworkPalette &p = m_palette;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, p.paperTop);
    fill.setColorAt(1, p.paperBottom);
    painter.fillRect(image.rect(), fill);
    return image;
}

QImage BuiltInPictures::reminderHeader(QSize size) const
{
    const ArtworkPalette &p = m_palette;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, p.frameLight.lighter(106));
    fill.setColorAt(1, p.frame);
    painter.fillRect(image.rect(), fill);
    painter.setPen(QPen(p.frameHighlight, 1));
    painter.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
    painter.setPen(QPen(p.frameGroove, 1));
    painter.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    // A grip at the top centre: the header is where the panel is dragged.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(p.glyphSoft, 0.8));
    const double gripY = std::clamp(h * 0.09, 3.0, 7.0);
    for (int i = -2; i <= 2; ++i)
        painter.drawEllipse(QPointF(w / 2 + i * 5.0, gripY), 1.1, 1.1);
    return image;
}

QImage BuiltInPictures::zoomCorner(QSize size, bool left) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scaleToDesign(painter, size, {30, 30});
    if (left) {
        // Mirrored: the handle points into the window's corner.
        painter.translate(30, 0);
        painter.scale(-1, 1);
    }
    const QPointF lens(13.5, 13.5);
    painter.setPen(QPen(p.glyphSoft, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(withAlpha(p.frameLight, 0.9));
    painter.drawEllipse(lens, 5.5, 5.5);
    painter.setPen(QPen(p.glyphSoft, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(17.6, 17.6), QPointF(21.5, 21.5));
    painter.setPen(QPen(p.glyphSoft, 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(lens.x() - 2.6, lens.y()), QPointF(lens.x() + 2.6, lens.y()));
    painter.drawLine(QPointF(lens.x(), lens.y() - 2.6), QPointF(lens.x(), lens.y() + 2.6));
    return image;
}

QImage BuiltInPictures::tab(QSize size, bool selected) const
{
    const ArtworkPalette &p = m_palette;
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const double radius = std::clamp(h * 0.22, 1.5, 7.0);

    // Tabs hang below the page: square at the top, rounded at the bottom.
    QPainterPath shape;
    const QRectF r(0.5, 0, w - 1, h - 0.5);
    shape.moveTo(r.topLeft());
    shape.lineTo(r.topRight());
    shape.lineTo(r.right(), r.bottom() - radius);
    shape.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    shape.lineTo(r.left() + radius, r.bottom());
    shape.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
    shape.closeSubpath();

    QLinearGradient fill(0, 0, 0, h);
    if (selected) {
        fill.setColorAt(0, p.paperBottom);
        fill.setColorAt(1, p.paperTop);
    } else {
        fill.setColorAt(0, p.tabTop);
        fill.setColorAt(1, p.tabBottom);
    }
    painter.setBrush(fill);
    painter.setPen(QPen(selected ? p.paperEdge : p.tabBottom.darker(118), 1));
    painter.drawPath(shape);
    if (selected) {
        // The accent mark of the open page.
        const double mark = std::clamp(h * 0.11, 1.5, 4.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.accent);
        painter.setClipPath(shape);
        painter.drawRect(QRectF(0, h - mark - 0.5, w, mark + 0.5));
    } else {
        painter.setPen(QPen(withAlpha(Qt::black, 0.10), 1));
        painter.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
    }
    return image;
}
