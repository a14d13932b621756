// Reads arbitrary bytes as a calendar file; every value must stay in its
// range, and the record must write and read back to itself.
#include "organizer/storage/CalendarFile.h"

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TCalendarConfig config;
    calendarfile::read(bytes, config);
    check(config.calendarInternalLoadSaveState == CALENDAR_LOADSAVEOKAY ||
          config.calendarInternalLoadSaveState == CALENDAR_ERRORINDEX);
    check(std::uint8_t(config.calendarStartOfWeek) <= std::uint8_t(TCalendarStartOfWeek::SUNDAY));
    check(config.calendarFontSize <= 26);
    const QRect &position = config.calendarPosition;
    for (const int value : {position.left(), position.top(), position.width(), position.height()})
        check(value >= 0 && value <= 10000);

    const QByteArray written = calendarfile::write(config);
    check(written.count("\r\n") == 12);
    TCalendarConfig again;
    calendarfile::read(written, again);
    check(again.calendarInternalLoadSaveState == CALENDAR_LOADSAVEOKAY);
    again.calendarInternalLoadSaveState = config.calendarInternalLoadSaveState;
    check(again == config);
    return 0;
}
