#pragma once
// What the date preview bar shows for the first entry of the list: its text,
// colours, and whether it blinks or is rebuilt on every tick.

#include "organizer/storage/Reminder.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace reminders {

struct PreviewState
{
    QString text;
    QColor background{192, 192, 192};
    QColor hover{215, 215, 215};
    QColor textColor{128, 128, 128};
    bool bold = false;
    bool blinking = false;
    bool refreshEachTick = false;
    bool operator==(const PreviewState &) const = default;
};

// The bar for the list's first entry (repaired like any due date), or
// "No appointments registered" for an empty list.
PreviewState previewState(TReminderDataRecords &records, const QDateTime &now,
                          const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates));

// The four hover colours: while the button shows one, the pointer is on it
// and the blink leaves the colours alone.
bool isHoverColour(const QColor &colour);

} // namespace reminders
