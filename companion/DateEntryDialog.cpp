#include "companion/DateEntryDialog.h"

#include "platform/files/AnsiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

using namespace Qt::Literals::StringLiterals;

namespace companion {

namespace {
const QStringList weekdayCodes = {u"MO"_s, u"TU"_s, u"WE"_s, u"TH"_s, u"FR"_s, u"SA"_s, u"SU"_s};

QComboBox *combo(const QString &name, const QStringList &items, int current, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(std::clamp(current, 0, int(items.size()) - 1));
    return box;
}

QSpinBox *spin(const QString &name, int minimum, int maximum, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(std::clamp(value, minimum, maximum));
    return box;
}

QLineEdit *line(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(DateEntryDialog::cleanTypedText(text), parent);
    edit->setObjectName(name);
    edit->setMaxLength(250);
    // Pasted or typed text is cleaned as it arrives, so what is seen is what is saved.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &now) {
        const QString clean = DateEntryDialog::cleanTypedText(now);
        if (clean != now) {
            const int cursor = edit->cursorPosition();
            edit->setText(clean);
            edit->setCursorPosition(std::min(cursor, int(clean.size())));
        }
    });
    return edit;
}
} // namespace

QString DateEntryDialog::cleanTypedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() || c.isLowSurrogate())
            continue; // outside the code page in any case
        if (c.category() == QChar::Other_Control) {
            out += u' ';
            continue;
        }
        if (c != u'?' && ansi::table::encode(QStringView(&c, 1)) == "?")
            continue;
        out += c;
    }
    return out;
}

DateEntryDialog::DateEntryDialog(bool isNew, const QString &fontName, bool onTop,
                                 const TReminderDataRecord &initial, QWidget *parent)
    : QDialog(parent), m_initial(initial)
{
    setObjectName(u"GetDate"_s);
    setWindowTitle(isNew ? u"New Date"_s : u"Change Date"_s);
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    if (!fontName.isEmpty()) {
        QFont f = font();
        f.setFamily(fontName);
        setFont(f);
    }

    QDate date(initial.reminderYear, initial.reminderMonth, initial.reminderDay);
    if (!date.isValid())
        date = QDate::currentDate();
    m_date = new QDateEdit(date, this);
    m_date->setObjectName(u"dateEdit"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(u"yyyy-MM-dd (ddd)"_s);
    m_time = new QTimeEdit(
        QTime(std::clamp(initial.reminderHour, 0, 23), std::clamp(initial.reminderMinute, 0, 59)), this);
    m_time->setObjectName(u"timeEdit"_s);
    m_time->setDisplayFormat(u"HH:mm"_s);
    m_subject = line(u"subjectEdit"_s, initial.reminderSubject, this);
    m_location = line(u"locationEdit"_s, initial.reminderLocation, this);
    const QStringList priorities = {u"High"_s, u"Normal"_s, u"Low"_s};
    const qsizetype priority = priorities.indexOf(initial.reminderPriority);
    m_priority = combo(u"priorityBox"_s, priorities, priority < 0 ? 1 : int(priority), this);
    m_alarmType =
        combo(u"alarmTypeBox"_s, {u"No alarm"_s, u"Pop-up window"_s, u"Countdown timer"_s, u"My own"_s},
              initial.reminderAlarmType, this);
    m_beforeDays = spin(u"beforeDaysBox"_s, 0, 14, initial.reminderAlarmBeforeDays, this);
    m_beforeHours = spin(u"beforeHoursBox"_s, 0, 23, initial.reminderAlarmBeforeHours, this);
    m_beforeMinutes = spin(u"beforeMinutesBox"_s, 0, 59, initial.reminderAlarmBeforeMins, this);
    m_alarmRepeat = combo(u"alarmRepeatBox"_s,
                          {u"At the date"_s, u"Early warning only"_s, u"Early warning and at the date"_s},
                          initial.reminderAlarmRepeat, this);
    m_repetition = combo(u"repetitionBox"_s, {u"None"_s, u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s},
                         initial.reminderRepetitionTerm, this);
    const QString detail = initial.reminderRepetitionDetail;
    bool isNumber = false;
    const int every = detail.toInt(&isNumber);
    m_interval = spin(u"intervalBox"_s, 1, 99, isNumber && detail.size() < 3 ? every : 1, this);
    m_interval->setPrefix(u"every "_s);
    auto *weekdayRow = new QHBoxLayout;
    for (const QString &code : weekdayCodes) {
        auto *box = new QCheckBox(code.left(1) + code.mid(1).toLower(), this);
        box->setObjectName(u"weekday"_s + code);
        box->setChecked(detail.size() >= 3 && detail.contains(code));
        weekdayRow->addWidget(box);
        m_weekdays.append(box);
        connect(box, &QCheckBox::toggled, this, &DateEntryDialog::updateEnabled);
    }
    m_birthYear = spin(u"birthYearBox"_s, 0, 9999, initial.reminderBirthYear, this);
    m_birthYear->setSpecialValueText(u"none"_s);

    auto *lead = new QHBoxLayout;
    lead->addWidget(m_beforeDays);
    lead->addWidget(new QLabel(u"days"_s, this));
    lead->addWidget(m_beforeHours);
    lead->addWidget(new QLabel(u"hours"_s, this));
    lead->addWidget(m_beforeMinutes);
    lead->addWidget(new QLabel(u"minutes"_s, this));
    auto *repeatRow = new QHBoxLayout;
    repeatRow->addWidget(m_repetition);
    repeatRow->addWidget(m_interval);

    auto *form = new QFormLayout;
    form->addRow(u"&Date:"_s, m_date);
    form->addRow(u"&Time:"_s, m_time);
    form->addRow(u"&Subject:"_s, m_subject);
    form->addRow(u"&Location:"_s, m_location);
    form->addRow(u"&Priority:"_s, m_priority);
    form->addRow(u"&Alarm:"_s, m_alarmType);
    form->addRow(u"Warn before:"_s, lead);
    form->addRow(u"Alarm &when:"_s, m_alarmRepeat);
    form->addRow(u"Repeat:"_s, repeatRow);
    form->addRow(u"On weekdays:"_s, weekdayRow);
    form->addRow(u"&Birth year:"_s, m_birthYear);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"okButton"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cancelButton"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_alarmType, &QComboBox::currentIndexChanged, this, &DateEntryDialog::updateEnabled);
    connect(m_alarmRepeat, &QComboBox::currentIndexChanged, this, &DateEntryDialog::updateEnabled);
    connect(m_repetition, &QComboBox::currentIndexChanged, this, &DateEntryDialog::updateEnabled);
    updateEnabled();
    m_subject->setFocus();
    m_subject->selectAll();
}

void DateEntryDialog::updateEnabled()
{
    const bool alarm = m_alarmType->currentIndex() != OFF;
    const bool early = alarm && m_alarmRepeat->currentIndex() != ATDATE;
    m_alarmRepeat->setEnabled(alarm);
    m_beforeDays->setEnabled(early);
    m_beforeHours->setEnabled(early);
    m_beforeMinutes->setEnabled(early);
    const int term = m_repetition->currentIndex();
    bool anyWeekday = false;
    for (QCheckBox *box : m_weekdays) {
        box->setEnabled(term == DAILY);
        anyWeekday = anyWeekday || box->isChecked();
    }
    m_interval->setEnabled(term == WEEKLY || term == MONTHLY || (term == DAILY && !anyWeekday));
    m_birthYear->setEnabled(term == YEARLY);
}

TReminderDataRecord DateEntryDialog::record() const
{
    TReminderDataRecord r = m_initial;
    const QDate date = m_date->date();
    r.reminderYear = date.year();
    r.reminderMonth = date.month();
    r.reminderDay = date.day();
    r.reminderHour = m_time->time().hour();
    r.reminderMinute = m_time->time().minute();
    r.reminderSubject = cleanTypedText(m_subject->text());
    r.reminderLocation = cleanTypedText(m_location->text());
    static const QString priorities[] = {u"High"_s, u"Normal"_s, u"Low"_s};
    r.reminderPriority = priorities[std::clamp(m_priority->currentIndex(), 0, 2)];
    r.reminderAlarmType = TReminderAlarmType(std::max(0, m_alarmType->currentIndex()));
    r.reminderAlarmBeforeDays = m_beforeDays->value();
    r.reminderAlarmBeforeHours = m_beforeHours->value();
    r.reminderAlarmBeforeMins = m_beforeMinutes->value();
    r.reminderAlarmRepeat = TReminderAlarmRepeat(std::max(0, m_alarmRepeat->currentIndex()));
    r.reminderRepetitionTerm = TReminderRepetitionTerm(std::max(0, m_repetition->currentIndex()));
    QStringList days;
    for (int i = 0; i < m_weekdays.size(); ++i)
        if (m_weekdays.at(i)->isChecked())
            days.append(weekdayCodes.at(i));
    switch (r.reminderRepetitionTerm) {
    case DAILY:
        // A list of weekdays needs three characters at least to be told from a number of days.
        r.reminderRepetitionDetail = days.isEmpty()     ? QString::number(m_interval->value())
                                     : days.size() == 1 ? days.constFirst() + u','
                                                        : days.join(u',');
        break;
    case WEEKLY:
    case MONTHLY:
        r.reminderRepetitionDetail =
            m_interval->value() == 1 ? QString() : QString::number(m_interval->value());
        break;
    case NONE:
    case YEARLY:
        r.reminderRepetitionDetail.clear();
        break;
    }
    r.reminderBirthYear = r.reminderRepetitionTerm == YEARLY ? m_birthYear->value() : 0;
    return r;
}

} // namespace companion
