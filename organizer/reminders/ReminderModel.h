#pragma once
// The reminder grid's rows over the list of entries: one row per entry (an
// empty list shows one empty row), the cell texts from the reminder rules
// and, for the delegate, each row's icon code and cell look.

#include "organizer/reminders/core/ReminderClock.h"
#include "organizer/storage/Reminder.h"

#include <QAbstractTableModel>
#include <QLocale>

class ReminderModel : public QAbstractTableModel
{
public:
    enum Role { IconCodeRole = Qt::UserRole + 1, PriorityBarRole, CellBackgroundRole };

    ReminderModel(TReminderDataRecords &records, const ReminderClock &clock, QObject *parent = nullptr);

    // refreshReminder: repairs impossible dates in the entries themselves and
    // rebuilds every row (the day labels follow the clock).
    void refresh();
    void setLocale(const QLocale &locale) { m_locale = locale; }
    // The row of the current entry painted without its day colour.
    void setCurrentRow(int row) { m_currentRow = row; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The texts of a row's cells as the grid shows them (empty past the list).
    QString cellText(int row, int column) const;

private:
    TReminderDataRecords &m_records;
    const ReminderClock &m_clock;
    QLocale m_locale = QLocale::system();
    int m_currentRow = -1;
};
