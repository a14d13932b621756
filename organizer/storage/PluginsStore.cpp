#include "organizer/storage/PluginsStore.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/storage/PluginsFile.h"
#include "organizer/storage/SettingsFileIo.h"

using namespace Qt::Literals::StringLiterals;

PluginsStore::PluginsStore(StorageContext &context) : m_context(context) {}

QString PluginsStore::path() const
{
    return m_context.pathOf(fileName());
}

TPluginsInternalLoadSaveState PluginsStore::loadPlugins()
{
    const TraceScope trace(u"loadPlugins"_s);
    QByteArray bytes;
    TPluginList read;
    switch (settingsio::readWithRetry(m_context, path(), bytes)) {
    case settingsio::ReadResult::Missing:
        read.pluginsInternalLoadSaveState = PLUGINS_ERRORNOTEXISTS;
        break;
    case settingsio::ReadResult::Locked:
        read.pluginsInternalLoadSaveState = PLUGINS_ERRORLOCKED;
        break;
    case settingsio::ReadResult::Read:
        pluginsfile::read(bytes, read);
        break;
    }
    const TPluginsInternalLoadSaveState state = read.pluginsInternalLoadSaveState;
    if (state == PLUGINS_ERRORINDEX || state == PLUGINS_ERRORLOCKED) {
        const bool firstLoad = !m_loadedOnce;
        if (firstLoad || !m_reloadFailureShown) {
            if (state == PLUGINS_ERRORINDEX)
                diagnostics::showLoadErrorDamaged(m_context.reporter(), path());
            else
                diagnostics::showLoadErrorLocked(m_context.reporter(), path());
        }
        if (firstLoad) {
            m_context.runEmergencyExit();
        } else {
            // A file that is briefly unreadable (another instance or the
            // configuration dialog writing it) must not end the program:
            // the list in memory stays in force.
            m_reloadFailureShown = true;
        }
        m_readFailed = true;
        m_list.pluginsInternalLoadSaveState = state;
        return state;
    }
    m_loadedOnce = true;
    m_readFailed = false;
    read.pluginsInternalLoadSaveState = m_list.pluginsInternalLoadSaveState;
    if (!(read == m_list))
        pluginMenuStale = true;
    m_list = read;
    m_list.pluginsInternalLoadSaveState = PLUGINS_LOADSAVEOKAY;
    pluginListChanged = state == PLUGINS_ERRORNOTEXISTS;
    return state;
}

bool PluginsStore::savePlugins()
{
    if (!pluginListChanged) {
        traceLine(u"Try savePlugins...NOT Changed, Exit"_s);
        return true;
    }
    if (m_readFailed) {
        // Whoever holds or is rewriting the file now wins; the list is saved
        // once the file could be read again.
        traceLine(u"Try savePlugins...Previous Error, Exit"_s);
        return false;
    }
    if (!settingsio::saveIfChanged(m_context, path(), pluginsfile::write(m_list))) {
        m_list.pluginsInternalLoadSaveState = PLUGINS_ERRORLOCKED;
        // The menu opening saves again and again; one message per run is enough.
        if (!m_saveFailureShown) {
            m_saveFailureShown = true;
            settingsio::reportSaveFailure(m_context, path());
        } else {
            m_context.allowExitNoSave();
        }
        return false;
    }
    m_list.pluginsInternalLoadSaveState = PLUGINS_LOADSAVEOKAY;
    m_context.saveFailureReported = false;
    pluginListChanged = false;
    return true;
}
