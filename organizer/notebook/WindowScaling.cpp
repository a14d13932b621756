#include "organizer/notebook/WindowScaling.h"

#include <algorithm>

namespace WindowScaling {

int effectiveScreenWidth(int screenWidth)
{
    if (screenWidth <= 1600)
        return screenWidth;
    switch (screenWidth) {
    case 2560:
    case 3840:
    case 5120:
        return 1280;
    case 2048:
    case 3072:
    case 4096:
        return 1024;
    case 2304:
    case 3456:
    case 4608:
        return 1152;
    case 2720:
    case 4080:
    case 5440:
        return 1360;
    default:
        return screenWidth;
    }
}

int Layout::scaledFontSize(int designSize) const
{
    return std::max(5, roundHalfEven(designSize * scaleFactor));
}

int Layout::calendarGridFontSize(int designSize) const
{
    return roundHalfEven(designSize * rx);
}

int Layout::calendarButtonFontSize(int designSize) const
{
    return roundHalfEven(designSize * rx) + 2;
}

QRect Layout::categoryButtonRect(int number, bool indented) const
{
    if (number < 1 || number > categoryButtonTops.size())
        return {};
    return {indented ? categoryButtonIndentedLeft : categoryButtonPlainLeft,
            categoryButtonTops.at(number - 1), categoryButtonWidth, categoryButtonHeight};
}

namespace {

struct ButtonRows
{
    int firstTop;
    int usable;
    int arrowGap;
};

ButtonRows buttonRowsFor(int h)
{
    if (h <= 400)
        return {-22, h - 35, 2};
    if (h <= 450)
        return {35, h - 70, 3};
    if (h <= 550)
        return {55, h - 100, 5};
    if (h <= 600)
        return {55, h - 120, 6};
    if (h <= 800)
        return {60, h - 120, 7};
    if (h <= 1020)
        return {125, h - 210, 8};
    return {135, h - 230, 12};
}

void placeCategoryButtons(Layout &l)
{
    const int w = l.windowWidth;
    const int h = l.windowHeight;
    const int c = l.categoryColumnWidth;
    int extra = 30;
    if (w <= 1000)
        extra = 6;
    else if (w <= 1400)
        extra = 10;
    else if (w <= 1800)
        extra = 20;
    l.categoryButtonWidth = c - c / 3 + extra;
    int plain = c / 2 + l.notebook.left() + l.notebook.width() - l.categoryButtonWidth / 2;
    int indented = plain - c / 11;
    if (w > 1800) {
        plain += 10;
        indented += 10;
    } else if (w > 1400) {
        plain += 5;
        indented += 6;
    } else if (w > 1000) {
        plain += 5;
        indented += 4;
    }
    l.categoryButtonPlainLeft = plain;
    l.categoryButtonIndentedLeft = indented;

    const ButtonRows rows = buttonRowsFor(h);
    const int buttonHeight = rows.usable / 25;
    const int gap = 5 * buttonHeight / 19;
    l.categoryButtonHeight = buttonHeight;
    l.categoryButtonTops.clear();
    for (int n = 1; n <= 20; ++n)
        l.categoryButtonTops.append(rows.firstTop + (n - 1) * (buttonHeight + gap));

    const int arrowLeft = l.notebook.left() + l.notebook.width() + c / 2 - 15;
    l.arrowUp = QRect(arrowLeft, l.categoryButtonTops.first() - rows.arrowGap - 25, 30, 25);
    l.arrowDown = QRect(arrowLeft, l.categoryButtonTops.last() + buttonHeight + rows.arrowGap, 30, 25);

    // The save button sits centred under the buttons; small windows tuck it
    // into the bottom edge and make it a little narrower.
    int saveWidth = l.wideLayout ? 100 : 88;
    int saveLeft = plain + (l.categoryButtonWidth - saveWidth) / 2;
    int saveTop = 0;
    int saveHeight = 25;
    if (h <= 400) {
        saveHeight = 15;
        saveTop = h - 17;
        saveWidth -= 30;
        saveLeft += 15;
    } else if (h <= 500) {
        saveHeight = 18;
        saveTop = h - 20;
        saveWidth -= 20;
        saveLeft += 10;
    } else if (h <= 750) {
        saveHeight = 20;
        saveTop = h - 30;
        saveWidth -= 10;
        saveLeft += 5;
    } else {
        saveTop = l.arrowDown.bottom() + 1 + 4;
    }
    l.saveButton = QRect(saveLeft, saveTop, saveWidth, saveHeight);
}

void placeTabStrip(Layout &l)
{
    const int h = l.windowHeight;
    const QRect &nb = l.notebook;
    const int scrollHeight = h <= 750 ? 16 : 14;
    int tabHeight = 38;
    if (h < 451)
        tabHeight = 26;
    else if (h <= 750)
        tabHeight = 31;

    l.scrollBar = QRect(nb.left() + l.page.pageLeft, nb.top() + nb.height(), l.page.pageWidth, scrollHeight);
    int tabTop = l.scrollBar.top() + l.scrollBar.height();
    if (h < 750) {
        // The scroll bar moves up and the strip follows it, a little taller.
        l.scrollBar.translate(0, -4);
        tabTop -= 4;
        tabHeight = 37;
    }
    TabStripLayout &tabs = l.tabStrip;
    if (h < 451) {
        tabs.fontSize = 7;
        tabs.startMargin = 26;
        tabs.leftMargin = 25;
        tabs.rightMargin = 22;
    } else if (h <= 750) {
        tabs.fontSize = 9;
        tabs.startMargin = 27;
        tabs.leftMargin = 25;
        tabs.rightMargin = 22;
    } else {
        tabs.fontSize = 11;
        tabs.startMargin = 29;
    }
    tabs.rect = QRect(30, tabTop, nb.width() - 30, tabHeight);
    l.newTabPanel = QRect(tabs.rect.left(), tabTop, 34, tabHeight);
    l.deleteTabPanel = QRect(nb.width() - 4, tabTop, 34, tabHeight);
    l.tabPanelImage = QRect(0, h < 750 ? -1 : 0, 34, 38);
}

void placeFrame(Layout &l)
{
    const int h = l.windowHeight;
    const int nbWidth = l.notebook.width();
    l.logo = QRect(nbWidth + 60, 0, 100, 78);
    // The logo needs the room above the column arrow.
    l.logoVisible = l.arrowUp.top() > 79;
    const int logoLeft = l.logo.left();
    if (l.wideLayout) {
        l.minimizeIcon = QRect(logoLeft + 110, 6, 19, 19);
        l.exitIcon = QRect(logoLeft + 129, 6, 19, 19);
    } else {
        l.minimizeIcon = QRect(logoLeft + 60, 2, 19, 19);
        l.exitIcon = QRect(logoLeft + 79, 2, 19, 19);
    }

    const int verticalCentre = (h - 1000) / 2;
    l.frameLeft = QRect(0, verticalCentre, 30, 1000);
    l.frameRight = QRect(nbWidth + 30, verticalCentre, 180, 1000);
    const int horizontalCentre = (nbWidth + 30 - 1600) / 2;
    l.frameTop = QRect(horizontalCentre, 0, 1600, 30);
    const int downTop = l.tabStrip.rect.top() + l.tabStrip.rect.height();
    l.frameDown = QRect(horizontalCentre, downTop, 1600, 30);
    l.cornerTopLeft = QRect(0, 0, 100, 100);
    l.cornerDownLeft = QRect(0, downTop - 70, 100, 100);
    l.cornerTopRight = QRect(l.frameRight.left() - 70, 0, 250, 100);
    l.cornerDownRight = QRect(l.frameRight.left() - 70, downTop - 70, 250, 100);
    l.lettering = QRect(l.cornerDownRight.left() - 35, downTop, 150, 30);
    l.zoomCornerLeft = QRect(0, downTop, 30, 30);
    l.zoomCornerRight = QRect(logoLeft + (l.wideLayout ? 120 : 70), downTop, 30, 30);
}

void placeCalendar(Layout &l)
{
    CalendarLayout &cal = l.calendar;
    const int width = roundHalfEven(205 * l.rx);
    const int height = roundHalfEven(207 * l.ry);
    cal.panel = QRect(0, 0, width, height);
    const int buttonWidth = width / 7;
    const int buttonHeight = height / 9;
    const int middleWidth = width - 2 * buttonWidth - 6 - 8;
    cal.previousMonthButton = QRect(3, 3, buttonWidth, buttonHeight);
    cal.monthButton = QRect(3 + buttonWidth + 3, 3, middleWidth, buttonHeight);
    cal.nextMonthButton = QRect(cal.monthButton.left() + middleWidth + 3, 3, buttonWidth, buttonHeight);
    const int gridTop = buttonHeight + 6;
    cal.grid = QRect(1, gridTop, width - 3, height - 1 - gridTop);
}

} // namespace

Layout compute(const Input &input)
{
    Layout l;
    const int screenWidth = input.screenWidth;
    const int screenHeight = input.screenHeight;
    const int zoom = input.zoomPercent;
    l.effectiveScreenWidth = effectiveScreenWidth(screenWidth);
    l.windowWidth = zoom * l.effectiveScreenWidth / 100;
    l.windowHeight = screenHeight * zoom / 100;
    const int w = l.windowWidth;
    const int h = l.windowHeight;
    l.rx = l.effectiveScreenWidth > 0 ? double(w) / l.effectiveScreenWidth : 1.0;
    l.ry = screenHeight > 0 ? double(h) / screenHeight : 1.0;
    l.scaleFactor = (w / 1280.0 + h / 1024.0) / 2.0;

    l.standardTextSize = std::clamp(roundHalfEven(10 * l.scaleFactor) + 1, 5, 11);
    l.standardTitleSize = std::max(5, roundHalfEven(18 * l.scaleFactor));
    l.standardDescriptionSize = std::max(5, roundHalfEven(16 * l.scaleFactor));

    l.wideLayout = w >= 1271;
    l.categoryColumnWidth = l.wideLayout ? 180 : 130;

    int scrollHeight = 14;
    int tabHeight = 38;
    if (h < 451) {
        tabHeight = 26;
        scrollHeight = 16;
    } else if (h <= 750) {
        tabHeight = 31;
        scrollHeight = 16;
    }
    const int toolBars = input.bigToolBarVisible ? kBigToolBarHeight + kSmallToolBarHeight : 0;
    l.notebook = QRect(30, 30 + toolBars, w - l.categoryColumnWidth - 30,
                       h - scrollHeight - tabHeight - 60 - toolBars);
    l.page = PageMetrics::forNotebook(l.notebook.width(), l.notebook.height(), h);
    l.page1Title = l.page.titleLineRect();

    placeTabStrip(l);
    placeCategoryButtons(l);
    placeFrame(l);
    placeCalendar(l);

    const int nbWidth = l.notebook.width();
    l.bigToolBar = QRect(30, 30, nbWidth - 12, kBigToolBarHeight);
    l.smallToolBar = QRect(30, 30 + kBigToolBarHeight, nbWidth - 12, kSmallToolBarHeight);
    l.menuTogglePanel = QRect(l.bigToolBar.left() + l.bigToolBar.width(), 30, 12, 72);
    l.menuToggleImage = QRect(0, 0, 12, 72);
    l.mainMenuImage = QRect(0, 0, 18, 11);
    l.mainMenuPanel = QRect(5, 5, 18, 11);
    l.windowMaskRect = QRect(0, 0, w + 1, h + 1);
    return l;
}

QRect refitNotebook(int windowWidth, int windowHeight, int categoryColumnWidth, int tabStripHeight,
                    bool bigToolBarVisible)
{
    const int toolBars = bigToolBarVisible ? kBigToolBarHeight + kSmallToolBarHeight : 0;
    return QRect(30, 30 + toolBars, windowWidth - categoryColumnWidth - 30,
                 windowHeight - tabStripHeight - 74 - toolBars);
}

KeptPosition keepOnDesktop(const QRect &window, const QRect &desktop, const QRect &monitor, int zoomPercent)
{
    const int inset = zoomPercent == 100 ? 0 : 20;
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();
    KeptPosition kept;
    kept.position = window.topLeft();
    if (window.x() > desktopRight - 40 || window.x() + window.width() < desktop.x() + 10) {
        kept.position.setX(monitor.x() + inset);
        kept.leftMoved = true;
    }
    if (window.y() > desktopBottom - 40 || window.y() + window.height() < desktop.y() + 10) {
        kept.position.setY(monitor.y() + inset);
        kept.topMoved = true;
    }
    return kept;
}

} // namespace WindowScaling
