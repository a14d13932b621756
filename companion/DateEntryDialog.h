#pragma once
// The appointment dialog: date (with a calendar), time, subject, location,
// priority, the alarm and its lead, the repetition and a birth year. What
// the user types is kept to one line of text the reminder file can hold.

#include "organizer/storage/Reminder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace companion {

class DateEntryDialog : public QDialog
{
public:
    DateEntryDialog(bool isNew, const QString &fontName, bool onTop, const TReminderDataRecord &initial,
                    QWidget *parent = nullptr);

    // The entry as the dialog shows it now (the initial one with the edits).
    TReminderDataRecord record() const;

    // One line the data file can hold: line breaks, tabs and other control
    // characters become blanks; characters Windows-1252 lacks are dropped.
    static QString cleanTypedText(const QString &text);

private:
    void updateEnabled();

    TReminderDataRecord m_initial;
    QDateEdit *m_date = nullptr;
    QTimeEdit *m_time = nullptr;
    QLineEdit *m_subject = nullptr;
    QLineEdit *m_location = nullptr;
    QComboBox *m_priority = nullptr;
    QComboBox *m_alarmType = nullptr;
    QSpinBox *m_beforeDays = nullptr;
    QSpinBox *m_beforeHours = nullptr;
    QSpinBox *m_beforeMinutes = nullptr;
    QComboBox *m_alarmRepeat = nullptr;
    QComboBox *m_repetition = nullptr;
    QSpinBox *m_interval = nullptr;
    QList<QCheckBox *> m_weekdays;
    QSpinBox *m_birthYear = nullptr;
};

} // namespace companion
