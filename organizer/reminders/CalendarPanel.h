#pragma once
// The month calendar floating over the notebook: a caption with the month
// and year that also drags the panel, "<" and ">" for the months (a right
// click steps a year), a context menu, and Calendar.xml for its place, first
// day of the week and whether it is open.

#include "organizer/reminders/core/ReminderClock.h"
#include "organizer/storage/CalendarStore.h"

#include <QDate>
#include <QFont>
#include <QFrame>

#include <functional>
#include <optional>

class QCalendarWidget;
class QMenu;
class QPushButton;

class CalendarPanel : public QFrame
{
public:
    static constexpr int panelWidth = 206;
    static constexpr int panelHeight = 207;

    CalendarPanel(StorageContext &context, const ReminderClock &clock, QWidget *window);

    CalendarStore &store() { return m_store; }
    // The month grid, made on first use.
    QCalendarWidget *calendar() const;
    // The date selected in the grid (kept while the grid is not made yet).
    QDate selectedDate() const;
    void setVisible(bool visible) override;
    QPushButton *caption() const { return m_caption; }
    QMenu *contextMenu() const { return m_menu; }

    // The notebook's rectangle in the window.
    std::function<QRect()> notebookRect;
    // The reminder panel is open (a double click then makes an appointment).
    std::function<bool()> reminderPanelOpen;
    // A new appointment, starting on `start` (invalid: today).
    std::function<void(const QDate &start)> newDate;
    // Insert the selected date into the field being edited.
    std::function<void(const QDate &date)> insertDate;

    void loadCalendar();
    bool saveCalendar();
    void KalenderEin();
    void KalenderAus();
    // F7 and the reminder panel's calendar picture.
    void tbnCalendarclick();
    void setCalendarToToday();
    void refreshMonthCaption();

    // The steps of the buttons and the menu.
    void cbtMonthLeftClick();
    void cbtMonthRightclick();
    void mnuNextYearClick();
    void mnuPreviousYearClick();
    void mnuNewDateClick();
    void insertSelectedDate();
    void cldCalendarDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void select(const QDate &date);
    void makeCalendar();
    void keepInside();
    QRect notebook() const;

    StorageContext &m_context;
    CalendarStore m_store;
    const ReminderClock &m_clock;
    QCalendarWidget *m_calendar = nullptr;
    QDate m_selected;
    Qt::DayOfWeek m_firstDayOfWeek;
    std::optional<QFont> m_calendarFont;
    QPushButton *m_left = nullptr;
    QPushButton *m_caption = nullptr;
    QPushButton *m_right = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_insert = nullptr;
    QPoint m_dragStart;
    QPoint m_panelStart;
    bool m_dragging = false;
};
