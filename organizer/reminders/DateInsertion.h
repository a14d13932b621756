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

// Where a calendar date goes: the field being edited (focused) when it is an
// editable text or line field inside the window and visible; otherwise the
// first text field of the page shown, when that one is visible and editable.
// Null when neither takes text.
QWidget *dateInsertionTarget(const QWidget *window, QWidget *focused, QWidget *firstTextField);

} // namespace reminders
