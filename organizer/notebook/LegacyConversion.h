#pragma once
// A category of the older six-page format as the record of a category file:
// the category design its line 37 names lays the pages out, the tab order
// puts them under their tabs, and every field's text becomes RTF (the plain
// text of the older product is read as a text field reads it).

#include "organizer/notebook/WindowScaling.h"
#include "organizer/storage/CategoryRecord.h"
#include "organizer/storage/LegacyFiles.h"
#include "organizer/storage/Reminder.h"

#include <QByteArray>
#include <QString>

namespace legacyconversion {

// The record to write for `old`, named `categoryName` (from its column);
// the empty form when nothing is in it. Plain text is written in `fontFamily`
// at the text fields' standard size.
CategoryRecord categoryRecord(const legacy::LegacyCategory &old, const QString &categoryName,
                              const QString &fontFamily = QStringLiteral("Times New Roman"));

// A field's content as the category file stores it: RTF stays byte for byte,
// anything else is read as plain text and written as RTF. `empty` tells
// whether it shows nothing but blanks.
QByteArray fieldRtf(const QByteArray &content, bool &empty,
                    const QString &fontFamily = QStringLiteral("Times New Roman"));

// The reminder configuration for the four window positions of the older
// layout (legacy::readOldReminderWindows) in a window laid out as `layout`:
// the defaults with the grid's shown columns spread evenly and its lines on;
// a value above 0 places the panel's left or top, or the preview field's, by
// the old rule, 0 or less puts the panel at the notebook's lower right corner
// and the preview field at its default place.
TReminderConfig oldReminderConfig(const std::array<int, 4> &windows, const WindowScaling::Layout &layout);

} // namespace legacyconversion
