#pragma once
// The configuration dialog: pages for the skin, the ten launcher slots, the
// reminder and calendar settings and the backups. It edits the organizer's files through the organizer's own
// stores and tells the caller what to read again: "Configs" or "Layout" for
// changed settings, "Reminder" or "Calendar" for those files (several:
// "LoadAll"), "Restart" for the switch between tray
// and task bar, "Restore" after a backup was restored (the organizer then
// restarts without saving), nothing when nothing changed that it holds.

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

class ConfigDialog : public QDialog
{
    Q_OBJECT
public:
    ConfigDialog(const QString &version, const QString &programFolder, const QString &page,
                 QWidget *owner = nullptr);
    ~ConfigDialog() override;

    // The action for the organizer once the dialog closed.
    QString action() const { return m_action; }
    QTabWidget *pages() const { return m_pages; }

    void accept() override;

private:
    struct Data;
    QWidget *makeInfoPage();
    QWidget *makeSkinsPage();
    QWidget *makePluginsPage();
    QWidget *makeReminderPage();
    QWidget *makeCalendarPage();
    QWidget *makeBackupPage();
    bool savePlugins();
    bool saveReminder();
    bool saveCalendar();
    bool saveSkin();
    bool saveInfo();
    void noteAction(const QString &action);

    std::unique_ptr<Data> m_data;
    QTabWidget *m_pages = nullptr;
    QListWidget *m_skins = nullptr;
    struct Switch
    {
        QCheckBox *box;
        bool *value;
        const char *action; // what a change needs the organizer to do
    };
    std::vector<Switch> m_switches;
    QCheckBox *m_tray = nullptr;
    std::array<std::array<QLineEdit *, 3>, 10> m_slots{};
    QComboBox *m_previewShow = nullptr;
    QComboBox *m_previewEntry = nullptr;
    std::array<QSpinBox *, 3> m_previewBefore{}; // days, hours, minutes
    std::array<QSpinBox *, 3> m_reminderFonts{}; // preview, reminder list, alarm
    QCheckBox *m_reminderGrid = nullptr;
    QComboBox *m_firstDay = nullptr;
    QSpinBox *m_calendarFont = nullptr;
    QString m_action;
};
