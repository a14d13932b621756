#include "organizer/reminders/core/ReminderRules.h"

using namespace Qt::Literals::StringLiterals;

namespace reminders {

bool isShown(const TReminderDataRecord &record)
{
    return record.reminderYear > 0;
}

bool repairDate(TReminderDataRecord &record)
{
    bool changed = false;
    while (!QDate::isValid(record.reminderYear, record.reminderMonth, record.reminderDay)) {
        changed = true;
        if (record.reminderDay < 29) {
            record.reminderYear = 1900;
            record.reminderMonth = 1;
            record.reminderDay = 1;
        } else {
            --record.reminderDay;
        }
    }
    return changed;
}

namespace {
qint64 sortKey(const TReminderDataRecord &r)
{
    return (((qint64(r.reminderYear) * 13 + r.reminderMonth) * 32 + r.reminderDay) * 24 + r.reminderHour) *
               60 +
           r.reminderMinute;
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

QString dayLabel(qint64 offset)
{
    switch (offset) {
    case 0:
        return u"Today, "_s;
    case 1:
        return u"Tomorrow, "_s;
    case 2:
        return u"Day after tomorrow, "_s;
    case -1:
        return u"Yesterday, "_s;
    case -2:
        return u"Day before yesterday, "_s;
    default:
        return {};
    }
}
} // namespace

qsizetype insertPosition(const TReminderDataRecords &records, const TReminderDataRecord &entry)
{
    const qint64 key = sortKey(entry);
    for (qsizetype i = 0; i < records.size(); ++i)
        if (sortKey(records.at(i)) >= key)
            return i;
    return records.size();
}

QString shortMonthName(const QLocale &locale, int month)
{
    QString name = locale.monthName(month, QLocale::ShortFormat);
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

QString dateText(const QDate &date, const QDate &today, const QLocale &locale)
{
    const QString month = shortMonthName(locale, date.month());
    const QString day = twoDigits(date.day());
    const QString weekday = locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    if (date.year() > today.year())
        return QString::number(date.year()).rightJustified(4, u'0') + u'-' + month + u'-' + day + u" ("_s +
               weekday + u')';
    const QString label = dayLabel(today.daysTo(date));
    if (!label.isEmpty())
        return label + locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + u" ("_s + month + u'.' + day +
               u')';
    return month + u'-' + day + u" ("_s + weekday + u')';
}

QString timeText(const TReminderDataRecord &record)
{
    return twoDigits(record.reminderHour) + u':' + twoDigits(record.reminderMinute);
}

bool isBirthday(const TReminderDataRecord &record)
{
    return record.reminderRepetitionTerm == YEARLY && record.reminderBirthYear != 0;
}

QString subjectText(const TReminderDataRecord &record)
{
    if (!isBirthday(record))
        return record.reminderSubject;
    return record.reminderSubject + u" ("_s +
           QString::number(record.reminderYear - record.reminderBirthYear) + u" Years)"_s;
}

int iconCode(const TReminderDataRecord &record)
{
    // Columns: neither, alarm, repeat only, alarm and repeat, birthday, birthday and alarm.
    static constexpr int codes[3][6] = {{0, 1, 2, 5, 12, 13}, {3, 6, 7, 8, 14, 15}, {4, 9, 10, 11, 16, 17}};
    int row = 0;
    if (record.reminderPriority == u"High"_s)
        row = 1;
    else if (record.reminderPriority == u"Low"_s)
        row = 2;
    else if (record.reminderPriority != u"Normal"_s)
        return 0;
    const bool alarm = record.reminderAlarmType != OFF;
    const bool repeat = record.reminderRepetitionTerm != NONE;
    int column = 0;
    if (isBirthday(record))
        column = alarm ? 5 : 4;
    else if (alarm && repeat)
        column = 3;
    else if (repeat)
        column = 2;
    else if (alarm)
        column = 1;
    return codes[row][column];
}

QList<Icon> iconPictures(int code)
{
    using enum Icon;
    switch (code) {
    case 1:
        return {Alarm};
    case 2:
        return {Repetition};
    case 3:
        return {High};
    case 4:
        return {Low};
    case 5:
        return {Alarm, Repetition};
    case 6:
        return {High, Alarm};
    case 7:
        return {High, Repetition};
    case 8:
        return {High, Alarm, Repetition};
    case 9:
        return {Low, Alarm};
    case 10:
        return {Low, Repetition};
    case 11:
        return {Low, Alarm, Repetition};
    case 12:
        return {Birthday};
    case 13:
        return {Alarm, Birthday};
    case 14:
        return {High, Birthday};
    case 15:
        return {High, Alarm, Birthday};
    case 16:
        return {Low, Birthday};
    case 17:
        return {Low, Alarm, Birthday};
    default:
        return {};
    }
}

CellStyle cellStyle(int column, const QString &dateCell, const QString &priorityCell, bool currentRow)
{
    CellStyle style;
    const QColor green(0, 128, 0);
    const QColor grey(128, 128, 128);
    const bool today = dateCell.contains(u"Today"_s);
    if (today) {
        style.background = QColor(255, 245, 245);
        style.text = QColor(255, 0, 0);
    } else if (dateCell.contains(u"Tomorrow"_s)) {
        style.background = QColor(245, 255, 245);
        if (column == DateColumn)
            style.text = green;
    } else if (dateCell.contains(u"Day after tomorrow"_s)) {
        style.background = QColor(255, 255, 245);
        if (column == DateColumn)
            style.text = green;
    } else if (dateCell.contains(u"Yesterday"_s) || dateCell.contains(u"Day before yesterday"_s)) {
        style.text = grey;
    }
    if (priorityCell.contains(u"High"_s)) {
        style.background = QColor(255, 217, 217);
        style.bold = true;
        if (column == PriorityColumn)
            style.bar = PriorityBar::Red;
    } else if (priorityCell.contains(u"Low"_s)) {
        if (column >= TimeColumn && !today)
            style.text = grey;
        if (column == PriorityColumn)
            style.bar = PriorityBar::Grey;
    } else if (priorityCell.contains(u"Normal"_s)) {
        if (column == PriorityColumn)
            style.bar = PriorityBar::Neutral;
    }
    if (currentRow)
        style.background.reset();
    return style;
}

void spreadEvenly(ColumnWidths &widths, int gridWidth, bool verticalScrollBar)
{
    widths[IconColumn] = iconColumnWidth;
    const int available = gridWidth - (verticalScrollBar ? 116 : 94);
    int visible = 0;
    int sum = 0;
    for (int c = DateColumn; c <= PriorityColumn; ++c) {
        sum += widths[c];
        if (widths[c] >= 0)
            ++visible;
    }
    if (visible == 0) {
        // Nothing would be shown and nothing could take the space.
        widths[SubjectColumn] = std::max(available, 15);
        return;
    }
    if (sum > available) {
        const int excess = sum - available;
        const int share = excess / visible;
        int rest = excess % visible;
        static constexpr std::pair<int, int> minimums[] = {
            {DateColumn, 28}, {TimeColumn, 5}, {LocationColumn, 20}, {PriorityColumn, 15}};
        for (const auto &[c, minimum] : minimums) {
            if (widths[c] < 0)
                continue;
            const int give = std::clamp(widths[c] - minimum, 0, share);
            widths[c] -= give;
            rest += share - give;
        }
        if (widths[SubjectColumn] >= 0) {
            widths[SubjectColumn] -= share + rest;
            if (widths[SubjectColumn] <= 14) {
                const int missing = 15 - widths[SubjectColumn];
                widths[SubjectColumn] = 15;
                if (widths[PriorityColumn] >= 0)
                    widths[PriorityColumn] = std::max(1, widths[PriorityColumn] - missing);
            }
        }
    } else if (sum < available) {
        int growing = 0;
        for (int c = DateColumn; c <= PriorityColumn; ++c)
            if (widths[c] > 0)
                ++growing;
        // Visible columns that all have no width yet grow alike.
        const int threshold = growing > 0 ? 1 : 0;
        if (growing == 0)
            growing = visible;
        const int share = (available - sum) / growing;
        const int rest = (available - sum) % growing;
        for (int c = DateColumn; c <= PriorityColumn; ++c)
            if (widths[c] >= threshold)
                widths[c] += share + (c == SubjectColumn ? rest : 0);
    }
}

void toggleColumn(ColumnWidths &widths, std::array<bool, reminderColumnCount> &visible, int column)
{
    if (column < DateColumn || column > PriorityColumn)
        return;
    bool &checked = visible[std::size_t(column - 1)];
    if (checked) {
        int shown = 0;
        for (bool v : visible)
            shown += v ? 1 : 0;
        if (shown <= 1)
            return;
        checked = false;
        widths[column] = -1;
        return;
    }
    widths[column] = 100;
    if (column > DateColumn && widths[column - 1] > 25)
        widths[column - 1] -= 20;
    checked = true;
}

} // namespace reminders
