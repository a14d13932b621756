#include "organizer/plugins/menu/PluginMenu.h"

#include "organizer/diagnostics/Trace.h"
#include "organizer/plugins/LaunchDecision.h"
#include "organizer/storage/PluginsStore.h"

#include <QAction>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int timerSlot = 3;
constexpr int todoSlot = 4;

QString entryName(int slot)
{
    switch (slot) {
    case 1:
        return u"mnuPluginSumwheel"_s;
    case 3:
        return u"mnuPluginOvenchime"_s;
    case 4:
        return u"mnuPluginChorepad"_s;
    case 5:
        return u"mnuPluginGlassnook"_s;
    default:
        return u"mnuPlugin"_s + QString::number(slot);
    }
}

QString absolutePath(const QString &path, const PluginEnvironment &environment)
{
    return QDir::isAbsolutePath(path) ? path : QDir(environment.programFolder).filePath(path);
}

QIcon iconFor(const QString &path, const PluginEnvironment &environment)
{
    const QString absolute = absolutePath(path, environment);
    if (environment.exists(absolute))
        return QFileIconProvider().icon(QFileInfo(absolute));
    if (path.contains(u'@'))
        return QIcon::fromTheme(u"mail-message-new"_s);
    return QIcon::fromTheme(u"internet-web-browser"_s);
}

} // namespace

const std::array<int, 7> &PluginMenu::timerMinutes()
{
    static const std::array<int, 7> minutes = {5, 8, 12, 15, 20, 30, 60};
    return minutes;
}

bool PluginMenu::canLaunch(const QString &path, const PluginEnvironment &environment)
{
    if (path.trimmed().isEmpty() || path == clearedPluginPath)
        return false;
    if (environment.exists(absolutePath(path, environment)))
        return true;
    const QString upper = path.toUpper();
    for (const QString &mark : {u"@"_s, u"HTTP"_s, u"NEWS:"_s, u"WWW"_s, u"\\\\"_s, u"//"_s, u"FTP"_s}) {
        if (upper.contains(mark))
            return true;
    }
    return false;
}

PluginMenu::PluginMenu(QMenu *menu, QAction *before, PluginsStore &store, PluginEnvironment environment,
                       PluginStarter &starter, QObject *parent)
    : QObject(parent), m_store(store), m_environment(std::move(environment)), m_starter(starter)
{
    for (int slot = 1; slot <= numberOfPlugins; ++slot) {
        auto *action = new QAction(this);
        action->setObjectName(entryName(slot));
        action->setData(slot);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, action, slot] {
            // The timer's entry opens its minutes instead while it is a submenu.
            if (!action->menu())
                mnuPluginClick(slot);
        });
        menu->insertAction(before, action);
        m_entries.at(std::size_t(slot - 1)) = action;
    }
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    menu->insertAction(before, separator);

    m_timerMenu = new QMenu(menu);
    m_timerMenu->setObjectName(u"mnuPluginOvenchimeMinutes"_s);
    for (const int minutes : timerMinutes()) {
        QAction *item = m_timerMenu->addAction(QString::number(minutes));
        item->setObjectName(u"mnuOvenchime"_s + QString::number(minutes));
        item->setData(timerSlot);
        connect(item, &QAction::triggered, this, [this, minutes] { mnuPluginClick(timerSlot, minutes); });
    }
}

void PluginMenu::loadAtStart()
{
    const TPluginsInternalLoadSaveState state = m_store.loadPlugins();
    if (state == PLUGINS_LOADSAVEOKAY || state == PLUGINS_ERRORNOTEXISTS)
        plugins::checkAndSavePlugins(m_store, m_environment);
}

void PluginMenu::refresh()
{
    const TraceScope trace(u"pmnSymbolMenuOnPopup plugins"_s);
    const TPluginsInternalLoadSaveState state = m_store.loadPlugins();
    // After an unreadable file the list in memory stays and nothing is saved.
    if (state == PLUGINS_LOADSAVEOKAY || state == PLUGINS_ERRORNOTEXISTS)
        plugins::checkAndSavePlugins(m_store, m_environment);
    updateEntries();
}

void PluginMenu::markStale()
{
    m_store.pluginMenuStale = true;
}

void PluginMenu::updateEntries()
{
    const bool renewIcons = !m_iconsShown || m_store.pluginMenuStale;
    for (int slot = 1; slot <= numberOfPlugins; ++slot) {
        const TPlugin &plugin = m_store.list().slot(slot);
        QAction *action = entry(slot);
        const bool visible = canLaunch(plugin.pluginPath, m_environment);
        action->setVisible(visible);
        if (slot == timerSlot)
            updateTimerEntry(visible);
        if (!visible)
            continue;
        action->setText(plugin.pluginName);
        const bool timerSubmenu = action->menu() != nullptr;
        if (slot == timerSlot && !timerSubmenu)
            action->setIcon({});
        else if (renewIcons || slot == timerSlot || slot == todoSlot)
            action->setIcon(iconFor(plugin.pluginPath, m_environment));
    }
    m_iconsShown = true;
    m_store.pluginMenuStale = false;
}

void PluginMenu::updateTimerEntry(bool visible)
{
    QAction *action = entry(timerSlot);
    const bool namesTimer = m_store.list().slot(timerSlot).pluginPath.toUpper().contains(u"TIMER"_s);
    if (visible && !namesTimer)
        action->setMenu(nullptr);
    else if (!action->menu())
        action->setMenu(m_timerMenu);
}

void PluginMenu::mnuPluginClick(int slot, std::optional<int> minutes)
{
    const TraceScope trace(u"mnuPluginClick"_s);
    const LaunchDecision decision =
        plugins::decideLaunch(m_store.list().slot(slot), slot, minutes, m_environment.programFolder);
    switch (decision.kind) {
    case LaunchDecision::StartProgram:
        m_starter.startProgram(decision.program, decision.arguments);
        break;
    case LaunchDecision::OpenLocal:
    case LaunchDecision::OpenMail:
    case LaunchDecision::OpenWeb:
        m_starter.openUrl(decision.url);
        break;
    case LaunchDecision::Nothing:
    case LaunchDecision::NotFound:
        // Launch failures are not reported; the entry is shown only for
        // something that looked launchable when the menu opened.
        break;
    }
}
