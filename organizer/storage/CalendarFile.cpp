#include "organizer/storage/CalendarFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace calendarfile {

namespace {

const QString rootOpen = u"<QuirewellCalendar>"_s;
const QString rootClose = u"</QuirewellCalendar>"_s;
constexpr int valueLines = 8;

const std::array<QString, 7> dayWords = {
    u"MONDAY"_s, u"TUESDAY"_s, u"WEDNESDAY"_s, u"THURSDAY"_s, u"FRIDAY"_s, u"SATURDAY"_s, u"SUNDAY"_s,
};

// A line without a value starts the week on Monday, an unknown word on Sunday.
TCalendarStartOfWeek readStartOfWeek(const QString &line)
{
    const QString word = tagged::readTextValue(line, dayWords[0]);
    for (std::size_t i = 0; i < dayWords.size(); ++i) {
        if (word == dayWords[i])
            return TCalendarStartOfWeek(i);
    }
    return TCalendarStartOfWeek::SUNDAY;
}

QString tagPrefix(const QString &tag)
{
    const QString opened = u'<' + tag + u'>';
    return QString(4, u' ') + opened + QString(std::max<qsizetype>(1, 19 - opened.size()), u' ');
}

} // namespace

QString startOfWeekText(TCalendarStartOfWeek day)
{
    const auto index = std::size_t(day);
    return index < dayWords.size() ? dayWords[index] : dayWords.back();
}

void readLines(const QStringList &lines, TCalendarConfig &config)
{
    config.calendarInternalLoadSaveState = CALENDAR_LOADSAVEOKAY;
    const qsizetype anchor = tagged::findAnchor(lines, rootOpen);
    if (anchor < 0 || tagged::findAnchor(lines, rootClose) < 0) {
        config.calendarInternalLoadSaveState = CALENDAR_ERRORINDEX;
        return;
    }
    const qsizetype available = std::min<qsizetype>(valueLines, lines.size() - anchor - 1);
    if (available < valueLines)
        config.calendarInternalLoadSaveState = CALENDAR_ERRORINDEX;
    const auto line = [&](int offset) { return lines.at(anchor + offset); };
    for (int offset = 1; offset <= available; ++offset) {
        switch (offset) {
        case 1:
            config.calendarStartOfWeek = readStartOfWeek(line(1));
            break;
        case 2:
            config.calendarFontSize = std::uint8_t(tagged::readIntegerValue(line(2), 0, 0, 26));
            break;
        case 3:
            config.calendarPosition.moveLeft(tagged::readIntegerValue(line(3), 0, 0, 10000));
            break;
        case 4:
            config.calendarPosition.moveTop(tagged::readIntegerValue(line(4), 0, 0, 10000));
            break;
        case 5:
            config.calendarPosition.setWidth(tagged::readIntegerValue(line(5), 0, 0, 10000));
            break;
        case 6:
            config.calendarPosition.setHeight(tagged::readIntegerValue(line(6), 0, 0, 10000));
            break;
        case 7:
            config.calendarShowWeek = tagged::readBooleanValue(line(7), false);
            break;
        case 8:
            config.calendarVisible = tagged::readBooleanValue(line(8), true);
            break;
        }
    }
}

void read(const QByteArray &bytes, TCalendarConfig &config)
{
    readLines(ansi::readLines(bytes), config);
}

QStringList lines(const TCalendarConfig &config)
{
    using tagged::booleanText;
    using tagged::valueLine;
    const QRect &position = config.calendarPosition;
    QStringList out;
    out << tagged::xmlDeclaration << tagged::kindComment(u"Calendar-Format"_s) << rootOpen;
    out << valueLine(tagPrefix(u"StartOfWeek"_s), startOfWeekText(config.calendarStartOfWeek));
    out << valueLine(tagPrefix(u"FontSize"_s), QString::number(config.calendarFontSize));
    out << valueLine(tagPrefix(u"PositionLeft"_s), QString::number(position.left()));
    out << valueLine(tagPrefix(u"PositionTop"_s), QString::number(position.top()));
    out << valueLine(tagPrefix(u"PositionWidth"_s), QString::number(position.width()));
    out << valueLine(tagPrefix(u"PositionHeight"_s), QString::number(position.height()));
    out << valueLine(tagPrefix(u"ShowCalendarWeek"_s), booleanText(config.calendarShowWeek));
    out << valueLine(tagPrefix(u"CalendarVisible"_s), booleanText(config.calendarVisible));
    out << rootClose;
    return out;
}

QByteArray write(const TCalendarConfig &config)
{
    return ansi::joinLines(lines(config));
}

} // namespace calendarfile
