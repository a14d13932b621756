#include "organizer/window/CompanionCommands.h"

#include "organizer/diagnostics/Trace.h"
#include "organizer/plugins/menu/PluginMenu.h"
#include "organizer/window/FirstStartFiles.h"
#include "organizer/window/WindowContext.h"

#include "QuirewellVersion.h"

#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace {
// The dialog is open: the reminder timer holds still and a second F9 waits.
class DialogOpen
{
public:
    DialogOpen(WindowContext &context, bool &open) : m_context(context), m_open(open)
    {
        m_open = true;
        m_context.dates().pauseReminderTimer(true);
        m_context.leaveTopmostForDialog();
    }
    ~DialogOpen()
    {
        m_context.returnTopmostAfterDialog();
        m_context.dates().pauseReminderTimer(false);
        m_open = false;
    }
    DialogOpen(const DialogOpen &) = delete;
    DialogOpen &operator=(const DialogOpen &) = delete;

private:
    WindowContext &m_context;
    bool &m_open;
};
} // namespace

ConfigReload reloadForAction(const QString &action)
{
    ConfigReload reload;
    if (action == u"Restore"_s) {
        reload.restartWithoutSaving = true;
    } else if (action == u"Restart"_s) {
        reload.readUserSettings = true;
        reload.completeMissingFiles = true;
        reload.restartWithoutSaving = true;
    } else if (action == u"LoadAll"_s) {
        reload.calendar = true;
        reload.reminders = true;
        reload.readUserSettings = true;
        reload.applyConfiguration = true;
        reload.applyLayout = true;
        reload.columnButtons = true;
    } else if (action == u"Configs"_s) {
        reload.readUserSettings = true;
        reload.applyConfiguration = true;
        reload.columnButtons = true;
    } else if (action == u"Layout"_s) {
        reload.readUserSettings = true;
        reload.applyLayout = true;
        reload.columnButtons = true;
        reload.wordWrap = true;
    } else if (action == u"Calendar"_s) {
        reload.calendar = true;
    } else if (action == u"Reminder"_s) {
        reload.reminders = true;
    }
    return reload;
}

CompanionCommands::CompanionCommands(WindowContext &context, std::function<void()> restart, QObject *parent)
    : QObject(parent), m_context(context), m_restart(std::move(restart))
{
}

void CompanionCommands::LaunchConfigs(const QString &page)
{
    if (m_open || m_context.state().startingUp)
        return;
    const TraceScope trace(u"Launch Configs"_s);
    saveEverything();
    QString action;
    {
        const DialogOpen open(m_context, m_open);
        action = m_context.companion().configIt(
            QStringLiteral(QUIREWELL_VERSION), m_context.storage().programFolder(), page, m_context.window());
    }
    applyConfigAction(action);
    if (m_plugins)
        m_plugins->markStale();
}

void CompanionCommands::applyConfigAction(const QString &action)
{
    const ConfigReload reload = reloadForAction(action);
    if (reload.readUserSettings) {
        if (m_context.users().loadUserData() == USER_LOADSAVEOKAY)
            m_context.users().finishLoadUserData();
    }
    if (reload.completeMissingFiles)
        firststart::completeAllMissingFiles(m_context.storage(), m_context.state().missingFilesCompleted,
                                            m_context.columns());
    if (reload.restartWithoutSaving) {
        // Whatever the dialog wrote stays: nothing of this run is saved.
        m_context.state().skipSaveOnClose = true;
        if (m_restart)
            m_restart();
        return;
    }
    if (reload.calendar)
        m_context.dates().reloadCalendar();
    if (reload.reminders) {
        m_context.dates().reloadReminder();
        m_context.dates().showDatePreview();
    }
    if (reload.applyConfiguration) {
        if (applyConfiguration)
            applyConfiguration();
        else
            m_context.applyStayOnTop();
    }
    if (reload.applyLayout && applyLayout)
        applyLayout();
    else if (reload.applyLayout || reload.wordWrap)
        m_context.notebook().applyUserDataLayout(m_context.user());
    if (reload.columnButtons)
        m_context.notebook().refreshColumns();
}

void CompanionCommands::saveEverything()
{
    m_context.notebook().leaveFieldModes();
    m_context.notebook().SaveCategory();
    m_context.saveUserData();
    m_context.dates().saveReminder();
    m_context.dates().saveCalendar();
    m_context.columns().saveColumns();
    firststart::completeAllMissingFiles(m_context.storage(), m_context.state().missingFilesCompleted,
                                        m_context.columns());
}

void CompanionCommands::mnuBackupClick()
{
    if (m_open || m_context.state().startingUp)
        return;
    const TraceScope trace(u"mnuBackupClick"_s);
    saveEverything();
    const DialogOpen open(m_context, m_open);
    m_context.companion().backup(m_context.storage().programFolder(), m_context.user().userFontMain,
                                 m_context.user().userWindowStayOnTop, m_context.window());
}
