#include "organizer/reminders/core/PreviewRules.h"

#include "organizer/reminders/core/ReminderRules.h"

using namespace Qt::Literals::StringLiterals;

namespace reminders {

namespace {
void colours(PreviewState &s, QColor background, QColor hover, QColor text)
{
    s.background = background;
    s.hover = hover;
    s.textColor = text;
}
} // namespace

bool isHoverColour(const QColor &c)
{
    return c == QColor(174, 255, 176) || c == QColor(215, 215, 215) || c == QColor(255, 217, 218) ||
           c == QColor(180, 175, 254);
}

PreviewState previewState(TReminderDataRecords &records, const QDateTime &now, const QLocale &locale)
{
    PreviewState s;
    if (records.isEmpty()) {
        s.text = u"No appointments registered"_s;
        return s;
    }
    TReminderDataRecord &r = records.first();
    repairDate(r);
    const QDate date(r.reminderYear, r.reminderMonth, r.reminderDay);
    const QString &subject = r.reminderSubject;
    const QString weekday = locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    const qint64 days = now.date().daysTo(date);
    const QColor white(255, 255, 255);
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    const QColor pink(255, 217, 218);
    if (days >= 3) {
        colours(s, white, QColor(180, 175, 254), QColor(0, 0, 255));
        const QString shortDate = locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + u", "_s +
                                  shortMonthName(locale, date.month()) + u'.' +
                                  u"%1"_s.arg(date.day(), 2, 10, QLatin1Char('0'));
        s.text = u"In %1 days (%2): %3"_s.arg(days).arg(shortDate, subject);
    } else if (days == 2) {
        colours(s, white, QColor(174, 255, 176), green);
        s.text = u"Date at day after tomorrow (%1): %2"_s.arg(weekday, subject);
    } else if (days == 1) {
        colours(s, QColor(0, 255, 0), QColor(174, 255, 176), green);
        s.text = u"Date tomorrow (%1): %2"_s.arg(weekday, subject);
    } else if (days == 0) {
        const int hour = now.time().hour();
        const int minute = now.time().minute();
        colours(s, QColor(255, 225, 225), pink, red);
        if (r.reminderHour < hour) {
            colours(s, white, pink, red);
            s.text = u"You have missed in the last hours: %1"_s.arg(subject);
            s.blinking = true;
        } else if (r.reminderHour == hour && r.reminderMinute < minute) {
            colours(s, white, pink, red);
            s.text = u"You have missed in the last minutes: %1"_s.arg(subject);
            s.blinking = true;
        } else if (r.reminderHour == hour && r.reminderMinute <= minute + 1) {
            s.bold = true;
            s.text = u"Attention! Now is a date: %1"_s.arg(subject);
            s.blinking = true;
            s.refreshEachTick = true;
        } else if (r.reminderHour == hour) {
            s.bold = true;
            s.text = u"Attention! In %1 minutes (at %2) is a date: %3"_s.arg(r.reminderMinute - minute)
                         .arg(timeText(r), subject);
            s.refreshEachTick = true;
        } else if (r.reminderHour == hour + 1) {
            s.text = u"Attention! In the next hour at %1 is a date: %2"_s.arg(timeText(r), subject);
            s.refreshEachTick = true;
        } else {
            s.text = u"Today, at %1: %2"_s.arg(timeText(r), subject);
        }
    } else {
        colours(s, QColor(192, 192, 192), QColor(215, 215, 215), QColor(92, 92, 92));
        s.blinking = true;
        if (days == -1)
            s.text = u"You have missed a date yesterday: %1"_s.arg(subject);
        else if (days == -2)
            s.text = u"Date missed the day before yesterday: %1"_s.arg(subject);
        else
            s.text = u"You have missed a date: %1"_s.arg(subject);
    }
    return s;
}

} // namespace reminders
