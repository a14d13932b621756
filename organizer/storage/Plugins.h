#pragma once
// The ten launcher slots of the tray menu (Plugins.xml).

#include <QString>

#include <array>
#include <cstdint>

struct TPlugin
{
    QString pluginName;   // the menu caption
    QString pluginPath;   // a program, document, folder, web or mail address; " - " = cleared by the user
    QString pluginOption; // the program's arguments

    friend bool operator==(const TPlugin &, const TPlugin &) = default;
};

enum TPluginsInternalLoadSaveState : std::uint8_t {
    PLUGINS_LOADSAVEOKAY = 0,
    PLUGINS_ERRORLOCKED = 1,    // the file exists but could not be read or written
    PLUGINS_ERRORNOTEXISTS = 2, // the file does not exist
    PLUGINS_ERRORINDEX = 3,     // the root lines are missing or the file ends inside a slot
};

constexpr int numberOfPlugins = 10;
// The path of a slot the user cleared: it stays empty and hidden.
inline const QString clearedPluginPath = QStringLiteral(" - ");

struct TPluginList
{
    std::array<TPlugin, numberOfPlugins> pluginList{};
    TPluginsInternalLoadSaveState pluginsInternalLoadSaveState = PLUGINS_LOADSAVEOKAY;

    // Slots 1..10.
    TPlugin &slot(int number) { return pluginList.at(std::size_t(number - 1)); }
    const TPlugin &slot(int number) const { return pluginList.at(std::size_t(number - 1)); }

    friend bool operator==(const TPluginList &, const TPluginList &) = default;
};
