#include "organizer/reminders/ReminderPanel.h"

#include "organizer/reminders/ReminderDelegate.h"
#include "organizer/reminders/ReminderModel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

namespace {
constexpr int buttonSize = 56;

QToolButton *headerButton(const QString &name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(buttonSize, buttonSize);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

Qt::CursorShape cursorFor(int zone)
{
    switch (zone) {
    case 1:
    case 5:
        return Qt::SizeFDiagCursor;
    case 3:
    case 7:
        return Qt::SizeBDiagCursor;
    case 2:
    case 6:
        return Qt::SizeVerCursor;
    case 4:
    case 8:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeAllCursor;
    }
}
} // namespace

ReminderPanel::ReminderPanel(ReminderModel &model, QWidget *parent) : QFrame(parent), m_model(model)
{
    setObjectName(u"pnlReminder"_s);
    setMouseTracking(true);
    setAutoFillBackground(false);
    setToolTip(u"Press down left mouse button to move this dialog window around."_s);

    m_newDate = headerButton(u"JvImageNewDate"_s, u"New"_s, u"Set up an new appointment"_s, this);
    m_deleteDate = headerButton(u"JvImageDeleteDate"_s, u"Delete"_s, u"Delete the selected date"_s, this);
    m_openCalendar = headerButton(u"JvImageOpenCalendar"_s, u"Calendar"_s, u"Open the calendar [F7]"_s, this);
    connect(m_openCalendar, &QToolButton::clicked, this, &ReminderPanel::calendarRequested);
    m_close = headerButton(u"JvImageCloseReminder"_s, u"\u00D7"_s,
                           u"Close the reminder - it waits for your appointments in the background"_s, this);
    m_close->setFixedSize(24, 24);
    connect(m_newDate, &QToolButton::clicked, this, &ReminderPanel::newDateRequested);
    connect(m_deleteDate, &QToolButton::clicked, this, [this] {
        if (currentEntry() >= 0)
            Q_EMIT deleteRequested(currentEntry());
    });
    connect(m_close, &QToolButton::clicked, this, &ReminderPanel::closeRequested);

    m_grid = new QTableView(this);
    m_grid->setObjectName(u"stgReminder"_s);
    m_grid->setModel(&m_model);
    m_grid->setItemDelegate(new ReminderDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(30);
    m_grid->horizontalHeader()->setFixedHeight(17 + 4);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setWordWrap(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont headerFont = m_grid->horizontalHeader()->font();
    headerFont.setBold(true);
    m_grid->horizontalHeader()->setFont(headerFont);
    if (m_grid->font().pointSize() > 0 && m_grid->font().pointSize() < 8) {
        QFont f = m_grid->font();
        f.setPointSize(8);
        m_grid->setFont(f);
    }
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_grid->horizontalHeader()->viewport()->installEventFilter(this);

    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const int row = index.row();
        if (m_model.cellText(row, SubjectColumn).isEmpty())
            Q_EMIT newDateRequested();
        else
            Q_EMIT changeRequested(row);
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] {
        fitColumnsToContents();
        spreadColumnsEvenly();
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { m_borderDragged = true; });
    connect(m_grid, &QTableView::customContextMenuRequested, this,
            [this](const QPoint &pos) { openMenu(m_grid->viewport()->mapToGlobal(pos)); });
    connect(m_grid, &QTableView::clicked, this, &ReminderPanel::updateDeleteButton);

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"pmnReminder"_s);
    m_menu->addAction(u"&New Date"_s, this, &ReminderPanel::newDateRequested);
    m_change = m_menu->addAction(u"&Change"_s, this, [this] {
        if (currentEntry() >= 0 && !m_model.cellText(currentEntry(), SubjectColumn).isEmpty())
            Q_EMIT changeRequested(currentEntry());
    });
    m_delete = m_menu->addAction(u"&Delete"_s, this, [this] {
        if (currentEntry() >= 0)
            Q_EMIT deleteRequested(currentEntry());
    });
    m_menu->addSeparator();
    m_printPortrait = m_menu->addAction(u"Print Portrait"_s, this,
                                        [this] { Q_EMIT printRequested(QPageLayout::Portrait); });
    m_printPortrait->setObjectName(u"mnuPrintPortrait"_s);
    m_printLandscape = m_menu->addAction(u"Print Landscape"_s, this,
                                         [this] { Q_EMIT printRequested(QPageLayout::Landscape); });
    m_printLandscape->setObjectName(u"mnuPrintLandscape"_s);
    m_menu->addSeparator();
    const QString names[reminderColumnCount] = {u"Date"_s, u"Time"_s, u"Subject"_s, u"Location"_s,
                                                u"Priority"_s};
    const QString objectNames[reminderColumnCount] = {u"mnuColumnDate"_s, u"mnuColumnTime"_s,
                                                      u"mnuColumnSubject"_s, u"mnuColumnLocation"_s,
                                                      u"mnuColumnPriority"_s};
    for (int n = 0; n < reminderColumnCount; ++n) {
        QAction *item = m_menu->addAction(names[n]);
        item->setObjectName(objectNames[n]);
        item->setCheckable(true);
        item->setChecked(true);
        connect(item, &QAction::triggered, this, [this, n] { columnItemClicked(n + 1); });
        m_columnItems[std::size_t(n)] = item;
    }
    resize(500, 400);
    layoutInner();
    updateDeleteButton();
}

PanelLimits ReminderPanel::limits() const
{
    PanelLimits l;
    l.notebook = notebookRect ? notebookRect() : (parentWidget() ? parentWidget()->rect() : rect());
    l.minimumWidth = m_deleteDate->geometry().right() + 1 + 10;
    l.minimumHeight = 2 * 100;
    return l;
}

ColumnWidths ReminderPanel::columnWidths() const
{
    ColumnWidths widths{};
    for (int c = 0; c < gridColumnCount; ++c)
        widths[c] = m_grid->isColumnHidden(c) ? -1 : m_grid->columnWidth(c);
    return widths;
}

void ReminderPanel::setColumnWidths(const ColumnWidths &widths)
{
    for (int c = 0; c < gridColumnCount; ++c) {
        m_grid->setColumnHidden(c, widths[c] < 0);
        if (widths[c] >= 0)
            m_grid->setColumnWidth(c, widths[c]);
    }
    m_borderDragged = false;
}

std::array<bool, reminderColumnCount> ReminderPanel::columnsChecked() const
{
    std::array<bool, reminderColumnCount> checked{};
    for (int n = 0; n < reminderColumnCount; ++n)
        checked[n] = m_columnItems[n]->isChecked();
    return checked;
}

void ReminderPanel::setColumnsChecked(const std::array<bool, reminderColumnCount> &checked)
{
    for (int n = 0; n < reminderColumnCount; ++n)
        m_columnItems[n]->setChecked(checked[n]);
}

void ReminderPanel::spreadColumnsEvenly()
{
    ColumnWidths widths = columnWidths();
    // The rule reserves 94 pixels beside the columns 1 ... 5 (the icon column and
    // the borders); here the viewport already excludes borders and scroll bar.
    spreadEvenly(widths, m_grid->viewport()->width() + 94 - iconColumnWidth, false);
    setColumnWidths(widths);
    if (widths[SubjectColumn] >= 0 && !m_columnItems[SubjectColumn - 1]->isChecked())
        m_columnItems[SubjectColumn - 1]->setChecked(true);
}

void ReminderPanel::fitColumnsToContents()
{
    const QFontMetrics metrics(m_grid->font());
    const QFontMetrics headerMetrics(m_grid->horizontalHeader()->font());
    ColumnWidths widths = columnWidths();
    widths[IconColumn] = iconColumnWidth;
    for (int c = DateColumn; c < gridColumnCount; ++c) {
        if (widths[c] < 0)
            continue;
        int widest = headerMetrics.horizontalAdvance(
            m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int row = 0; row < m_model.rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(m_model.cellText(row, c)));
        if (c == PriorityColumn)
            widest = std::max(widest, 69);
        if (widest > 10)
            widths[c] = widest + 1 + 5;
    }
    setColumnWidths(widths);
}

void ReminderPanel::layoutInner()
{
    m_newDate->move(6, 4);
    m_deleteDate->move(6 + buttonSize + 6, 4);
    m_openCalendar->move(6 + 2 * (buttonSize + 6), 4);
    m_close->move(width() - 29, 6);
    const int top = headerHeight;
    m_grid->setGeometry(6, top, std::max(0, width() - 16), std::max(0, height() - top - 8));
}

bool ReminderPanel::hasEntries() const
{
    return !m_model.cellText(0, SubjectColumn).isEmpty() || m_model.rowCount() > 1;
}

int ReminderPanel::currentEntry() const
{
    const QModelIndexList rows =
        m_grid->selectionModel() ? m_grid->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void ReminderPanel::selectEntry(int index)
{
    if (index < 0 || index >= m_model.rowCount())
        return;
    m_grid->selectRow(index);
    m_model.setCurrentRow(index);
    updateDeleteButton();
}

void ReminderPanel::updateDeleteButton()
{
    const int entry = currentEntry();
    m_model.setCurrentRow(entry);
    m_deleteDate->setEnabled(hasEntries() && entry >= 0 && !m_model.cellText(entry, SubjectColumn).isEmpty());
}

void ReminderPanel::clearSelection()
{
    m_grid->clearSelection();
    m_grid->setCurrentIndex({});
    m_model.setCurrentRow(-1);
    updateDeleteButton();
}

printing::PrintTable ReminderPanel::printTable() const
{
    printing::PrintTable table;
    table.title = u"Quirewell Reminder"_s;
    const ColumnWidths widths = columnWidths();
    for (const int width : widths)
        table.columnWidths.append(width);
    QStringList header;
    for (int c = 0; c < gridColumnCount; ++c)
        header.append(m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    table.rows.append(header);
    for (int row = 0; row < m_model.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < gridColumnCount; ++c)
            cells.append(m_model.cellText(row, c));
        table.rows.append(cells);
    }
    return table;
}

void ReminderPanel::columnItemClicked(int column)
{
    ColumnWidths widths = columnWidths();
    std::array<bool, reminderColumnCount> checked = columnsChecked();
    // The action has already flipped its mark; the rule decides from the mark before the click.
    checked[std::size_t(column - 1)] = !checked[std::size_t(column - 1)];
    toggleColumn(widths, checked, column);
    setColumnsChecked(checked);
    setColumnWidths(widths);
    spreadColumnsEvenly();
}

void ReminderPanel::openMenu(const QPoint &globalPos)
{
    const bool entries = hasEntries();
    m_change->setEnabled(entries);
    m_delete->setEnabled(entries);
    m_printPortrait->setEnabled(entries);
    m_printLandscape->setEnabled(entries);
    m_menu->popup(globalPos);
}

int ReminderPanel::zoneAt(const QPoint &pos) const
{
    if (pos.y() < headerHeight)
        return dragZone(pos, QSize(width(), headerHeight), true);
    return dragZone(pos - QPoint(0, headerHeight), QSize(width(), height() - headerHeight), false);
}

void ReminderPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient header(0, 0, 0, headerHeight);
    header.setColorAt(0, QColor(96, 132, 182));
    header.setColorAt(1, QColor(58, 88, 140));
    p.fillRect(QRect(0, 0, width(), headerHeight), header);
    p.fillRect(QRect(0, headerHeight, width(), height() - headerHeight), QColor(226, 232, 242));
    p.setPen(QColor(40, 60, 100));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ReminderPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutInner();
}

void ReminderPanel::mousePressEvent(QMouseEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::ControlModifier;
    if (event->button() != Qt::LeftButton || mods != Qt::NoModifier) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_dragZone = zoneAt(event->position().toPoint());
    m_dragStart = event->globalPosition().toPoint();
    m_startRect = geometry();
    raise();
}

void ReminderPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragZone == 0) {
        setCursor(cursorFor(zoneAt(event->position().toPoint())));
        return;
    }
    const QRect next = dragged(m_dragZone, m_startRect, event->globalPosition().toPoint() - m_dragStart);
    if (acceptDrag(m_dragZone, next, limits())) {
        setGeometry(next);
        layoutInner();
    }
}

void ReminderPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragZone == 0 || event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    m_dragZone = 0;
    setGeometry(settled(geometry(), limits()));
    layoutInner();
    spreadColumnsEvenly();
}

bool ReminderPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease &&
        m_borderDragged) {
        m_borderDragged = false;
        spreadColumnsEvenly();
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int entry = currentEntry();
        const bool hasSubject = entry >= 0 && !m_model.cellText(entry, SubjectColumn).isEmpty();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && entry >= 0) {
            if (hasSubject)
                Q_EMIT changeRequested(entry);
            return true;
        }
        if (key->key() == Qt::Key_Delete && hasSubject) {
            Q_EMIT deleteRequested(entry);
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
            if (index.isValid())
                selectEntry(index.row());
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::Wheel && currentEntry() < 0 &&
        m_grid->isVisible())
        selectEntry(0);
    if (watched == m_grid && event->type() == QEvent::FocusOut && !isAncestorOf(QApplication::focusWidget()))
        clearSelection();
    return QFrame::eventFilter(watched, event);
}
