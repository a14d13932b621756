#pragma once
// The rules of the reminder list that need no window: date repair, the place
// of a new entry, the texts of the grid's cells, the icon codes, the cell
// colours and the column widths that keep the grid filled.

#include "organizer/storage/Reminder.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace reminders {

// Grid columns: 0 icons, 1 Date, 2 Time, 3 Subject, 4 Location, 5 Priority.
enum GridColumn { IconColumn = 0, DateColumn, TimeColumn, SubjectColumn, LocationColumn, PriorityColumn };
constexpr int gridColumnCount = 6;
constexpr int iconColumnWidth = 91;
using ColumnWidths = std::array<int, gridColumnCount>; // -1 = hidden

// An entry shows in the grid only with a year above 0.
bool isShown(const TReminderDataRecord &record);

// Makes the stored date a calendar date: a day past the month's end steps
// back (31 April gives 30 April, 30 February 28 or 29 February); any other
// impossible date becomes 1 January 1900. True if the record changed.
bool repairDate(TReminderDataRecord &record);

// The index where a new entry goes to keep the list in date order: before the
// first entry at the same minute or later, else at the end.
qsizetype insertPosition(const TReminderDataRecords &records, const TReminderDataRecord &entry);

// A short month name without a locale's own trailing dot ("Jan", "Mär").
QString shortMonthName(const QLocale &locale, int month);

// The Date cell: "Jan-05 (Mon)", "Today, Monday (Jan.05)", ... and
// "2028-Jan-05 (Wed)" for a later year (also for tomorrow on 31 December).
QString dateText(const QDate &date, const QDate &today, const QLocale &locale);
// "09:05".
QString timeText(const TReminderDataRecord &record);
// The subject, for a birthday with the age in that year: "Anna (40 Years)".
QString subjectText(const TReminderDataRecord &record);

bool isBirthday(const TReminderDataRecord &record);
// The icon code 0 … 17 of the icon column.
int iconCode(const TReminderDataRecord &record);
enum class Icon { Alarm, Repetition, High, Low, Birthday };
// The pictures an icon code shows, left to right.
QList<Icon> iconPictures(int code);

enum class PriorityBar { None, Red, Neutral, Grey };
struct CellStyle
{
    std::optional<QColor> background; // none: the grid's own brush
    QColor text = Qt::black;
    bool bold = false;
    PriorityBar bar = PriorityBar::None;
    bool operator==(const CellStyle &) const = default;
};
// The look of a data cell from its row's Date and Priority texts. The current
// row gets no background so the selection colour shows.
CellStyle cellStyle(int column, const QString &dateCell, const QString &priorityCell, bool currentRow);

// Makes the visible columns 1 … 5 fill the grid (column 0 keeps 91 pixels):
// shrinking takes an even share from each visible column down to its minimum
// and the rest from Subject; growing adds the share to every column with a
// width. With no visible column at all Subject is shown.
void spreadEvenly(ColumnWidths &widths, int gridWidth, bool verticalScrollBar);

// A click on the column menu item of `column` (1 … 5). A checked item hides
// its column unless it is the last one shown; an unchecked one shows it at
// 100 pixels, taking 20 from the column left of it when that is wider than
// 25. `visible` holds the check marks (index 0 = column 1).
void toggleColumn(ColumnWidths &widths, std::array<bool, reminderColumnCount> &visible, int column);

} // namespace reminders
