#pragma once
// The rules of the window's menus, hints and help, free of widgets so they
// can be checked on their own.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace chrome {

// The eleven zoom items carry tags 0..10 for 50 % .. 100 %.
constexpr int kZoomItems = 11;
inline int zoomPercentOfTag(int tag)
{
    return 50 + 5 * tag;
}
// makeZoomMenues: small screens cannot hold the smaller zooms' pages readably.
bool zoomItemEnabled(int percent, int screenWidth);

// pmnMainMenuOnPopup.
struct MainMenuState
{
    // "&Find", "&Show Menu", "H&ide Menu", "&Configuration..", "&Printpreview..",
    // "&Backup..", "&Zoom" and "E&xit": off while a freeform layout is edited.
    bool commandsEnabled = true;
    bool findNextEnabled = false;
    bool showMenuVisible = false;
    bool hideMenuVisible = false;
};
MainMenuState mainMenuState(bool freeformModeOn, bool searchBoxHasText, bool bigToolBarShown);

// pmnSymbolMenuOnPopup.
struct TrayMenuState
{
    bool restoreVisible = false;
    bool stayOnTopVisible = false;
    bool configurePluginsVisible = false;
    bool skinVisible = false;
    bool minimizeVisible = false;
    bool exitEnabled = true;
    bool configurePluginsEnabled = true;
    bool skinEnabled = true;
};
TrayMenuState trayMenuState(bool windowAway, bool freeformModeOn, bool maximizeModeOn);

// The hint of category button `tag` (1..20) in column 1..3: its number over
// all columns, its file and when that file was last written (left out when
// unknown).
QString categoryButtonHint(int tag, int column, const QString &programFolder,
                           const std::optional<QDateTime> &lastModified);

// mnuOnlineHelpClick: the manuals looked for in the program folder, in order.
const QStringList &manualFileNames();
// The first manual that exists, or none (then the online manual is opened).
std::optional<QString> firstManual(const QString &programFolder,
                                   const std::function<bool(const QString &path)> &exists);

} // namespace chrome
