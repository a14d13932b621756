#include "organizer/reminders/TimerLaunch.h"

#include "organizer/plugins/LaunchDecision.h"
#include "organizer/storage/PluginsFile.h"
#include "organizer/storage/PluginsStore.h"

#include <QProcess>

namespace reminders {

bool startTimerPlugin(StorageContext &context, const QStringList &arguments)
{
    QByteArray bytes;
    if (!context.fs().readAll(context.pathOf(PluginsStore::fileName()), bytes))
        return false;
    TPluginList list;
    pluginsfile::read(bytes, list);
    if (list.pluginsInternalLoadSaveState != PLUGINS_LOADSAVEOKAY)
        return false;
    const LaunchDecision decision =
        plugins::decideLaunch(list.slot(3), 3, std::nullopt, context.programFolder());
    if (decision.kind != LaunchDecision::StartProgram)
        return false;
    return QProcess::startDetached(decision.program, arguments, context.programFolder());
}

} // namespace reminders
