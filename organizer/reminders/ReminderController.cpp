#include "organizer/reminders/ReminderController.h"

#include "companion/CompanionTable.h"
#include "companion/loader/CompanionLibrary.h"
#include "organizer/diagnostics/Reporter.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/printing/ListPrinter.h"
#include "organizer/reminders/CalendarPanel.h"
#include "organizer/reminders/DatePreviewBar.h"
#include "organizer/reminders/ReminderModel.h"
#include "organizer/reminders/ReminderPanel.h"
#include "organizer/reminders/TimerLaunch.h"
#include "organizer/reminders/core/ReminderEditing.h"
#include "organizer/reminders/core/ReminderRules.h"
#include "organizer/storage/RelativeRect.h"

#include <QFont>
#include <QPrinter>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

namespace {
const QString cancelled = u"*Cancel*"_s;
}

ReminderController::ReminderController(StorageContext &context, QWidget *window, const ReminderClock &clock,
                                       DateDialog dialog)
    : QObject(window), m_context(context), m_store(context), m_clock(clock), m_dialog(std::move(dialog)),
      m_model(std::make_unique<ReminderModel>(m_store.records(), clock)),
      m_watch(std::make_unique<AlarmWatch>(m_store.records(), m_memory, clock))
{
    m_timer = new QTimer(this);
    m_timer->setInterval(5000);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &ReminderController::tmrReminderTimer);
    m_panel = new ReminderPanel(*m_model, window);
    m_panel->hide();
    m_panel->notebookRect = [this] {
        return notebookRect ? notebookRect()
                            : (m_panel->parentWidget() ? m_panel->parentWidget()->rect() : QRect());
    };
    m_store.captureConfig = [this](TReminderConfig &config) { captureConfig(config); };
    connect(m_panel, &ReminderPanel::newDateRequested, this, [this] { TerminEingebenEin(); });
    connect(m_panel, &ReminderPanel::calendarRequested, this, [this] { m_calendar->tbnCalendarclick(); });
    m_calendar = new CalendarPanel(context, clock, window);
    m_calendar->notebookRect = [this] { return m_panel->notebookRect(); };
    m_calendar->reminderPanelOpen = [this] { return panelOpen(); };
    m_calendar->newDate = [this](const QDate &start) { TerminEingebenEin(start); };
    m_preview = new DatePreviewBar(window);
    m_preview->closeRequested = [this] { m_preview->hide(); };
    m_preview->iconClicked = [this] { tbnReminderOnClick(); };
    m_preview->moved = [this] {
        m_previewMoved = true;
        m_store.reminderConfigChanged = true;
    };
    auto *f7 = new QShortcut(QKeySequence(Qt::Key_F7), window);
    f7->setContext(Qt::WindowShortcut);
    connect(f7, &QShortcut::activated, this, [this] { m_calendar->tbnCalendarclick(); });
    connect(m_panel, &ReminderPanel::changeRequested, this, [this](int entry) {
        if (m_store.testForReminderChange()) {
            refreshReminder(); // the user repeats the action on the fresh list
            return;
        }
        TerminBearbeitenEin(entry);
    });
    connect(m_panel, &ReminderPanel::deleteRequested, this, &ReminderController::deleteDate);
    connect(m_panel, &ReminderPanel::closeRequested, this, &ReminderController::ReminderAus);
    connect(m_panel, &ReminderPanel::printRequested, this, &ReminderController::printList);
}

bool ReminderController::printList(QPageLayout::Orientation orientation)
{
    const TraceScope trace(u"PrintStringGrid"_s);
    Reporter &reporter = m_context.reporter();
    if (!reporter.askYesNo(
            u"Do you want to print the reminder dates now?\r\nIt is no print preview possible!"_s))
        return false;
    const printing::PrintTable table = m_panel->printTable();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientation);
    printer.setDocName(table.title);
    const bool chosen =
        choosePrinter ? choosePrinter(printer) : printing::askForPrinter(printer, m_panel->window());
    if (!chosen)
        return false;
    bool printed = false;
    {
        const printing::BusyCursor busy;
        printed = printing::PrintStringGrid(printer, table, orientation);
    }
    if (!printed)
        reporter.showError(
            u"Problem while trying to print.\r\nPlease make sure that your printer is ready and try again."_s);
    return printed;
}

ReminderController::~ReminderController() = default;

void ReminderController::loadReminder()
{
    if (m_store.reminderLoaded)
        return;
    m_store.reminderLoaded = true;
    const TReminderConfigInternalLoadSaveState configState = m_store.loadReminderConfig();
    if (configState == REMINDERCONFIG_ERRORINDEX || configState == REMINDERCONFIG_ERRORLOCKED) {
        // The emergency exit is on its way; nothing is saved.
        m_store.reminderLoaded = false;
        return;
    }
    const TReminderConfigInternalLoadSaveState dataState = m_store.loadReminderData(m_clock.today());
    if (dataState == REMINDERCONFIG_ERRORINDEX || dataState == REMINDERCONFIG_ERRORLOCKED) {
        m_store.reminderLoaded = false;
        return;
    }
    loadAlarmMemory();
    refreshReminder();
    applyConfig(configState == REMINDERCONFIG_ERRORNOTEXISTS);
    m_panel->clearSelection();
}

void ReminderController::loadAlarmMemory()
{
    QByteArray bytes;
    if (m_context.fs().readAll(m_context.pathOf(QString::fromLatin1(AlarmMemory::fileName)), bytes))
        m_memory = AlarmMemory::fromText(bytes);
    m_memory.prune(m_store.records());
}

void ReminderController::saveAlarmMemory()
{
    if (!m_memory.changed)
        return;
    m_memory.prune(m_store.records());
    // A failure only means an alarm may show once more after a restart.
    if (m_context.fs().writeAll(m_context.pathOf(QString::fromLatin1(AlarmMemory::fileName)),
                                m_memory.toText()))
        m_memory.changed = false;
}

void ReminderController::computeNextDueEvent()
{
    m_memory.applyTo(m_store.records());
    const NextDueEvent &next = m_watch->computeNextDueEvent();
    for (const QString &error : m_watch->takeErrors())
        m_context.reporter().showError(error);
    if (next.nextDueExists && !m_timerPaused)
        m_timer->start();
    else
        m_timer->stop();
}

void ReminderController::pauseReminderTimer(bool paused)
{
    m_timerPaused = paused;
    if (paused)
        m_timer->stop();
    else
        computeNextDueEvent();
}

bool ReminderController::reminderTimerActive() const
{
    return m_timer->isActive();
}

void ReminderController::showDatePreview()
{
    const TReminderConfig &config = m_store.config();
    if (config.reminderConfigPreviewFieldShow == NEVERVISIBLE) {
        m_preview->hide();
        return;
    }
    QWidget *window = m_preview->parentWidget();
    const QRect stored = relative::relativeToPixels(config.reminderConfigPreviewPosition, window->width(),
                                                    window->height(), true);
    const int width = std::clamp(stored.width(), 101, 999);
    const int left = std::clamp(stored.left(), 0, std::max(0, window->width() - 50));
    const int top = std::clamp(stored.top(), 0, std::max(0, window->height() - DatePreviewBar::barHeight));
    m_preview->setGeometry(left, top, width, DatePreviewBar::barHeight);
    refreshPreviewField();
    m_preview->show();
    m_preview->raise();
}

void ReminderController::refreshPreviewField()
{
    if (m_store.config().reminderConfigPreviewFieldShow == NEVERVISIBLE) {
        m_preview->hide();
        return;
    }
    const QDateTime now = m_clock.now();
    m_previewDay = now.date();
    m_preview->apply(previewState(m_store.records(), now));
}

void ReminderController::tmrReminderTimer()
{
    m_timer->stop();
    m_preview->blink();
    // A window left open over midnight: "tomorrow" becomes "today".
    if (m_preview->state().refreshEachTick || m_previewDay != m_clock.today())
        refreshPreviewField();
    if (m_store.records().isEmpty() || !m_watch->next().nextDueExists)
        return;
    if (searchRunning && searchRunning())
        return;
    const AlarmWatch::TickResult result = m_watch->tick();
    if (result.listChanged) {
        m_store.reminderDataChanged = true;
        m_store.saveReminder();
        refreshReminder();
    }
    if (result.memoryChanged)
        saveAlarmMemory();
    for (const QString &error : result.errors)
        m_context.reporter().showError(error);
    if (!result.notices.isEmpty() || result.listChanged)
        refreshPreviewField();
    for (const AlarmNotice &notice : result.notices) {
        if (showNotice)
            showNotice(notice);
        else
            showNoticeDefault(notice);
    }
    computeNextDueEvent();
}

void ReminderController::showNoticeDefault(const AlarmNotice &notice)
{
    if (notice.items.isEmpty())
        return;
    const AlarmItem &first = notice.items.first();
    if (windowHidden && notifyDesktop && windowHidden())
        notifyDesktop(u"Quirewell"_s, first.dateText + u", "_s + first.timeText + u": "_s + first.subject);
    if (notice.alarmType == OVENCHIME && startTimerPlugin(m_context, notice.timerArguments))
        return;
    // Without a usable library there is no alarm window (the start-up has said so).
    const companion::Table *library =
        (companionLibrary ? *companionLibrary : companion::Library::besideTheProgram()).table();
    if (!library)
        return;
    QList<companion::AlarmLine> more;
    for (qsizetype i = 1; i < notice.items.size(); ++i) {
        const AlarmItem &item = notice.items.at(i);
        more << companion::AlarmLine{item.subject, item.dateText, item.timeText, item.location};
    }
    library->showAlarm(notice.kind, first.subject, first.dateText, first.timeText, first.location,
                       notice.repetitionCount, 0, 1, m_mainFont, m_panel->window(), more);
}

bool ReminderController::doNotCloseWatchDate()
{
    if (m_store.records().isEmpty()) {
        m_timer->stop();
        return false;
    }
    const std::optional<QString> question =
        stayInBackgroundQuestion(m_store.records(), m_watch->next(), m_clock.now());
    return question && m_context.reporter().askYesNo(*question);
}

void ReminderController::applyConfig(bool firstStart)
{
    TReminderConfig &config = m_store.config();
    const QRect notebook = m_panel->limits().notebook;
    ColumnWidths widths{};
    widths[IconColumn] = iconColumnWidth;
    std::array<bool, reminderColumnCount> visible = config.reminderConfigColumnVisible;
    if (firstStart) {
        visible[LocationColumn - 1] = false;
        const QRect place = placeFromStored(config.reminderConfigMainReminderPosition, notebook);
        m_panel->setGeometry(
            QRect(QPoint(notebook.right() - place.width() + 1, notebook.bottom() - place.height() + 1),
                  place.size()));
    } else {
        m_panel->setGeometry(placeFromStored(config.reminderConfigMainReminderPosition, notebook));
    }
    m_panel->layoutInner();
    m_panel->grid()->setShowGrid(config.reminderConfigColumnGrid);
    for (int n = 1; n <= reminderColumnCount; ++n)
        widths[n] = visible[n - 1] ? config.reminderConfigColumnWidth[n - 1] : -1;
    m_panel->setColumnsChecked(visible);
    m_panel->setColumnWidths(widths);
    if (config.reminderConfigFontSizeMainReminder > 0) {
        QFont f = m_panel->grid()->font();
        f.setPointSize(config.reminderConfigFontSizeMainReminder + 5);
        m_panel->grid()->setFont(f);
    }
    if (firstStart) {
        m_panel->spreadColumnsEvenly();
        m_store.reminderConfigChanged = true;
        m_store.saveReminderConfig();
    }
    if (config.reminderConfigReminderVisible)
        ReminderEin();
    else
        ReminderAus();
}

void ReminderController::captureConfig(TReminderConfig &config) const
{
    const ColumnWidths widths = m_panel->columnWidths();
    const std::array<bool, reminderColumnCount> checked = m_panel->columnsChecked();
    for (int n = 1; n <= reminderColumnCount; ++n) {
        config.reminderConfigColumnVisible[n - 1] = checked[n - 1];
        if (checked[n - 1] && widths[n] >= 0)
            config.reminderConfigColumnWidth[n - 1] = widths[n];
    }
    config.reminderConfigMainReminderPosition =
        storedFromPlace(m_panel->geometry(), m_panel->limits().notebook);
    config.reminderConfigReminderVisible = m_panel->isVisible();
    // Only a bar the user placed: a never-shown bar keeps the stored place.
    if (m_previewMoved) {
        const QWidget *window = m_preview->parentWidget();
        config.reminderConfigPreviewPosition =
            relative::pixelsToRelative(m_preview->geometry(), window->width(), window->height(), true);
    }
}

bool ReminderController::saveReminder(bool atExit)
{
    return m_store.saveReminder(atExit);
}

void ReminderController::notebookChanged()
{
    if (!m_store.reminderLoaded)
        return;
    m_panel->setGeometry(settled(m_panel->geometry(), m_panel->limits()));
    m_panel->layoutInner();
    m_panel->spreadColumnsEvenly();
}

void ReminderController::setMainFont(const QString &family)
{
    if (family.isEmpty())
        return;
    m_mainFont = family;
    QFont f = m_panel->grid()->font();
    f.setFamily(family);
    m_panel->grid()->setFont(f);
}

bool ReminderController::panelOpen() const
{
    return m_panel->isVisible();
}

void ReminderController::ReminderEin()
{
    m_panel->show();
    m_panel->raise();
    m_panel->updateDeleteButton();
    m_panel->spreadColumnsEvenly();
}

void ReminderController::ReminderAus()
{
    m_panel->hide();
}

void ReminderController::tbnReminderOnClick()
{
    if (panelOpen())
        ReminderAus();
    else
        ReminderEin();
}

void ReminderController::refreshReminder()
{
    // No tick while the grid is rebuilt.
    m_timer->stop();
    m_model->refresh();
    refreshPreviewField();
    computeNextDueEvent();
}

void ReminderController::afterEdit(qsizetype index)
{
    refreshReminder();
    m_panel->spreadColumnsEvenly();
    if (index >= 0 && m_panel->isVisible()) {
        m_panel->selectEntry(int(index));
        m_panel->grid()->setFocus();
    }
}

void ReminderController::TerminEingebenEin(const QDate &startDate)
{
    const TraceScope trace(u"TerminEingebenEin"_s);
    m_panel->clearSelection();
    if (m_store.testForReminderChange())
        refreshReminder();
    TReminderDataRecord start;
    const QDate today = startDate.isValid() ? startDate : m_clock.today();
    start.reminderYear = today.year();
    start.reminderMonth = today.month();
    start.reminderDay = today.day();
    start.reminderHour = 12;
    start.reminderMinute = 0;
    start.reminderSubject = u"..."_s;
    m_timer->stop();
    const TReminderDataRecord result = m_dialog(true, start);
    if (result.reminderSubject == cancelled) {
        computeNextDueEvent();
        return;
    }
    afterEdit(insertNewEntry(m_store, result).index);
}

void ReminderController::TerminBearbeitenEin(int entry)
{
    if (entry < 0 || entry >= m_store.records().size())
        return;
    const TraceScope trace(u"TerminBearbeitenEin"_s);
    const TReminderDataRecord original = m_store.records().at(entry);
    m_timer->stop();
    const TReminderDataRecord result = m_dialog(false, original);
    if (result.reminderSubject == cancelled) {
        computeNextDueEvent();
        return;
    }
    const EditResult edit = replaceEntry(m_store, original, result);
    if (edit.originalGone)
        m_context.reporter().showInformation(
            u"The date was changed or deleted meanwhile by a different program. Your changed date was added again: "_s +
            result.reminderSubject);
    afterEdit(edit.index);
}

void ReminderController::deleteDate(int entry)
{
    if (m_store.testForReminderChange()) {
        refreshReminder();
        return;
    }
    if (entry < 0 || entry >= m_store.records().size())
        return;
    // Remember what the user is asked about, so a change meanwhile cannot redirect the delete.
    const TReminderDataRecord record = m_store.records().at(entry);
    if (!m_context.reporter().askYesNo(u"Do you really want to delete this date: "_s + subjectText(record) +
                                       u'?'))
        return;
    deleteEntry(m_store, entry, record);
    refreshReminder();
    m_panel->spreadColumnsEvenly();
    m_panel->clearSelection();
}
