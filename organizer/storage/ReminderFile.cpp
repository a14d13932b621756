#include "organizer/storage/ReminderFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString configRoot = u"<QuirewellReminderConfiguration>"_s;
const QString configRootClose = u"</QuirewellReminderConfiguration>"_s;
const QString anchorColumns = u"    <ReminderConfigColumns>"_s;
const QString anchorWindows = u"    <ReminderWindows>"_s;
const QString anchorPreview = u"    <Preview>"_s;

const QString dataRoot = u"<QuirewellReminderData>"_s;
const QString dataRootClose = u"</QuirewellReminderData>"_s;
const QString rowsOpen = u"<ReminderDataRows>"_s;
const QString rowsClose = u"</ReminderDataRows>"_s;
const QString setsOpen = u"<ReminderDataSets>"_s;
const QString setsClose = u"</ReminderDataSets>"_s;
const QString setClose = u"</DataSet>"_s;

constexpr int linesPerEntry = 23;

const int fallbackWidths[reminderColumnCount] = {188, 36, 111, 65, 45};

const QString showWords[] = {u"ALWAYSVISIBLE"_s, u"INTELLIGENTVISIBLE"_s, u"NEVERVISIBLE"_s};
const QString showEntryWords[] = {u"TOPENTRY"_s,     u"TOPENTRYMEDIUM"_s,     u"TOPENTRYHIGH"_s,
                                  u"NEXTDUEENTRY"_s, u"NEXTDUEENTRYMEDIUM"_s, u"NEXTDUEENTRYHIGH"_s};
const QString alarmWords[] = {u"OFF"_s, u"POPUP"_s, u"OVENCHIME"_s, u"MYOWN"_s};
const QString repeatWords[] = {u"ATDATE"_s, u"BEFORE"_s, u"BOTH"_s};
const QString termWords[] = {u"NONE"_s, u"DAILY"_s, u"WEEKLY"_s, u"MONTHLY"_s, u"YEARLY"_s};

template<std::size_t N> int wordIndex(const QString (&words)[N], const QString &word, int fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == words[i])
            return int(i);
    return fallback;
}

template<std::size_t N> const QString &wordOf(const QString (&words)[N], int value)
{
    return words[value >= 0 && std::size_t(value) < N ? std::size_t(value) : 0];
}

QString lineAt(const QStringList &lines, qsizetype index)
{
    return index >= 0 && index < lines.size() ? lines.at(index) : QString();
}

// Decimal with an optional minus sign, nothing else around it.
std::optional<int> strictInteger(const QString &text, int minimum, int maximum)
{
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == digitsFrom || text.size() > 11)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return int(value);
}

QString priorityFromWord(const QString &word)
{
    if (word == u"HIGH"_s || word == u"High"_s)
        return u"High"_s;
    if (word == u"LOW"_s || word == u"Low"_s)
        return u"Low"_s;
    return u"Normal"_s;
}

QString priorityWord(const QString &priority)
{
    if (priority == u"High"_s)
        return u"HIGH"_s;
    if (priority == u"Low"_s)
        return u"LOW"_s;
    return u"NORMAL"_s;
}

void appendRect(QStringList &out, const QString &name, const QRect &rect)
{
    out << u"        <"_s + name + u'>';
    out << tagged::valueLine(u"            <Left>   "_s, QString::number(rect.left()));
    out << tagged::valueLine(u"            <Top>    "_s, QString::number(rect.top()));
    out << tagged::valueLine(u"            <Width>  "_s, QString::number(rect.width()));
    out << tagged::valueLine(u"            <Height> "_s, QString::number(rect.height()));
    out << u"        </"_s + name + u'>';
}

QRect readRect(const QStringList &lines, qsizetype first, int minimum, int maximum)
{
    const int left = tagged::readIntegerValue(lineAt(lines, first), 0, minimum, maximum);
    const int top = tagged::readIntegerValue(lineAt(lines, first + 1), 0, minimum, maximum);
    const int width = tagged::readIntegerValue(lineAt(lines, first + 2), 0, minimum, maximum);
    const int height = tagged::readIntegerValue(lineAt(lines, first + 3), 0, minimum, maximum);
    return QRect(left, top, width, height);
}

// A bare value that equals a structure line would move the reader's anchors
// (a subject "</DataSet>" changes the stride); one trailing blank keeps it apart.
QString dataValue(const QString &text)
{
    QString value = reminderfile::cleanValue(text);
    for (const QString *structure : {&setClose, &setsOpen, &rowsOpen, &dataRootClose})
        if (value.compare(*structure, Qt::CaseInsensitive) == 0)
            value += u' ';
    return value;
}

} // namespace

namespace reminderfile {

TReminderConfig readConfigLines(const QStringList &lines)
{
    TReminderConfig config;
    const qsizetype c = tagged::findAnchor(lines, anchorColumns);
    if (c < 0 || tagged::findAnchor(lines, configRootClose) < 0) {
        config.reminderConfigInternalLoadSaveState = REMINDERCONFIG_ERRORINDEX;
        return config;
    }
    for (int n = 0; n < reminderColumnCount; ++n) {
        const qsizetype block = c + 5 * n;
        config.reminderConfigColumnVisible[n] = tagged::readBooleanValue(lineAt(lines, block + 2), true);
        config.reminderConfigColumnWidth[n] =
            tagged::readIntegerValue(lineAt(lines, block + 3), fallbackWidths[n], 0, 500);
        config.reminderConfigColumnSequenceNumber[n] = n + 1;
    }
    config.reminderConfigColumnGrid = tagged::readBooleanValue(lineAt(lines, c + 26), true);

    const qsizetype w = tagged::findAnchor(lines, anchorWindows);
    if (w >= 0) {
        config.reminderConfigEnterDateDialogPosition = readRect(lines, w + 2, 0, 10000);
        config.reminderConfigMainReminderPosition = readRect(lines, w + 8, 0, 10000);
        config.reminderConfigFontSizeMainReminder = tagged::readIntegerValue(lineAt(lines, w + 14), 0, 0, 26);
        config.reminderConfigFontSizeAlarmDialog = tagged::readIntegerValue(lineAt(lines, w + 15), 0, 0, 26);
        config.reminderConfigReminderVisible = tagged::readBooleanValue(lineAt(lines, w + 18), true);
    }
    const qsizetype p = tagged::findAnchor(lines, anchorPreview);
    if (p >= 0) {
        config.reminderConfigPreviewPosition = readRect(lines, p + 2, -1000, 20000);
        config.reminderConfigPreviewFieldShow = TPreviewFieldShow(
            wordIndex(showWords, tagged::readTextValue(lineAt(lines, p + 8), showWords[0]), ALWAYSVISIBLE));
        config.reminderConfigPreviewFieldShowEntry = TPreviewFieldShowEntry(wordIndex(
            showEntryWords, tagged::readTextValue(lineAt(lines, p + 9), showEntryWords[0]), TOPENTRY));
        config.reminderConfigPreviewFieldBeforeMinutes =
            tagged::readIntegerValue(lineAt(lines, p + 10), 0, 0, 59);
        config.reminderConfigPreviewFieldBeforeHours =
            tagged::readIntegerValue(lineAt(lines, p + 11), 0, 0, 23);
        config.reminderConfigPreviewFieldBeforeDays =
            tagged::readIntegerValue(lineAt(lines, p + 12), 2, 0, 14);
        config.reminderConfigPreviewFieldFontSize = tagged::readIntegerValue(lineAt(lines, p + 13), 0, 0, 26);
    }
    return config;
}

TReminderConfig readConfig(const QByteArray &bytes)
{
    return readConfigLines(ansi::readLines(bytes));
}

QStringList configLines(const TReminderConfig &config)
{
    QStringList out;
    out.reserve(68);
    out << tagged::xmlDeclaration << configRoot << anchorColumns;
    for (int n = 0; n < reminderColumnCount; ++n) {
        out << u"        <Column id= \""_s + QString::number(n + 1) + u"\">"_s;
        out << tagged::valueLine(u"            <reminderConfigColumnVisible>        "_s,
                                 tagged::booleanText(config.reminderConfigColumnVisible[n]));
        out << tagged::valueLine(u"            <reminderConfigColumnWidth>          "_s,
                                 QString::number(config.reminderConfigColumnWidth[n]));
        out << tagged::valueLine(u"            <reminderConfigColumnSequenceNumber> "_s,
                                 QString::number(config.reminderConfigColumnSequenceNumber[n]));
        out << u"        </Column>"_s;
    }
    out << tagged::valueLine(u"        <reminderConfigColumnGrid> "_s,
                             tagged::booleanText(config.reminderConfigColumnGrid));
    out << u"    </ReminderConfigColumns>"_s << anchorWindows;
    appendRect(out, u"EnterDateDialogPosition"_s, config.reminderConfigEnterDateDialogPosition);
    appendRect(out, u"MainReminderPosition"_s, config.reminderConfigMainReminderPosition);
    out << u"        <Fonts>"_s;
    out << tagged::valueLine(u"            <reminderConfigFontSizeMainReminder> "_s,
                             QString::number(config.reminderConfigFontSizeMainReminder));
    out << tagged::valueLine(u"            <reminderConfigFontSizeAlarmDialog>  "_s,
                             QString::number(config.reminderConfigFontSizeAlarmDialog));
    out << u"        </Fonts>"_s << u"        <General>"_s;
    out << tagged::valueLine(u"            <reminderConfigReminderVisible> "_s,
                             tagged::booleanText(config.reminderConfigReminderVisible));
    out << u"        </General>"_s << u"    </ReminderWindows>"_s << anchorPreview;
    appendRect(out, u"PreviewPosition"_s, config.reminderConfigPreviewPosition);
    out << u"        <PreviewConfiguration>"_s;
    out << tagged::valueLine(u"            <reminderConfigPreviewFieldShow>          "_s,
                             wordOf(showWords, config.reminderConfigPreviewFieldShow));
    out << tagged::valueLine(u"            <reminderConfigPreviewFieldShowEntry>     "_s,
                             wordOf(showEntryWords, config.reminderConfigPreviewFieldShowEntry));
    out << tagged::valueLine(u"            <reminderConfigPreviewFieldBeforeMinutes> "_s,
                             QString::number(config.reminderConfigPreviewFieldBeforeMinutes));
    out << tagged::valueLine(u"            <reminderConfigPreviewFieldBeforeHours>   "_s,
                             QString::number(config.reminderConfigPreviewFieldBeforeHours));
    out << tagged::valueLine(u"            <reminderConfigPreviewFieldBeforeDays>    "_s,
                             QString::number(config.reminderConfigPreviewFieldBeforeDays));
    out << tagged::valueLine(u"            <reminderConfigPreviewFieldFontSize>      "_s,
                             QString::number(config.reminderConfigPreviewFieldFontSize));
    out << u"        </PreviewConfiguration>"_s << u"    </Preview>"_s << configRootClose;
    return out;
}

QByteArray writeConfig(const TReminderConfig &config)
{
    return ansi::joinLines(configLines(config));
}

DataLoad readDataLines(const QStringList &lines)
{
    DataLoad load;
    const auto damaged = [&load] {
        load.records.clear();
        load.state = REMINDERCONFIG_ERRORINDEX;
        return load;
    };
    const qsizetype rows = tagged::findAnchor(lines, rowsOpen);
    const qsizetype s = tagged::findAnchor(lines, setsOpen);
    if (rows < 0 || s < 0 || tagged::findAnchor(lines, dataRootClose) < 0)
        return damaged();
    const qsizetype linesAfterSets = lines.size() - s - 1;
    const std::optional<int> count = strictInteger(
        lineAt(lines, rows + 1), 0, int(std::min<qsizetype>(linesAfterSets / linesPerEntry, 1 << 24)));
    if (!count)
        return damaged();
    if (*count == 0)
        return load;
    const qsizetype firstClose = tagged::findAnchor(lines.mid(s + 1), setClose);
    if (firstClose < 0)
        return damaged();
    const qsizetype stride = firstClose + 1;
    if (s + (*count - 1) * stride + 22 >= lines.size())
        return damaged();

    load.records.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        const qsizetype base = s + i * stride;
        const auto text = [&](int offset) { return lines.at(base + offset); };
        const auto number = [&](int offset, int minimum, int maximum) {
            return strictInteger(text(offset), minimum, maximum);
        };
        const auto year = number(2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        const auto month = number(3, 0, 255), day = number(4, 0, 255);
        const auto hour = number(5, 0, 255), minute = number(6, 0, 255);
        const auto beforeDays = number(11, 0, 255), beforeHours = number(12, 0, 255);
        const auto beforeMins = number(13, 0, 255), birthYear = number(20, -32768, 32767);
        if (!year || !month || !day || !hour || !minute || !beforeDays || !beforeHours || !beforeMins ||
            !birthYear)
            return damaged();
        TReminderDataRecord r;
        r.reminderYear = *year;
        r.reminderMonth = *month;
        r.reminderDay = *day;
        r.reminderHour = *hour;
        r.reminderMinute = *minute;
        r.reminderSubject = text(7);
        r.reminderLocation = text(8);
        r.reminderPriority = priorityFromWord(text(9));
        r.reminderAlarmType = TReminderAlarmType(wordIndex(alarmWords, text(10), OFF));
        r.reminderAlarmBeforeDays = *beforeDays;
        r.reminderAlarmBeforeHours = *beforeHours;
        r.reminderAlarmBeforeMins = *beforeMins;
        r.reminderAlarmRepeat = TReminderAlarmRepeat(wordIndex(repeatWords, text(14), ATDATE));
        r.reminderCategory = text(15);
        r.reminderPage = text(16);
        r.reminderField = text(17);
        r.reminderRepetitionTerm = TReminderRepetitionTerm(wordIndex(termWords, text(18), NONE));
        r.reminderRepetitionDetail = text(19);
        r.reminderBirthYear = *birthYear;
        r.reminderFree1 = text(21);
        r.reminderFree2 = text(22);
        load.records.append(r);
    }
    return load;
}

DataLoad readData(const QByteArray &bytes)
{
    return readDataLines(ansi::readLines(bytes));
}

QStringList dataLines(const TReminderDataRecords &records)
{
    QStringList out;
    out.reserve(8 + linesPerEntry * records.size());
    out << tagged::xmlDeclaration << dataRoot << rowsOpen << QString::number(records.size()) << rowsClose
        << setsOpen;
    int k = 0;
    for (const TReminderDataRecord &r : records) {
        out << u"<DataSet id= \""_s + QString::number(++k) + u"\" >"_s;
        out << QString::number(r.reminderYear) << QString::number(r.reminderMonth)
            << QString::number(r.reminderDay) << QString::number(r.reminderHour)
            << QString::number(r.reminderMinute);
        out << dataValue(r.reminderSubject) << dataValue(r.reminderLocation)
            << priorityWord(r.reminderPriority);
        out << wordOf(alarmWords, r.reminderAlarmType) << QString::number(r.reminderAlarmBeforeDays)
            << QString::number(r.reminderAlarmBeforeHours) << QString::number(r.reminderAlarmBeforeMins)
            << wordOf(repeatWords, r.reminderAlarmRepeat);
        out << dataValue(r.reminderCategory) << dataValue(r.reminderPage) << dataValue(r.reminderField)
            << wordOf(termWords, r.reminderRepetitionTerm) << dataValue(r.reminderRepetitionDetail)
            << QString::number(r.reminderBirthYear) << dataValue(r.reminderFree1)
            << dataValue(r.reminderFree2);
        out << setClose;
    }
    out << setsClose << dataRootClose;
    return out;
}

QByteArray writeData(const TReminderDataRecords &records)
{
    return ansi::joinLines(dataLines(records));
}

QString cleanValue(const QString &text)
{
    const auto blankControls = [](QString &value) {
        for (QChar &c : value)
            if (c.category() == QChar::Other_Control)
                c = u' ';
    };
    QString out = text;
    blankControls(out);
    // What the code page cannot hold becomes '?', as the file will show it.
    out = ansi::table::decode(ansi::table::encode(out));
    blankControls(out);
    return out;
}

TReminderDataRecords exampleEntries(const QDate &today)
{
    TReminderDataRecord first;
    const QDate week = today.addDays(7);
    first.reminderYear = week.year();
    first.reminderMonth = week.month();
    first.reminderDay = week.day();
    first.reminderHour = 23;
    first.reminderMinute = 0;
    first.reminderSubject =
        u"Make Backup! (With F9). This is an example date. You can change it if you want."_s;
    first.reminderRepetitionTerm = WEEKLY;

    TReminderDataRecord second;
    // 29 February gives 28 February of the next year.
    const QDate nextYear = today.addYears(1);
    second.reminderYear = nextYear.year();
    second.reminderMonth = nextYear.month();
    second.reminderDay = nextYear.day();
    second.reminderHour = 23;
    second.reminderMinute = 30;
    second.reminderSubject = u"Check if there maybe is a Quirewell update! "_s + productWebPage;
    second.reminderLocation = productWebPage;
    second.reminderPriority = u"High"_s;
    second.reminderAlarmType = POPUP;
    second.reminderRepetitionTerm = YEARLY;
    second.reminderFree1 = u"Free1x"_s;
    second.reminderFree2 = u"Free2x"_s;
    return {first, second};
}

} // namespace reminderfile
