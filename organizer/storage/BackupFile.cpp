#include "organizer/storage/BackupFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

void setDefaultBackup(const QString &programFolder, TBackup &backup)
{
    backup = TBackup();
    backup.backupPath = programFolder + u"Backup/"_s;
}

namespace backupfile {

namespace {

const QString rootOpen = u"<QuirewellBackup>"_s;
const QString rootClose = u"</QuirewellBackup>"_s;
constexpr int valueLines = 10;

QString termText(TBackupRepetitionTerm term)
{
    switch (term) {
    case BACKUPHOUR:
        return u"HOUR"_s;
    case BACKUPDAY:
        return u"DAY"_s;
    case BACKUPWEEK:
        return u"WEEK"_s;
    case BACKUPNONE:
        break;
    }
    return u"NONE"_s;
}

TBackupRepetitionTerm readTerm(const QString &line)
{
    const QString word = tagged::readTextValue(line, QString());
    if (word == u"HOUR")
        return BACKUPHOUR;
    if (word == u"DAY")
        return BACKUPDAY;
    if (word == u"WEEK")
        return BACKUPWEEK;
    return BACKUPNONE;
}

std::uint8_t readSmall(const QString &line, int defaultValue, int minimum, int maximum)
{
    return std::uint8_t(tagged::readIntegerValue(line, defaultValue, minimum, maximum));
}

QString tagPrefix(const QString &tag)
{
    const QString opened = u'<' + tag + u'>';
    return QString(4, u' ') + opened + QString(std::max<qsizetype>(1, 19 - opened.size()), u' ');
}

} // namespace

void readLines(const QStringList &lines, TBackup &backup)
{
    backup.backupInternalLoadSaveState = BACKUP_LOADSAVEOKAY;
    const qsizetype anchor = tagged::findAnchor(lines, rootOpen);
    if (anchor < 0 || tagged::findAnchor(lines, rootClose) < 0) {
        backup.backupInternalLoadSaveState = BACKUP_ERRORINDEX;
        return;
    }
    const qsizetype available = std::min<qsizetype>(valueLines, lines.size() - anchor - 1);
    if (available < valueLines)
        backup.backupInternalLoadSaveState = BACKUP_ERRORINDEX;
    // The date fields keep to their calendar ranges so that the schedule
    // never works with a time that cannot exist.
    for (int offset = 1; offset <= available; ++offset) {
        const QString &line = lines.at(anchor + offset);
        switch (offset) {
        case 1:
            backup.backupPath = tagged::readTextValue(line, backup.backupPath);
            break;
        case 2:
            backup.backupDoNotChangePath = tagged::readBooleanValue(line, true);
            break;
        case 3:
            backup.backupRepetitionTerm = readTerm(line);
            break;
        case 4:
            backup.backupRepetitionNumber = readSmall(line, 0, 0, 255);
            break;
        case 5:
            backup.backupLastPath = tagged::readTextValue(line, u"-/-"_s);
            break;
        case 6:
            backup.backupLastYear = std::uint32_t(tagged::readIntegerValue(line, 1900, 0, 9999));
            break;
        case 7:
            backup.backupLastMonth = readSmall(line, 1, 1, 12);
            break;
        case 8:
            backup.backupLastDay = readSmall(line, 1, 1, 31);
            break;
        case 9:
            backup.backupLastHour = readSmall(line, 1, 0, 23);
            break;
        case 10:
            backup.backupLastMinute = readSmall(line, 1, 0, 59);
            break;
        }
    }
}

void read(const QByteArray &bytes, TBackup &backup)
{
    readLines(ansi::readLines(bytes), backup);
}

QStringList lines(const TBackup &backup)
{
    using tagged::valueLine;
    QStringList out;
    out << tagged::xmlDeclaration << tagged::kindComment(u"Backup-Info"_s) << rootOpen;
    out << valueLine(tagPrefix(u"BackupPath"_s), backup.backupPath);
    out << valueLine(tagPrefix(u"DoNotChangePath"_s), tagged::booleanText(backup.backupDoNotChangePath));
    out << valueLine(tagPrefix(u"RepetitionTerm"_s), termText(backup.backupRepetitionTerm));
    out << valueLine(tagPrefix(u"RepetitionNumber"_s), QString::number(backup.backupRepetitionNumber));
    out << valueLine(tagPrefix(u"LastPath"_s), backup.backupLastPath);
    out << valueLine(tagPrefix(u"LastYear"_s), QString::number(backup.backupLastYear));
    out << valueLine(tagPrefix(u"LastMonth"_s), QString::number(backup.backupLastMonth));
    out << valueLine(tagPrefix(u"LastDay"_s), QString::number(backup.backupLastDay));
    out << valueLine(tagPrefix(u"LastHour"_s), QString::number(backup.backupLastHour));
    out << valueLine(tagPrefix(u"LastMinute"_s), QString::number(backup.backupLastMinute));
    out << rootClose;
    return out;
}

QByteArray write(const TBackup &backup)
{
    return ansi::joinLines(lines(backup));
}

} // namespace backupfile
