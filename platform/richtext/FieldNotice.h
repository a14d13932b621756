#pragma once

#include <QString>

class QLabel;
class QPoint;
class QWidget;

// A short note beside the caret of a field (why a character was refused, why
// the text changed) that stays a few seconds while the user types on: a tool
// tip would vanish at the next keystroke. One note per window; plain text.
namespace FieldNotice {

inline constexpr const char *ObjectName = "qwFieldNotice";

// Shows the text below the point (field coordinates) for the time given.
void show(QWidget *field, const QPoint &at, const QString &text, int milliseconds = 4000);

// The note shown in the field's window, or nullptr.
QLabel *shown(const QWidget *field);

} // namespace FieldNotice
