#include "organizer/reminders/ReminderModel.h"

#include "organizer/reminders/core/ReminderRules.h"

#include <QFont>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

ReminderModel::ReminderModel(TReminderDataRecords &records, const ReminderClock &clock, QObject *parent)
    : QAbstractTableModel(parent), m_records(records), m_clock(clock)
{
}

void ReminderModel::refresh()
{
    beginResetModel();
    for (TReminderDataRecord &r : m_records)
        if (isShown(r))
            repairDate(r);
    endResetModel();
}

int ReminderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(1, int(m_records.size()));
}

int ReminderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : gridColumnCount;
}

QString ReminderModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_records.size())
        return {};
    const TReminderDataRecord &r = m_records.at(row);
    if (!isShown(r))
        return {};
    switch (column) {
    case IconColumn:
        return QString::number(iconCode(r));
    case DateColumn:
        return dateText(QDate(r.reminderYear, r.reminderMonth, r.reminderDay), m_clock.today(), m_locale);
    case TimeColumn:
        return timeText(r);
    case SubjectColumn:
        return subjectText(r);
    case LocationColumn:
        return r.reminderLocation;
    case PriorityColumn:
        return r.reminderPriority;
    default:
        return {};
    }
}

QVariant ReminderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    const QString text = cellText(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return column == IconColumn || column == PriorityColumn ? QVariant() : QVariant(text);
    case IconCodeRole:
        return text.isEmpty() ? 0 : cellText(row, IconColumn).toInt();
    default:
        break;
    }
    if (text.isEmpty() && column != IconColumn)
        return {};
    const CellStyle style =
        cellStyle(column, cellText(row, DateColumn), cellText(row, PriorityColumn), row == m_currentRow);
    switch (role) {
    case Qt::ForegroundRole:
        return style.text;
    case CellBackgroundRole:
        return style.background ? QVariant(*style.background) : QVariant();
    case Qt::FontRole:
        if (style.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case PriorityBarRole:
        return int(style.bar);
    case Qt::TextAlignmentRole:
        return column == DateColumn ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant ReminderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    static const QString titles[gridColumnCount] = {QString(),    u"Date"_s, u"Time"_s,
                                                    u"Subject"_s, u"Loc."_s, u"Prio."_s};
    return section >= 0 && section < gridColumnCount ? titles[section] : QString();
}
