#pragma once
// The reminder list in the main window: loads and saves the two reminder
// files, fills the panel, and runs the new, change and delete commands
// through the appointment dialog.

#include "organizer/reminders/core/ReminderClock.h"
#include "organizer/storage/ReminderStore.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class ReminderModel;
class ReminderPanel;
class QWidget;

class ReminderController : public QObject
{
public:
    // The appointment dialog: (new entry?, start record) -> the result, whose
    // subject is "*Cancel*" when the user cancelled.
    using DateDialog = std::function<TReminderDataRecord(bool isNew, const TReminderDataRecord &initial)>;

    ReminderController(StorageContext &context, QWidget *window, const ReminderClock &clock,
                       DateDialog dialog);
    ~ReminderController() override;

    ReminderStore &store() { return m_store; }
    ReminderPanel &panel() const { return *m_panel; }
    ReminderModel &model() const { return *m_model; }

    // The notebook's rectangle in the window, where the panel lives.
    std::function<QRect()> notebookRect;

    // loadReminder: both files once per run (again after clearing
    // store().reminderLoaded), applied to the panel.
    void loadReminder();
    // saveReminder; `atExit` tells a failure even when one was reported before.
    bool saveReminder(bool atExit = false);

    // The notebook moved or changed its size: the panel is pushed back inside.
    void notebookChanged();
    // The user's main font for the grid.
    void setMainFont(const QString &family);

    // ReminderEin / ReminderAus / tbnReminderOnClick (F8, the tool button).
    void ReminderEin();
    void ReminderAus();
    void tbnReminderOnClick();
    bool panelOpen() const;

    // TerminEingebenEin, TerminBearbeitenEin and the confirmed delete.
    void TerminEingebenEin();
    void TerminBearbeitenEin(int entry);
    void deleteDate(int entry);
    // refreshReminder.
    void refreshReminder();

private:
    void applyConfig(bool firstStart);
    void captureConfig(TReminderConfig &config) const;
    void afterEdit(qsizetype index);

    StorageContext &m_context;
    ReminderStore m_store;
    const ReminderClock &m_clock;
    DateDialog m_dialog;
    std::unique_ptr<ReminderModel> m_model;
    ReminderPanel *m_panel = nullptr;
};
