#pragma once
// The reminder list in the main window: loads and saves the two reminder
// files, fills the panel, and runs the new, change and delete commands
// through the appointment dialog.

#include "organizer/printing/PrinterChoice.h"
#include "organizer/reminders/core/AlarmMemory.h"
#include "organizer/reminders/core/AlarmWatch.h"
#include "organizer/reminders/core/ReminderClock.h"
#include "organizer/storage/ReminderStore.h"

#include <QObject>
#include <QPageLayout>
#include <QRect>

#include <functional>
#include <memory>

namespace companion {
class Library;
}

class CalendarPanel;
class DatePreviewBar;
class ReminderModel;
class ReminderPanel;
class QTimer;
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
    CalendarPanel &calendar() const { return *m_calendar; }
    DatePreviewBar &preview() const { return *m_preview; }

    // DatePreviewEin: places and shows the bar unless the settings hide it.
    void showDatePreview();
    // refreshPreviewField.
    void refreshPreviewField();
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
    // `start`: the new entry's date (invalid: today).
    void TerminEingebenEin(const QDate &start = {});
    void TerminBearbeitenEin(int entry);
    void deleteDate(int entry);
    // refreshReminder.
    void refreshReminder();

    // The alarm watch: computeNextDueEvent starts the 5-second timer while an
    // event is pending; tmrReminderTimer is its tick.
    void computeNextDueEvent();
    void tmrReminderTimer();
    bool reminderTimerActive() const;
    // A dialog that edits the reminders' files is open: no ticks until it ends,
    // then the next due event is computed afresh.
    void pauseReminderTimer(bool paused);
    const reminders::NextDueEvent &nextDueEvent() const { return m_watch->next(); }
    // doNotCloseWatchDate: asks when a due event is close; true = stay.
    bool doNotCloseWatchDate();

    // A search is running: the ticks pause (computeNextDueEvent restarts them).
    std::function<bool()> searchRunning;
    // Shows one alarm notice; by default the alarm window or the timer plug-in.
    std::function<void(const reminders::AlarmNotice &)> showNotice;
    // The companion library whose alarm window the default shows; unset: the
    // one beside the program file.
    companion::Library *companionLibrary = nullptr;
    // The main window is minimized or only in the tray: a desktop notice too.
    std::function<bool()> windowHidden;
    std::function<void(const QString &title, const QString &text)> notifyDesktop;

    reminders::AlarmMemory &alarmMemory() { return m_memory; }

    // "Print Portrait" / "Print Landscape": asks first, then prints the list
    // where `choosePrinter` says (unset: the print dialog). True when printed.
    bool printList(QPageLayout::Orientation orientation);
    printing::PrinterChoice choosePrinter;

private:
    void applyConfig(bool firstStart);
    void showNoticeDefault(const reminders::AlarmNotice &notice);
    void loadAlarmMemory();
    void saveAlarmMemory();
    void captureConfig(TReminderConfig &config) const;
    void afterEdit(qsizetype index);

    StorageContext &m_context;
    ReminderStore m_store;
    const ReminderClock &m_clock;
    DateDialog m_dialog;
    std::unique_ptr<ReminderModel> m_model;
    ReminderPanel *m_panel = nullptr;
    CalendarPanel *m_calendar = nullptr;
    DatePreviewBar *m_preview = nullptr;
    bool m_previewMoved = false;
    QDate m_previewDay; // the day the preview text was made for
    reminders::AlarmMemory m_memory;
    std::unique_ptr<reminders::AlarmWatch> m_watch;
    QTimer *m_timer = nullptr;
    bool m_timerPaused = false;
    QString m_mainFont;
};
