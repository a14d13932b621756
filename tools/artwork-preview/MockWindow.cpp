#include "tools/artwork-preview/MockWindow.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/artwork/SkinLoading.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

struct Layout
{
    int W = 0, H = 0, C = 0;
    bool wide = false;
    QRect notebook, scrollBar, tabStrip;
    double cw = 0, ch = 0;
    int pageLeft = 0, pageTitleTop = 0, pageWidth = 0, pageHeight = 0;
    int titleLineHeight = 0, descriptionLineHeight = 0, fieldAreaTop = 0, descriptionOffset = 0;
    int buttonWidth = 0, buttonHeight = 0, buttonGap = 0, firstTop = 0, plainLeft = 0, indentedLeft = 0;
    QRect arrowUp, arrowDown, logo, minimize, exit, save, menu;
    QRect left, right, top, down, topLeft, topRight, downLeft, downRight, leftZoom, rightZoom;

    int snapY(double y) const { return std::max(roundEven(roundEven(y / ch) * ch), roundEven(ch)); }
};

Layout layoutFor(const MockWindowOptions &o)
{
    Layout l;
    const int E = o.screen.width();
    l.W = o.zoomPercent * E / 100;
    l.H = o.screen.height() * o.zoomPercent / 100;
    l.wide = l.W >= 1271;
    l.C = l.wide ? 180 : 130;
    int tabHeight = 38, scrollHeight = 14;
    if (l.H < 451) {
        tabHeight = 26;
        scrollHeight = 16;
    } else if (l.H <= 750) {
        tabHeight = 31;
        scrollHeight = 16;
    }
    l.notebook = QRect(30, 30, l.W - l.C - 30, l.H - scrollHeight - tabHeight - 60);
    l.cw = (l.notebook.width() - 6) / 200.0;
    l.ch = (l.notebook.height() - 5) / 200.0;
    if (l.H < 451) {
        l.pageLeft = roundEven(l.cw) - 2;
        l.pageTitleTop = roundEven(l.ch) - 2;
        l.pageWidth = roundEven(199 * l.cw) - 4;
        l.pageHeight = l.snapY(l.notebook.height() - l.pageTitleTop) - 4;
    } else if (l.H <= 750) {
        l.pageLeft = roundEven(l.cw);
        l.pageTitleTop = roundEven(l.ch);
        l.pageWidth = roundEven(199 * l.cw);
        l.pageHeight = l.snapY(l.notebook.height() - l.pageTitleTop);
    } else {
        l.pageLeft = roundEven(2 * l.cw);
        l.pageTitleTop = roundEven(2 * l.ch);
        l.pageWidth = roundEven(197 * l.cw);
        l.pageHeight = l.snapY(l.notebook.height() - l.pageTitleTop);
    }
    l.titleLineHeight = roundEven(10 * l.ch);
    l.descriptionLineHeight = roundEven(9 * l.ch);
    l.descriptionOffset = roundEven(11 * l.ch);
    l.fieldAreaTop = l.snapY(l.pageTitleTop + l.titleLineHeight + 4 * l.ch);

    const int nbw = l.notebook.width();
    const int extra = l.W <= 1000 ? 6 : l.W <= 1400 ? 10 : l.W <= 1800 ? 20 : 30;
    l.buttonWidth = l.C - l.C / 3 + extra;
    l.plainLeft = l.C / 2 + 30 + nbw - l.buttonWidth / 2;
    l.indentedLeft = l.plainLeft - l.C / 11;
    if (l.W > 1800) {
        l.plainLeft += 10;
        l.indentedLeft += 10;
    } else if (l.W > 1400) {
        l.plainLeft += 5;
        l.indentedLeft += 6;
    } else if (l.W > 1000) {
        l.plainLeft += 5;
        l.indentedLeft += 4;
    }
    struct Band
    {
        int upTo, top, usable, gap;
    };
    const std::array<Band, 7> bands{{{400, -22, l.H - 35, 2},
                                     {450, 35, l.H - 70, 3},
                                     {550, 55, l.H - 100, 5},
                                     {600, 55, l.H - 120, 6},
                                     {800, 60, l.H - 120, 7},
                                     {1020, 125, l.H - 210, 8},
                                     {1 << 30, 135, l.H - 230, 12}}};
    const Band band = *std::find_if(bands.begin(), bands.end(), [&](const Band &b) { return l.H <= b.upTo; });
    l.firstTop = band.top;
    l.buttonHeight = band.usable / 25;
    l.buttonGap = 5 * l.buttonHeight / 19;
    const int arrowLeft = 30 + nbw + l.C / 2 - 15;
    l.arrowUp = QRect(arrowLeft, l.firstTop - band.gap - 25, 30, 25);
    const int lastBottom = l.firstTop + 19 * (l.buttonHeight + l.buttonGap) + l.buttonHeight;
    l.arrowDown = QRect(arrowLeft, lastBottom + band.gap, 30, 25);

    const int saveWidth = l.wide ? 100 : 88;
    const int saveLeft = l.plainLeft + (l.buttonWidth - saveWidth) / 2;
    if (l.H >= 751)
        l.save = QRect(saveLeft, l.arrowDown.bottom() + 1 + 4, saveWidth, 25);
    else
        l.save = QRect(saveLeft + 5, l.H - 30, saveWidth - 10, 20);

    l.logo = QRect(nbw + 60, 0, 100, 78);
    l.minimize = l.wide ? QRect(l.logo.left() + 110, 6, 19, 19) : QRect(l.logo.left() + 60, 2, 19, 19);
    l.exit = l.wide ? QRect(l.logo.left() + 129, 6, 19, 19) : QRect(l.logo.left() + 79, 2, 19, 19);
    l.menu = QRect(5, 5, 18, 11);

    int scrollTop = l.notebook.bottom() + 1;
    int tabTop = scrollTop + scrollHeight;
    int stripHeight = tabHeight;
    if (l.H < 750) {
        scrollTop -= 4;
        tabTop -= 8;
        stripHeight = 37;
    }
    l.scrollBar = QRect(30 + l.pageLeft, scrollTop, l.pageWidth, scrollHeight);
    l.tabStrip = QRect(30, tabTop, nbw - 30, stripHeight);

    l.left = QRect(0, (l.H - 1000) / 2, 30, 1000);
    l.right = QRect(nbw + 30, (l.H - 1000) / 2, 180, 1000);
    const int topLeftX = 30 + (nbw - 1600) / 2;
    l.top = QRect(topLeftX, 0, 1600, 30);
    l.down = QRect(topLeftX, l.H - 30, 1600, 30);
    l.topLeft = QRect(0, 0, 100, 100);
    l.downLeft = QRect(0, l.down.top() - 70, 100, 100);
    l.topRight = QRect(l.right.left() - 70, 0, 250, 100);
    l.downRight = QRect(l.right.left() - 70, l.down.top() - 70, 250, 100);
    l.leftZoom = QRect(0, l.down.top(), 30, 30);
    l.rightZoom = QRect(l.logo.left() + 120 + (l.wide ? 0 : 70), l.down.top(), 30, 30);
    return l;
}

QFont uiFont(int pixelSize, bool bold = false, bool serif = false)
{
    QFont font(serif ? u"DejaVu Serif"_s : u"DejaVu Sans"_s);
    font.setPixelSize(std::max(6, pixelSize));
    font.setBold(bold);
    return font;
}

void drawField(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, bool line)
{
    painter.setPen(QPen(QColor(0xd6, 0xcf, 0xc0), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setFont(font);
    painter.setPen(QColor(0x27, 0x2b, 0x33));
    const QRect inner = rect.adjusted(8, line ? 0 : 6, -8, -6);
    painter.drawText(inner, (line ? Qt::AlignVCenter : Qt::AlignTop) | Qt::AlignLeft | Qt::TextWordWrap,
                     text);
}

} // namespace

QImage renderMockWindow(const SkinPictures &source, const MockWindowOptions &options)
{
    const Layout l = layoutFor(options);
    SkinPictures pictures = source;
    ZoomButtonsAndInsertInImageList(pictures, {l.buttonWidth, l.buttonHeight});

    QImage image(l.W, l.H, QImage::Format_ARGB32_Premultiplied);
    const QColor windowColour = pictures.windowColour();
    image.fill(windowColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath windowShape;
    windowShape.addRoundedRect(QRectF(0, 0, l.W + 1, l.H + 1), 9, 9);
    painter.setClipPath(windowShape);

    auto put = [&](SkinPicture which, const QRect &rect) {
        painter.drawImage(rect.topLeft(), pictures.picture(which, rect.size()));
    };
    // Frame pictures lie under everything else.
    put(SkinPicture::Left, l.left);
    put(SkinPicture::Right, l.right);
    put(SkinPicture::Top, l.top);
    put(SkinPicture::Down, l.down);
    put(SkinPicture::TopLeft, l.topLeft);
    put(SkinPicture::DownLeft, l.downLeft);
    put(SkinPicture::TopRight, l.topRight);
    put(SkinPicture::DownRight, l.downRight);
    put(SkinPicture::LeftZoomCorner, l.leftZoom);
    put(SkinPicture::RightZoomCorner, l.rightZoom);
    if (l.arrowUp.top() > 79)
        put(SkinPicture::Logo, l.logo);
    put(SkinPicture::MinimizeIcon, l.minimize);
    put(SkinPicture::ExitIcon, l.exit);
    put(SkinPicture::Menu, l.menu);

    // The frame's search box beside the top-left corner.
    const QRect search(100, 4, 150, 22);
    painter.setPen(QPen(QColor(0x1a, 0x1f, 0x27), 1));
    painter.setBrush(QColor(0xf7, 0xf5, 0xf0));
    painter.drawRoundedRect(QRectF(search).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.setFont(uiFont(11));
    painter.setPen(QColor(0x8a, 0x86, 0x7d));
    painter.drawText(search.adjusted(9, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, u"Search"_s);

    // The notebook page.
    const QRect nb = l.notebook;
    painter.drawImage(nb.topLeft(), pictures.picture(SkinPicture::Background, nb.size()));
    painter.save();
    painter.translate(nb.topLeft());
    const int titleSize = std::max(8, roundEven(l.titleLineHeight * 0.55));
    drawField(painter, QRect(l.pageLeft, l.pageTitleTop, l.pageWidth, l.titleLineHeight),
              u"Garden plans for the spring"_s, uiFont(titleSize, true), true);
    const int gap = roundEven(4 * l.cw);
    const int columnWidth = (l.pageWidth - gap) / 2;
    const int descSize = std::max(7, roundEven(l.descriptionLineHeight * 0.45));
    const int textSize = std::max(8, roundEven(l.descriptionLineHeight * 0.42));
    const std::array<QString, 2> descriptions{u"Seeds to order"_s, u"Weekend tasks"_s};
    const std::array<QString, 2> texts{
        u"Tomatoes: two early kinds and one for sauce.\nRunner beans, sweet peas along the fence.\n"
        "Basil, parsley and chives for the kitchen window.\n\nAsk at the market about seed potatoes."_s,
        u"Saturday: clear the raised beds and spread compost.\nSunday: fix the gate, sharpen the shears.\n\n"
        "Call about the rain barrel before the 15th."_s};
    const int fieldBottom = l.pageTitleTop + l.pageHeight - roundEven(2 * l.ch);
    for (int i = 0; i < 2; ++i) {
        const int x = l.pageLeft + i * (columnWidth + gap);
        drawField(painter, QRect(x, l.fieldAreaTop, columnWidth, l.descriptionLineHeight), descriptions[i],
                  uiFont(descSize, true), true);
        const int textTop = l.fieldAreaTop + l.descriptionLineHeight + l.descriptionOffset / 3;
        drawField(painter, QRect(x, textTop, columnWidth, fieldBottom - textTop), texts[i], uiFont(textSize),
                  false);
    }
    painter.restore();

    // Scroll bar and tab strip in the well below the page.
    painter.setPen(Qt::NoPen);
    const bool darkWindow = windowColour.lightness() < 128;
    painter.setBrush(darkWindow ? windowColour.darker(125) : windowColour.darker(110));
    painter.drawRoundedRect(QRectF(l.scrollBar).adjusted(0, 3, 0, -3), 4, 4);
    painter.setBrush(darkWindow ? windowColour.lighter(190) : windowColour.darker(135));
    painter.drawRoundedRect(QRectF(l.scrollBar.left() + l.pageWidth * 0.25, l.scrollBar.top() + 3,
                                   l.pageWidth / 6.0, l.scrollBar.height() - 6),
                            4, 4);
    const std::array<QString, 6> tabNames{u"Overview"_s, u"Seeds"_s,  u"Tasks"_s,
                                          u"Tools"_s,    u"Budget"_s, u"-"_s};
    const QFont tabFont = uiFont(l.H >= 751 ? 13 : l.H >= 451 ? 11 : 9);
    painter.setFont(tabFont);
    const QFontMetrics metrics(tabFont);
    int x = l.tabStrip.left() + 36;
    const int tabTop = l.tabStrip.top() + 1;
    const int tabHeight = l.H >= 751 ? 28 : l.H >= 451 ? 24 : 20;
    for (std::size_t i = 0; i < tabNames.size(); ++i) {
        const bool selected = i == 1;
        const int width = metrics.horizontalAdvance(tabNames[i]) + (l.H >= 451 ? 37 : 24);
        const QRect tabRect(x, tabTop, width, tabHeight);
        put(selected ? SkinPicture::TabSelected : SkinPicture::Tab, tabRect);
        painter.setPen(QColor(0x23, 0x27, 0x2e));
        painter.drawText(tabRect.adjusted(0, 0, 0, -2), Qt::AlignCenter, tabNames[i]);
        x += width + 2;
    }
    // New-page and delete-page pictures beside the tabs.
    const BuiltInPictures windowPictures(ArtworkPalette::matching(windowColour));
    const int pictureTop = l.tabStrip.top() + (l.H < 750 ? -1 : 0);
    painter.drawImage(QPoint(l.tabStrip.left(), pictureTop),
                      windowPictures.render(WindowPicture::NewTab, {34, 38}));
    painter.drawImage(QPoint(nb.width() - 4, pictureTop),
                      windowPictures.render(WindowPicture::DeleteTab, {34, 38}));
    // The tool bars' show handle at the big tool bar's right.
    painter.drawImage(QPoint(30 + nb.width() - 12, 30),
                      windowPictures.render(WindowPicture::MenuOpen, {12, 72}));

    // Category buttons of a column in mixed colours; button 2 is selected.
    const std::array<std::pair<QString, int>, 20> categories{
        {{u"Inbox"_s, 0},  {u"Garden"_s, 2},   {u"Work"_s, 3},     {u"Recipes"_s, 5},  {u"Travel"_s, 8},
         {u"Books"_s, 7},  {u"Health"_s, 1},   {u"Music"_s, 4},    {u"Car"_s, 6},      {u"Ideas"_s, 0},
         {u"Family"_s, 1}, {u"Finance"_s, 6},  {u"Projects"_s, 3}, {u"Contacts"_s, 0}, {u"Birthdays"_s, 4},
         {u"Home"_s, 5},   {u"Learning"_s, 2}, {u"Archive"_s, 7},  {u""_s, 0},         {u""_s, 0}}};
    const QFont captionFont = uiFont(std::max(8, roundEven(l.buttonHeight * 0.5)), false, true);
    painter.setFont(captionFont);
    for (int n = 0; n < 20; ++n) {
        const int top = l.firstTop + n * (l.buttonHeight + l.buttonGap);
        const int left = n == 1 ? l.indentedLeft : l.plainLeft;
        const QRect rect(left, top, l.buttonWidth, l.buttonHeight);
        const int index = categoryButtonImageIndex(categories[static_cast<std::size_t>(n)].second);
        painter.drawImage(rect.topLeft(), pictures.categoryButtonImages.value(index));
        painter.setPen(QColor(0x1f, 0x23, 0x29));
        painter.drawText(rect.adjusted(6, 0, -6, -1), Qt::AlignCenter,
                         QFontMetrics(captionFont)
                             .elidedText(categories[static_cast<std::size_t>(n)].first, Qt::ElideRight,
                                         rect.width() - 12));
    }
    put(SkinPicture::ArrowUp, l.arrowUp);
    put(SkinPicture::ArrowDown, l.arrowDown);

    // The saving indicator on strip picture 2.
    painter.drawImage(l.save.topLeft(), applyBitmapToButton(pictures, saveButtonPicture, l.save.size()));
    painter.setFont(uiFont(l.save.height() <= 20 ? 9 : 12, true));
    painter.setPen(QColor(0x22, 0x1a, 0x08));
    painter.drawText(l.save, Qt::AlignCenter, u"Save"_s);
    return image;
}
