#pragma once
// The timer's arithmetic and text rules, free of widgets and clocks so that
// they can be checked case by case: time display, +/- limits, shortened file
// names, the target-time box and the start parameters.

#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace TimerRules {

inline constexpr int kDefaultSeconds = 720;   // 12 minutes
inline constexpr int kMaxTargetMinutes = 961; // a target further ahead is refused
inline const QString kDefaultFirstLine = QStringLiteral("Ovenchime!");

// Minutes (at least two digits) and seconds (two digits) of the time left; below 1 shows 0.
struct TimeText
{
    QString minutes;
    QString seconds;
};
TimeText formatTimeLeft(int secondsLeft);

// +1 / +5 / -1 / -5 minutes. Adding stops short of 999:59; subtracting stops at 0.
int plusOne(int secondsLeft);
int plusFive(int secondsLeft);
int minusOne(int secondsLeft);
int minusFive(int secondsLeft);

// A text longer than `width` keeps its start and end around "...".
QString Mince(const QString &text, int width);

// The target-time box's text made into "HH:MM" (anything unreadable gives "12:00").
QString normalizeTargetTime(const QString &text);

// The drop-down list of target times: the quarter hours left in this hour, then
// every quarter hour of the next fifteen hours.
QStringList targetTimeList(const QTime &now);

// Minutes from now to the target clock time, both cut to the whole minute; a
// target not later than now means that time tomorrow.
int targetDifferenceMinutes(const QTime &now, const QTime &target);

// The seconds a chosen target time sets (the extra minute included), or
// nothing when the target is more than kMaxTargetMinutes ahead.
std::optional<int> secondsForTarget(const QTime &now, const QTime &target);

// Seconds set by typing into the time display; nothing when the typed value
// is not taken (not a number, or minutes above 999).
std::optional<int> typedMinutes(const QString &minutesText, const QString &secondsText);
std::optional<int> typedSeconds(const QString &minutesText, const QString &secondsText);

// What the command line asks for. Arguments come without the program name.
struct StartParameters
{
    int secondsLeft = kDefaultSeconds;
    QString firstLine = kDefaultFirstLine; // the text of the first text line
    bool firstLineShown = false;
    bool reminderMode = false; // "-t0" with a text: "Remind me later!" instead of the time
    QStringList errors;        // messages to show, e.g. "Wrong start parameter: abc"
};
StartParameters parseStartParameters(const QStringList &arguments);

} // namespace TimerRules
