#include "organizer/reminders/core/CalendarSteps.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace reminders {

namespace {
QDate todayRule(const QDate &date, const QDate &today)
{
    if (date.year() == today.year() && date.month() == today.month())
        return today;
    return date;
}

QDate monthStep(const QDate &selected, const QDate &today, int months)
{
    const int day = std::min(selected.day(), 28);
    const QDate first = QDate(selected.year(), selected.month(), 1).addMonths(months);
    return todayRule(QDate(first.year(), first.month(), day), today);
}

QDate yearStep(const QDate &selected, const QDate &today, int years)
{
    const int day = selected.day() > 28 ? 1 : selected.day();
    const int year = std::clamp(selected.year() + years, calendarFirstYear, calendarLastYear);
    return todayRule(QDate(year, selected.month(), day), today);
}
} // namespace

QDate previousMonth(const QDate &selected, const QDate &today)
{
    return monthStep(selected, today, -1);
}

QDate nextMonth(const QDate &selected, const QDate &today)
{
    return monthStep(selected, today, 1);
}

QDate previousYear(const QDate &selected, const QDate &today)
{
    return yearStep(selected, today, selected.year() > calendarFirstYear ? -1 : 0);
}

QDate nextYear(const QDate &selected, const QDate &today)
{
    return yearStep(selected, today, selected.year() < calendarLastYear ? 1 : 0);
}

QString monthCaption(const QDate &shown)
{
    static const std::array<QString, 12> names{u"Jan "_s,  u"Feb "_s,  u"Mar "_s,  u"April "_s,
                                               u"May "_s,  u"June "_s, u"July "_s, u"Aug "_s,
                                               u"Sept "_s, u"Oct "_s,  u"Nov "_s,  u"Dec "_s};
    return names.at(std::size_t(shown.month() - 1)) + QString::number(shown.year());
}

} // namespace reminders
