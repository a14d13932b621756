#include "organizer/reminders/CalendarPanel.h"

#include "organizer/reminders/core/CalendarSteps.h"
#include "organizer/storage/RelativeRect.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

CalendarPanel::CalendarPanel(StorageContext &context, const ReminderClock &clock, QWidget *window)
    : QFrame(window), m_context(context), m_store(context), m_clock(clock)
{
    setObjectName(u"pnlCalendar"_s);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    resize(panelWidth, panelHeight);
    m_left = new QPushButton(u"<"_s, this);
    m_left->setObjectName(u"xpbMonthLeft"_s);
    m_caption = new QPushButton(this);
    m_caption->setObjectName(u"xpbMonthMiddle"_s);
    m_caption->setCursor(Qt::SizeAllCursor);
    m_right = new QPushButton(u">"_s, this);
    m_right->setObjectName(u"xpbMonthRight"_s);
    m_left->setGeometry(1, 1, 24, 22);
    m_caption->setGeometry(25, 1, panelWidth - 50, 22);
    m_right->setGeometry(panelWidth - 25, 1, 24, 22);
    connect(m_left, &QPushButton::clicked, this, &CalendarPanel::cbtMonthLeftClick);
    connect(m_right, &QPushButton::clicked, this, &CalendarPanel::cbtMonthRightclick);
    m_left->installEventFilter(this);
    m_right->installEventFilter(this);
    m_caption->installEventFilter(this);

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"pmnCalendarMenu"_s);
    auto add = [this](const QString &text, const QString &name, auto slot) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(u"Ne&xt year"_s, u"mnuNextYear"_s, &CalendarPanel::mnuNextYearClick);
    add(u"&Previous year"_s, u"mnuPreviousYear"_s, &CalendarPanel::mnuPreviousYearClick);
    add(u"&Today"_s, u"mnuToday"_s, &CalendarPanel::setCalendarToToday);
    add(u"&New Date"_s, u"mnuNewDate"_s, &CalendarPanel::mnuNewDateClick);
    m_insert = add(u"&Insert selected date"_s, u"mnuInsertDate"_s, &CalendarPanel::insertSelectedDate);
    m_insert->setShortcut(QKeySequence(u"Alt+D"_s));
    m_insert->setShortcutContext(Qt::WindowShortcut);
    window->addAction(m_insert);
    add(u"&Minimize Calendar"_s, u"mnuMinimizeCalendar"_s, &CalendarPanel::KalenderAus);
    connect(m_menu, &QMenu::aboutToShow, this,
            [this] { m_insert->setEnabled(!(reminderPanelOpen && reminderPanelOpen())); });
    // Alt+D keeps working once the menu is closed.
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_insert->setEnabled(true); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] { m_menu->popup(QCursor::pos()); });
    m_firstDayOfWeek = QLocale().firstDayOfWeek();
    hide();
    setCalendarToToday();
}

void CalendarPanel::makeCalendar()
{
    if (m_calendar)
        return;
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(u"cldCalendar"_s);
    // Our own caption and buttons replace the widget's navigation bar.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Seven columns in 206 pixels: one letter per weekday.
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setDateRange(QDate(calendarFirstYear, 1, 1), QDate(calendarLastYear, 12, 31));
    m_calendar->setGeometry(1, 24, panelWidth - 2, panelHeight - 25);
    m_calendar->setStyleSheet(u"QCalendarWidget QAbstractItemView { background: white; }"_s);
    m_calendar->setFirstDayOfWeek(m_firstDayOfWeek);
    if (m_calendarFont)
        m_calendar->setFont(*m_calendarFont);
    m_calendar->setSelectedDate(m_selected);
    m_calendar->setCurrentPage(m_selected.year(), m_selected.month());
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &) { cldCalendarDblClick(); });
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this] { refreshMonthCaption(); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { m_selected = m_calendar->selectedDate(); });
    m_calendar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_calendar, &QWidget::customContextMenuRequested, this,
            [this] { m_menu->popup(QCursor::pos()); });
}

QCalendarWidget *CalendarPanel::calendar() const
{
    const_cast<CalendarPanel *>(this)->makeCalendar();
    return m_calendar;
}

QDate CalendarPanel::selectedDate() const
{
    return m_selected;
}

void CalendarPanel::setVisible(bool visible)
{
    // Made before the panel shows, so it shows with it.
    if (visible)
        makeCalendar();
    QFrame::setVisible(visible);
}

QRect CalendarPanel::notebook() const
{
    if (notebookRect)
        return notebookRect();
    return parentWidget() ? parentWidget()->rect() : QRect();
}

void CalendarPanel::select(const QDate &date)
{
    // The grid keeps its dates within its range; so does the kept one.
    m_selected = std::clamp(date, QDate(calendarFirstYear, 1, 1), QDate(calendarLastYear, 12, 31));
    if (m_calendar) {
        m_calendar->setSelectedDate(m_selected);
        m_calendar->setCurrentPage(m_selected.year(), m_selected.month());
    }
    refreshMonthCaption();
}

void CalendarPanel::setCalendarToToday()
{
    select(m_clock.today());
}

void CalendarPanel::refreshMonthCaption()
{
    const QDate shown = m_calendar ? QDate(m_calendar->yearShown(), m_calendar->monthShown(), 1) : m_selected;
    m_caption->setText(monthCaption(QDate(shown.year(), shown.month(), 1)));
}

void CalendarPanel::cbtMonthLeftClick()
{
    select(previousMonth(m_selected, m_clock.today()));
}

void CalendarPanel::cbtMonthRightclick()
{
    select(nextMonth(m_selected, m_clock.today()));
}

void CalendarPanel::mnuNextYearClick()
{
    select(nextYear(m_selected, m_clock.today()));
}

void CalendarPanel::mnuPreviousYearClick()
{
    select(previousYear(m_selected, m_clock.today()));
}

void CalendarPanel::mnuNewDateClick()
{
    const QDate selected = m_selected;
    if (newDate)
        newDate(selected > m_clock.today() ? selected : QDate());
}

void CalendarPanel::insertSelectedDate()
{
    if (reminderPanelOpen && reminderPanelOpen())
        return;
    if (insertDate)
        insertDate(m_selected);
}

void CalendarPanel::cldCalendarDblClick()
{
    if (reminderPanelOpen && reminderPanelOpen()) {
        KalenderEin();
        m_store.calendarChanged = true;
        if (newDate)
            newDate(m_selected);
        return;
    }
    if (insertDate)
        insertDate(m_selected);
}

void CalendarPanel::KalenderEin()
{
    loadCalendar();
    show();
    raise();
}

void CalendarPanel::KalenderAus()
{
    hide();
}

void CalendarPanel::tbnCalendarclick()
{
    if (isVisible())
        KalenderAus();
    else
        KalenderEin();
    m_store.calendarChanged = true;
}

void CalendarPanel::keepInside()
{
    const QRect nb = notebook();
    QRect r = geometry();
    if (r.right() > nb.right())
        r.moveRight(nb.right());
    if (r.bottom() > nb.bottom())
        r.moveBottom(nb.bottom());
    if (r.left() < nb.left())
        r.moveLeft(nb.left());
    if (r.top() < nb.top())
        r.moveTop(nb.top());
    setGeometry(r);
}

void CalendarPanel::loadCalendar()
{
    if (m_store.calendarLoaded)
        return;
    const TCalendarInternalLoadSaveState state = m_store.loadCalendar();
    if (state == CALENDAR_ERRORINDEX || state == CALENDAR_ERRORLOCKED)
        return; // the emergency exit is on its way
    const TCalendarConfig &config = m_store.config();
    const QRect nb = notebook();
    if (state == CALENDAR_ERRORNOTEXISTS) {
        move(nb.right() - panelWidth + 1, nb.bottom() - panelHeight + 1);
    } else {
        const QRect pixels =
            relative::relativeToPixels(config.calendarPosition, nb.width(), nb.height(), true);
        move(pixels.left() + 30, nb.top() + pixels.top());
        keepInside();
    }
    static constexpr Qt::DayOfWeek days[] = {Qt::Monday, Qt::Tuesday,  Qt::Wednesday, Qt::Thursday,
                                             Qt::Friday, Qt::Saturday, Qt::Sunday};
    m_firstDayOfWeek = days[std::size_t(config.calendarStartOfWeek)];
    if (m_calendar)
        m_calendar->setFirstDayOfWeek(m_firstDayOfWeek);
    if (config.calendarFontSize > 0) {
        QFont f = m_calendar ? m_calendar->font() : font();
        f.setPointSize(config.calendarFontSize + 5);
        m_calendarFont = f;
        if (m_calendar)
            m_calendar->setFont(f);
        m_caption->setFont(f);
    }
    if (state == CALENDAR_ERRORNOTEXISTS) {
        show();
        raise();
        m_store.calendarChanged = true;
        saveCalendar();
        return;
    }
    setVisible(config.calendarVisible);
    if (isVisible())
        raise();
    m_store.calendarChanged = false;
}

bool CalendarPanel::saveCalendar()
{
    if (m_store.calendarChanged) {
        const QRect nb = notebook();
        TCalendarConfig &config = m_store.config();
        const QRect shifted(x() - 30, y() - nb.top(), width(), height());
        const QRect stored = relative::pixelsToRelative(shifted, nb.width(), nb.height(), true);
        config.calendarPosition = stored;
        config.calendarVisible = isVisible();
    }
    return m_store.saveCalendar();
}

bool CalendarPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caption) {
        const QEvent::Type type = event->type();
        // Only mouse events are taken as such.
        auto *mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                              type == QEvent::MouseButtonRelease
                          ? static_cast<QMouseEvent *>(event)
                          : nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                m_dragStart = mouse->globalPosition().toPoint();
                m_panelStart = pos();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                move(m_panelStart + mouse->globalPosition().toPoint() - m_dragStart);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging && mouse->button() == Qt::LeftButton) {
                m_dragging = false;
                keepInside();
                raise();
                m_store.calendarChanged = true;
                return true;
            }
            break;
        default:
            break;
        }
    } else if ((watched == m_left || watched == m_right) && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (watched == m_left)
            mnuPreviousYearClick();
        else
            mnuNextYearClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
