#include "organizer/plugins/PluginDefaults.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/storage/PluginsStore.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

PluginEnvironment PluginEnvironment::onDisk(const QString &programFolder)
{
    return {programFolder, [](const QString &path) { return QFileInfo::exists(path); }};
}

namespace plugins {

namespace {

// A mail or web address: its backslashes, if any, are none of ours to change.
bool isAddress(const QString &path)
{
    return path.contains(u'@') || path.contains(u"://"_s);
}

bool isWindowsSystemProgram(const QString &path)
{
    static const QRegularExpression windows(u"^[A-Za-z]:/WINDOWS/"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return windows.match(path).hasMatch();
}

QString firstExisting(const QStringList &candidates, const PluginEnvironment &environment)
{
    for (const QString &candidate : candidates) {
        if (environment.exists(candidate))
            return candidate;
    }
    return {};
}

// A path relative to the program folder, if that file exists.
bool existsInFolder(const QString &relative, const PluginEnvironment &environment)
{
    return environment.exists(environment.programFolder + relative);
}

// Sets the slot's values; true if one of them changed.
bool fill(TPlugin &plugin, const QString &name, const QString &path, const QString &option = {})
{
    const TPlugin wanted{name, path, option};
    if (plugin == wanted)
        return false;
    plugin = wanted;
    return true;
}

QString defaultPath(int slot, const PluginEnvironment &environment, const QString &current)
{
    switch (slot) {
    case 1:
        if (existsInFolder(u"Plugins/Sumwheel"_s, environment))
            return u"Plugins/Sumwheel"_s;
        if (const QString found = firstExisting(calculatorCandidates(), environment); !found.isEmpty())
            return found;
        return u"Plugins/Sumwheel"_s;
    case 2:
        return firstExisting(textEditorCandidates(), environment);
    case 3:
        for (const QString &name :
             {u"Plugins/Ovenchimetimer"_s, u"Plugins/Ovenchime-Timer"_s, u"Plugins/Ovenchime Timer"_s}) {
            if (existsInFolder(name, environment))
                return name;
        }
        // The program this system ships, also while it is missing.
        return u"Plugins/Ovenchime-Timer"_s;
    case 4:
        if (existsInFolder(u"Plugins/Chorepad"_s, environment))
            return u"Plugins/Chorepad"_s;
        if (existsInFolder(u"Chorepad"_s, environment))
            return u"Chorepad"_s;
        return u"Plugins/Chorepad"_s;
    case 5:
        return u"Plugins/Glassnook"_s;
    case 7:
        return u"Plugins/Tidyrack"_s;
    case 8:
        if (const QString found = firstExisting(fileManagerCandidates(), environment); !found.isEmpty())
            return found;
        return current;
    case 9:
        return contact::supportAddress();
    case 10:
        return contact::webPage();
    default:
        return {};
    }
}

const QStringList names = {
    u"Sumwheel"_s,
    u"Notepad"_s,
    u"Ovenchime-Timer"_s,
    u"Chorepad"_s,
    u"Glassnook"_s,
    u"Empty"_s,
    u"Tidyrack"_s,
    u"File Explorer"_s,
    u"E-mail to Quirewell Support"_s,
    u"Quirewell - Homepage"_s,
};

} // namespace

QStringList calculatorCandidates()
{
    return {u"/usr/bin/gnome-calculator"_s, u"/usr/bin/kcalc"_s,         u"/usr/bin/galculator"_s,
            u"/usr/bin/mate-calc"_s,        u"/usr/bin/qalculate-gtk"_s, u"/usr/bin/xcalc"_s};
}

QStringList textEditorCandidates()
{
    return {
        u"/usr/bin/gnome-text-editor"_s, u"/usr/bin/gedit"_s, u"/usr/bin/kate"_s, u"/usr/bin/kwrite"_s,
        u"/usr/bin/mousepad"_s,          u"/usr/bin/pluma"_s, u"/usr/bin/xed"_s,  u"/usr/bin/featherpad"_s};
}

QStringList fileManagerCandidates()
{
    return {u"/usr/bin/nautilus"_s, u"/usr/bin/dolphin"_s, u"/usr/bin/thunar"_s,     u"/usr/bin/nemo"_s,
            u"/usr/bin/caja"_s,     u"/usr/bin/pcmanfm"_s, u"/usr/bin/pcmanfm-qt"_s, u"/usr/bin/xdg-open"_s};
}

QStringList outdatedContactAddresses()
{
    return {u"info@quirewell.example"_s, u"mail@quirewell.example"_s, u"quirewell@mail.example"_s};
}

QString mapWindowsPath(const QString &path, const PluginEnvironment &environment)
{
    if (!path.contains(u'\\') || isAddress(path))
        return path;
    QString mapped = path;
    mapped.replace(u'\\', u'/');
    if (mapped.startsWith(u"Plugins/"_s, Qt::CaseInsensitive) &&
        mapped.endsWith(u".exe"_s, Qt::CaseInsensitive)) {
        const QString program = u"Plugins/"_s + mapped.mid(8, mapped.size() - 8 - 4);
        if (existsInFolder(program, environment))
            return program;
    }
    return mapped;
}

bool applyPluginDefaults(TPluginList &list, const PluginEnvironment &environment)
{
    bool changed = false;
    for (int slot = 1; slot <= numberOfPlugins; ++slot) {
        TPlugin &plugin = list.slot(slot);
        const QString mapped = mapWindowsPath(plugin.pluginPath, environment);
        if (mapped != plugin.pluginPath) {
            plugin.pluginPath = mapped;
            changed = true;
        }
        // The Windows programs of the old defaults (calculator, editor, file
        // manager) never exist here: such a slot gets this system's default.
        if ((slot == 1 || slot == 2 || slot == 8) && isWindowsSystemProgram(plugin.pluginPath)) {
            plugin.pluginPath.clear();
            changed = true;
        }
    }

    TPlugin &contactSlot = list.slot(9);
    for (const QString &outdated : outdatedContactAddresses()) {
        if (contactSlot.pluginPath.contains(outdated, Qt::CaseInsensitive))
            contactSlot.pluginName.clear();
    }

    for (int slot = 1; slot <= numberOfPlugins; ++slot) {
        TPlugin &plugin = list.slot(slot);
        if (plugin.pluginPath == clearedPluginPath)
            continue;
        if (!plugin.pluginName.isEmpty() && !plugin.pluginPath.isEmpty())
            continue;
        const QString path = defaultPath(slot, environment, plugin.pluginPath);
        if (slot == 2 && path.isEmpty())
            continue; // no text editor here: the slot stays as it is
        QString option;
        if (slot == 8)
            option = u'"' + environment.programFolder + u"Plugins\""_s;
        changed |= fill(plugin, names.at(slot - 1), path, option);
    }
    return changed;
}

bool checkAndSavePlugins(PluginsStore &store, const PluginEnvironment &environment)
{
    if (!applyPluginDefaults(store.list(), environment))
        return !store.pluginListChanged || store.savePlugins();
    store.pluginMenuStale = true;
    store.pluginListChanged = true;
    return store.savePlugins();
}

} // namespace plugins
