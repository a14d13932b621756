#pragma once
// The commands that hand the notebook's files to the companion library's
// backup and configuration dialogs: everything is saved first, the reminder
// timer holds still while the dialog is open, and afterwards exactly the
// files the dialog changed are read again.

#include <QObject>

class PluginMenu;
class WindowContext;

class CompanionCommands : public QObject
{
    Q_OBJECT
public:
    CompanionCommands(WindowContext &context, QObject *parent = nullptr);

    void setPluginMenu(PluginMenu *menu) { m_plugins = menu; }

    // mnuBackupClick (F9): saves everything, then the backup dialog.
    void mnuBackupClick();

    // Saves the category, the settings, the reminders, the calendar and the
    // columns, and recreates missing data files.
    void saveEverything();

private:
    WindowContext &m_context;
    PluginMenu *m_plugins = nullptr;
    bool m_open = false;
};
