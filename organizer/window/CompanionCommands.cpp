#include "organizer/window/CompanionCommands.h"

#include "organizer/diagnostics/Trace.h"
#include "organizer/plugins/menu/PluginMenu.h"
#include "organizer/window/FirstStartFiles.h"
#include "organizer/window/WindowContext.h"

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

CompanionCommands::CompanionCommands(WindowContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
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
    traceEnter(u"mnuBackupClick"_s);
    saveEverything();
    const DialogOpen open(m_context, m_open);
    m_context.companion().backup(m_context.storage().programFolder(), m_context.user().userFontMain,
                                 m_context.user().userWindowStayOnTop, m_context.window());
    traceLeave(u"mnuBackupClick"_s);
}
