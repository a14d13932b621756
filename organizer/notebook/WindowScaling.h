#pragma once
// The main window has no fixed size: everything is derived once at start-up
// from the screen size and the user's zoom. These are pure functions so the
// whole table can be checked for many screens without a window; the window
// only applies the rectangles with absolute geometry.

#include "organizer/notebook/PageMetrics.h"

#include <QList>
#include <QPoint>
#include <QRect>

namespace WindowScaling {

// The window is sized against a single monitor's width when the screen is a
// multiple of a common monitor width (a spanned desktop).
int effectiveScreenWidth(int screenWidth);

struct Input
{
    int screenWidth = 1600;
    int screenHeight = 1000;
    int zoomPercent = 90;
    bool bigToolBarVisible = false;
};

constexpr int kBigToolBarHeight = 44;
constexpr int kSmallToolBarHeight = 28;

struct TabStripLayout
{
    QRect rect;
    int fontSize = 11;
    int startMargin = 29;
    // Left and right tab margins; 0 keeps the design values.
    int leftMargin = 0;
    int rightMargin = 0;
};

struct CalendarLayout
{
    QRect panel; // only the size is set here; the panel is placed by the calendar
    QRect previousMonthButton;
    QRect monthButton;
    QRect nextMonthButton;
    QRect grid;
};

struct Layout
{
    int effectiveScreenWidth = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    double rx = 1.0;
    double ry = 1.0;
    double scaleFactor = 1.0;

    int standardTextSize = 10;
    int standardTitleSize = 18;
    int standardDescriptionSize = 16;

    bool wideLayout = false;
    int categoryColumnWidth = 180;

    QRect notebook;
    PageMetrics page;
    QRect page1Title; // in notebook coordinates
    QRect scrollBar;
    TabStripLayout tabStrip;
    QRect newTabPanel;
    QRect deleteTabPanel;
    QRect tabPanelImage; // the images of both panels (and their disabled twins), inside the panel

    int categoryButtonWidth = 0;
    int categoryButtonHeight = 0;
    int categoryButtonPlainLeft = 0;
    int categoryButtonIndentedLeft = 0;
    QList<int> categoryButtonTops; // Site1 … Site20
    QRect arrowUp;
    QRect arrowDown;
    QRect saveButton;

    QRect logo;
    bool logoVisible = true;
    QRect minimizeIcon;
    QRect exitIcon;

    QRect frameLeft, frameRight, frameTop, frameDown;
    QRect cornerTopLeft, cornerDownLeft, cornerTopRight, cornerDownRight;
    QRect lettering;
    QRect zoomCornerLeft, zoomCornerRight;

    CalendarLayout calendar;

    QRect bigToolBar, smallToolBar, menuTogglePanel, menuToggleImage;
    QRect mainMenuImage, mainMenuPanel;

    // The window is clipped to a rounded rectangle with these corner sizes.
    QRect windowMaskRect;
    int windowMaskCornerSize = 9;

    // A control placed directly on the window keeps its design font size scaled.
    int scaledFontSize(int designSize) const;
    // Fonts of the calendar follow the horizontal zoom only.
    int calendarGridFontSize(int designSize) const;
    int calendarButtonFontSize(int designSize) const;
    QRect categoryButtonRect(int number, bool indented) const;
};

Layout compute(const Input &input);

// Notebook geometry after the tool bars were shown or hidden: tabStripHeight is
// the strip's current height.
QRect refitNotebook(int windowWidth, int windowHeight, int categoryColumnWidth, int tabStripHeight,
                    bool bigToolBarVisible);

// A stored window position that would leave the window off the desktop goes
// back to the monitor's corner (20 pixels in unless the zoom is 100 %).
struct KeptPosition
{
    QPoint position;
    bool leftMoved = false;
    bool topMoved = false;
};
KeptPosition keepOnDesktop(const QRect &window, const QRect &desktop, const QRect &monitor, int zoomPercent);

} // namespace WindowScaling
