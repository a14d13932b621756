#pragma once
// The commands that hand the notebook's files to the companion library's
// backup and configuration dialogs: everything is saved first, the reminder
// timer holds still while the dialog is open, and afterwards exactly the
// files the dialog changed are read again.

#include <QObject>

#include <QString>

#include <functional>

class PluginMenu;
class WindowContext;

// What the organizer reads again after the configuration dialog returned an
// action. An unknown action reloads nothing.
struct ConfigReload
{
    bool restartWithoutSaving = false; // the dialog's files are kept as they are
    bool readUserSettings = false;
    bool completeMissingFiles = false;
    bool applyConfiguration = false; // the settings' configuration part
    bool applyLayout = false;        // the skin, fonts and colours; the save button's picture
    bool columnButtons = false;
    bool wordWrap = false;
    bool calendar = false;
    bool reminders = false; // with the preview field

    friend bool operator==(const ConfigReload &, const ConfigReload &) = default;
};
ConfigReload reloadForAction(const QString &action);

class CompanionCommands : public QObject
{
    Q_OBJECT
public:
    // `restart` starts the program again (after skipSaveOnClose was set).
    CompanionCommands(WindowContext &context, std::function<void()> restart, QObject *parent = nullptr);

    void setPluginMenu(PluginMenu *menu) { m_plugins = menu; }

    // mnuBackupClick (F9): saves everything, then the backup dialog.
    void mnuBackupClick();

    // Launch Configs: saves everything, opens the configuration dialog on
    // `page` and reads again what its action names.
    void LaunchConfigs(const QString &page);
    // Carries out the reload of an action.
    void applyConfigAction(const QString &action);

    // Saves the category, the settings, the reminders, the calendar and the
    // columns, and recreates missing data files.
    void saveEverything();

    // applyUserDataConfiguration and applyUserDataLayout after the dialog;
    // unset, only stay-on-top and the notebook's look are applied again.
    std::function<void()> applyConfiguration;
    std::function<void()> applyLayout;

private:
    WindowContext &m_context;
    std::function<void()> m_restart;
    PluginMenu *m_plugins = nullptr;
    bool m_open = false;
};
