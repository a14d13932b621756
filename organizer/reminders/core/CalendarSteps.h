#pragma once
// The calendar panel's steps without a window: month and year steps of the
// selected day, and the caption.

#include <QDate>
#include <QString>

namespace reminders {

constexpr int calendarFirstYear = 1900;
constexpr int calendarLastYear = 2100;

// "<" and ">": a day above 28 becomes 28, then one month back or on; landing
// in today's month selects today.
QDate previousMonth(const QDate &selected, const QDate &today);
QDate nextMonth(const QDate &selected, const QDate &today);
// "&Previous year" and "Ne&xt year": a day above 28 becomes 1, the year moves
// within 1900 … 2100; landing in today's month selects today.
QDate previousYear(const QDate &selected, const QDate &today);
QDate nextYear(const QDate &selected, const QDate &today);

// "Sept 2024".
QString monthCaption(const QDate &shown);

} // namespace reminders
