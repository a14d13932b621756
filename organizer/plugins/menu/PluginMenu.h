#pragma once
// The ten launcher entries of the tray menu. Each opening of the menu reads
// Plugins.xml again (so the configuration dialog's changes show at once),
// fills empty slots with the defaults, and shows the slots that name
// something that can be launched. The timer's entry becomes a submenu of
// minutes while its slot names a timer.

#include "organizer/plugins/PluginDefaults.h"
#include "organizer/plugins/menu/PluginStarter.h"

#include <QObject>

#include <array>
#include <optional>

class PluginsStore;
class QAction;
class QMenu;

class PluginMenu : public QObject
{
    Q_OBJECT
public:
    // Inserts the entries into `menu` before `before` (at the end if null).
    PluginMenu(QMenu *menu, QAction *before, PluginsStore &store, PluginEnvironment environment,
               PluginStarter &starter = PluginStarter::desktop(), QObject *parent = nullptr);

    // The first reading of the list, once the window has started: a damaged
    // or locked file ends the program there; later readings only report.
    void loadAtStart();

    // pmnSymbolMenuOnPopup's part for the plug-ins: re-reads and checks the
    // list, then renews the entries.
    void refresh();

    // Makes the next refresh renew every entry's icon (after the settings dialog).
    void markStale();

    // mnuPluginClick: launches slot 1..10; `minutes` for a minute item of the timer.
    void mnuPluginClick(int slot, std::optional<int> minutes = std::nullopt);

    QAction *entry(int slot) const { return m_entries.at(std::size_t(slot - 1)); }
    QMenu *timerMenu() const { return m_timerMenu; }

    // The minute items of the timer's submenu.
    static const std::array<int, 7> &timerMinutes();

    // Whether a slot's path names something a click can launch: an existing
    // file or folder, or an address ("@", "HTTP", "NEWS:", "WWW", "\\", "//",
    // "FTP"). A cleared slot (" - ") never shows.
    static bool canLaunch(const QString &path, const PluginEnvironment &environment);

private:
    void updateEntries();
    void updateTimerEntry(bool visible);

    PluginsStore &m_store;
    PluginEnvironment m_environment;
    PluginStarter &m_starter;
    std::array<QAction *, 10> m_entries{};
    QMenu *m_timerMenu = nullptr;
    bool m_iconsShown = false;
};
