// The timer's readers of outside bytes: the settings file, the command line
// (arguments separated by NUL bytes) and the typed target time. The first byte
// chooses the reader; each must take anything without failing, and what it
// gives back must hold its promises.
#include "timer/core/TimerRules.h"
#include "timer/core/TimerSettings.h"

#include <QByteArray>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void settings(const QByteArray &bytes)
{
    const TimerSettings s = parseTimerSettings(bytes);
    if (s.position) {
        const QRect desktop(0, 0, 1600, 1000);
        const QPoint placed = placeStoredWindow(*s.position, desktop, desktop, QSize(171, 238));
        // Wherever the file put it, some of the window stays on the desktop.
        check(placed.x() > -171 && placed.x() < 1590 && placed.y() > -238 && placed.y() < 990);
    }
    // What is read and written again reads back the same.
    if (!s.soundFile.contains(u'\r') && !s.soundFile.contains(u'\n')) {
        const TimerSettings again =
            parseTimerSettings(serializeTimerSettings(s.soundFile, s.position.value_or(QPoint())));
        check(again.soundFile == s.soundFile);
    }
}

void arguments(const QByteArray &bytes)
{
    QStringList args;
    for (const QByteArray &part : bytes.split('\0'))
        args << QString::fromUtf8(part);
    const TimerRules::StartParameters p = TimerRules::parseStartParameters(args);
    check(p.secondsLeft >= 0 && p.secondsLeft <= 999 * 60);
    check(!p.reminderMode || p.firstLineShown);
    const TimerRules::TimeText t = TimerRules::formatTimeLeft(p.secondsLeft);
    check(t.minutes.size() >= 2 && t.seconds.size() == 2);
}

void targetTime(const QByteArray &bytes)
{
    const QString typed = QString::fromUtf8(bytes);
    const QString normalized = TimerRules::normalizeTargetTime(typed);
    static const QRegularExpression shape(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    check(shape.match(normalized).hasMatch());
    check(TimerRules::normalizeTargetTime(normalized) == normalized);
    const QString minced = TimerRules::Mince(typed, 35);
    check(minced.size() <= 35 || typed.size() <= 35);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        settings(bytes);
        break;
    case 1:
        arguments(bytes);
        break;
    default:
        targetTime(bytes);
        break;
    }
    return 0;
}
