#include "timer/core/TimerRules.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace TimerRules {

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A whole decimal number with an optional sign and nothing else.
std::optional<int> wholeNumber(const QString &text)
{
    static const QRegularExpression number(u"^[+-]?[0-9]+$"_s);
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QChar(u'0'));
}

} // namespace

TimeText formatTimeLeft(int secondsLeft)
{
    const int s = secondsLeft < 1 ? 0 : secondsLeft;
    return {twoDigits(s / 60), twoDigits(s % 60)};
}

int plusOne(int secondsLeft)
{
    return secondsLeft > 59939 ? secondsLeft : secondsLeft + 60;
}

int plusFive(int secondsLeft)
{
    return secondsLeft > 59699 ? secondsLeft : secondsLeft + 300;
}

int minusOne(int secondsLeft)
{
    return qMax(0, secondsLeft - 60);
}

int minusFive(int secondsLeft)
{
    return qMax(0, secondsLeft - 300);
}

QString Mince(const QString &text, int width)
{
    if (text.size() <= width)
        return text;
    const int half = width / 2;
    // Keeps characters 1 .. half-2 and (length - half + 2) .. length, counted from 1.
    return text.left(qMax(0, half - 2)) + u"..."_s + text.mid(qMax(0, text.size() - half + 1));
}

QString normalizeTargetTime(const QString &input)
{
    const QString fallback = u"12:00"_s;
    const QString text = input.left(5);
    if (text.isEmpty())
        return fallback;

    QString hour;
    QString minutes;
    if (text.size() == 1) {
        if (!isDigit(text[0]))
            return fallback;
        hour = u"0"_s + text[0];
        minutes = u"00"_s;
    } else if (text.size() == 2) {
        if (isDigit(text[0]) && isDigit(text[1]))
            hour = text;
        else if (isDigit(text[1]))
            hour = u"0"_s + text[1];
        else
            return fallback;
        minutes = u"00"_s;
    } else {
        if (!isDigit(text[0]))
            return fallback;
        int pos = 1;
        if (isDigit(text[1])) {
            hour = text.left(2);
            pos = 2;
        } else {
            hour = u"0"_s + text[0];
        }
        QString rest = text.mid(pos);
        for (int dropped = 0; dropped < 2 && !rest.isEmpty() && !isDigit(rest[0]); ++dropped)
            rest.remove(0, 1);
        if (rest.isEmpty())
            minutes = u"00"_s;
        else if (!isDigit(rest[0]))
            return fallback;
        else if (rest.size() >= 2 && isDigit(rest[1]))
            minutes = rest.left(2);
        else
            minutes = u"0"_s + rest[0];
    }

    int h = hour.toInt();
    int m = minutes.toInt();
    if (h < 0 || h == 24)
        h = 0;
    else if (h > 24)
        h = 23;
    if (m < 0)
        m = 0;
    else if (m >= 60)
        m = 59;
    return twoDigits(h) + u":"_s + twoDigits(m);
}

QStringList targetTimeList(const QTime &now)
{
    QStringList list;
    const int hour = now.hour();
    const int minute = now.minute();
    const QString h = twoDigits(hour);
    if (minute <= 14)
        list << h + u":15"_s;
    if (minute < 30)
        list << h + u":30"_s;
    if (minute < 45)
        list << h + u":45"_s;
    for (int i = 1; i <= 15; ++i) {
        const QString next = twoDigits((hour + i) % 24);
        list << next + u":00"_s << next + u":15"_s << next + u":30"_s << next + u":45"_s;
    }
    return list;
}

int targetDifferenceMinutes(const QTime &now, const QTime &target)
{
    const int nowMinutes = now.hour() * 60 + now.minute();
    const int targetMinutes = target.hour() * 60 + target.minute();
    int difference = targetMinutes - nowMinutes;
    if (difference <= 0)
        difference += 24 * 60;
    return difference;
}

std::optional<int> secondsForTarget(const QTime &now, const QTime &target)
{
    const int difference = targetDifferenceMinutes(now, target);
    if (difference > kMaxTargetMinutes)
        return std::nullopt;
    return difference * 60 + 60;
}

std::optional<int> typedMinutes(const QString &minutesText, const QString &secondsText)
{
    const auto minutes = wholeNumber(minutesText);
    if (!minutes || *minutes < 0 || *minutes > 999)
        return std::nullopt;
    return wholeNumber(secondsText).value_or(0) + 60 * *minutes;
}

std::optional<int> typedSeconds(const QString &minutesText, const QString &secondsText)
{
    const auto seconds = wholeNumber(secondsText);
    if (!seconds || *seconds < 0)
        return std::nullopt;
    return qMin(*seconds, 59) + 60 * wholeNumber(minutesText).value_or(0);
}

StartParameters parseStartParameters(const QStringList &arguments)
{
    StartParameters p;
    if (arguments.isEmpty())
        return p;

    const QString &first = arguments[0];
    if (first.startsWith(u"-t"_s)) {
        const QString rest = first.mid(2);
        if (const auto minutes = wholeNumber(rest)) {
            if (*minutes >= 0 && *minutes <= 999)
                p.secondsLeft = *minutes * 60;
        } else {
            p.errors << u"Wrong start parameter: "_s + rest;
        }
    }

    if (arguments.size() >= 2) {
        const QString &second = arguments[1];
        if (second.startsWith(u"-s"_s)) {
            p.firstLine = second.mid(2).replace(u'_', u' ');
            p.firstLineShown = true;
            p.reminderMode = first == u"-t0"_s;
        } else {
            p.firstLine = kDefaultFirstLine;
            p.firstLineShown = false;
        }
    }
    return p;
}

} // namespace TimerRules
