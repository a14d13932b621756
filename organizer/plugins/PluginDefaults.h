#pragma once
// The default list of launcher slots for this system and the mapping of paths
// written by the old Windows version. Whether a file exists is asked through
// `exists`, so the rules are tested without touching the disk.

#include "organizer/storage/Plugins.h"

#include <QString>
#include <QStringList>

#include <functional>

class PluginsStore;

struct PluginEnvironment
{
    QString programFolder;                       // with its trailing slash
    std::function<bool(const QString &)> exists; // absolute path -> the file or folder exists

    // The real disk.
    static PluginEnvironment onDisk(const QString &programFolder);
};

namespace plugins {

// A few places each, looked through in this order.
QStringList calculatorCandidates();
QStringList textEditorCandidates();
QStringList fileManagerCandidates();
// Contact addresses that are out of date: a slot 9 holding one is refilled.
QStringList outdatedContactAddresses();

// A path of the Windows version in this system's form: backslashes become
// slashes, and "Plugins\X.exe" becomes "Plugins/X" where that program exists.
// Mail and web addresses stay as they are.
QString mapWindowsPath(const QString &path, const PluginEnvironment &environment);

// Maps old Windows paths (a calculator, editor or file manager in the Windows
// folder in slots 1, 2 and 8 makes way for this system's default) and fills every slot whose name or path is
// empty (and whose path is not the cleared mark) with its default. True if any value changed: a default that
// leaves a slot as it was is no change.
bool applyPluginDefaults(TPluginList &list, const PluginEnvironment &environment);

// applyPluginDefaults on the store's list; when anything changed, marks the
// list changed and the menu stale and saves. False if that save failed.
bool checkAndSavePlugins(PluginsStore &store, const PluginEnvironment &environment);

} // namespace plugins
