#pragma once
// The plug-in list of a run with its file. It is read again each time the
// tray menu opens, so that changes of the configuration dialog show at once;
// filling empty slots with the defaults is the launcher's work.

#include "organizer/storage/Plugins.h"
#include "organizer/storage/StorageContext.h"

#include <QString>

class PluginsStore
{
public:
    explicit PluginsStore(StorageContext &context);

    static QString fileName() { return QStringLiteral("Plugins.xml"); }
    QString path() const;

    TPluginList &list() { return m_list; }
    const TPluginList &list() const { return m_list; }

    // The list differs from the file (pluginListChanged); only a save that
    // worked clears it.
    bool pluginListChanged = false;
    // The list may have changed: the tray menu renews its item pictures.
    bool pluginMenuStale = true;

    // Reads the file (one retry after the pause) into a fresh list and returns
    // its state. A missing file gives an empty list and sets
    // pluginListChanged, so the defaults are saved. A damaged or locked file
    // at the first load shows its message and runs the emergency exit; later
    // (the file read again when the menu opens) the message shows once per
    // run and the list in memory stays as it was.
    TPluginsInternalLoadSaveState loadPlugins();

    // Saves while pluginListChanged is set; the file is only rewritten when
    // its bytes change. A failure is reported once per run. True if the file
    // holds the list or nothing needed saving. While the last read failed
    // nothing is written, so a file that is being rewritten is not written over.
    bool savePlugins();

private:
    StorageContext &m_context;
    TPluginList m_list;
    bool m_loadedOnce = false;
    bool m_readFailed = false;
    bool m_reloadFailureShown = false;
    bool m_saveFailureShown = false;
};
