#pragma once
// The user's settings of the organizer (User.xml), one record for the run.

#include "organizer/storage/Column.h"

#include <QString>

#include <cstdint>

enum TUserShowInstance : std::uint8_t { TASKBAR = 0, TRAYSYMBOL = 1 };
enum TUserClickedOnSymbol : std::uint8_t { SYMBOLEXIT = 0, SYMBOLMINIMIZE = 1, SYMBOLMENU = 2 };
enum TUserSearchWindowPosition : std::uint8_t { TOPRIGHT = 0, TOPLEFT = 1 };

enum TUserInternalLoadSaveState : std::uint8_t {
    USER_LOADSAVEOKAY = 0,
    USER_ERRORLOCKED = 1,    // the file exists but could not be read or written
    USER_ERRORNOTEXISTS = 2, // the file does not exist (a first start)
    USER_ERRORINDEX = 3,     // an anchor line is missing or a value could not be read
};

struct TUser
{
    std::uint8_t userZoomWindowPercent = 90; // 50..100
    bool userWordWrap = true;
    QString userSkinFolder;                 // the default is the program folder + "Skins"
    std::int32_t userFormPositionLeft = 20; // -2000..10000
    std::int32_t userFormPositionTop = 20;  // -2000..10000
    bool userWindowStayOnTop = false;
    TUserShowInstance userShowInstance = TASKBAR;
    bool userStartOneInstance = true;
    bool userClosingWithESC = false;
    TUserClickedOnSymbol userClickedOnSymbol = SYMBOLMENU;
    std::uint8_t userHotkey = 12; // 0..69
    TUserSearchWindowPosition userSearchWindowPosition = TOPRIGHT;
    bool userCategoriesAutoHide = false;
    bool userMenuBarVisible = true;
    QString userFontMain = QStringLiteral("Times New Roman");
    std::uint8_t userFontSizeTextFields = 0;      // 0..26, 0 = standard
    std::uint8_t userFontSizeDecriptions = 0;     // 0..26
    std::uint8_t userFontSizeCategoryButtons = 0; // 0..26
    std::uint8_t userFontSizePageTabs = 0;        // 0..26
    std::uint8_t userSelectedColumn = 1;          // 1..3
    TColumnPosition userColumn1;
    TColumnPosition userColumn2;
    TColumnPosition userColumn3;
    TUserInternalLoadSaveState userInternalLoadSaveState = USER_LOADSAVEOKAY;

    // userColumn1..3 by number.
    TColumnPosition &userColumn(int columnNumber);
    const TColumnPosition &userColumn(int columnNumber) const;

    friend bool operator==(const TUser &, const TUser &) = default;
};

// Fills the record with the defaults; `programFolder` ends with a slash.
void setDefaultUserData(const QString &programFolder, TUser &user);
