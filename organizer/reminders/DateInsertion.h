#pragma once
// Puts a calendar date into a notebook field: into a text field as a line of
// its own below the caret's line ("Mon Jan.05" and a TAB), into a line field
// at the caret.

#include <QDate>
#include <QLocale>
#include <QString>

class QWidget;

namespace reminders {

// "Mon Jan.05" with the locale's short day and month names.
QString insertedDateText(const QDate &date, const QLocale &locale);

// Inserts into a QTextEdit or QLineEdit; false for any other widget.
bool insertDateInto(QWidget *field, const QDate &date, const QLocale &locale = QLocale());

} // namespace reminders
