#include "organizer/storage/BackupFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

#include <limits>

void setDefaultBackup(const QString &programFolder, TBackup &backup)
{
    backup = TBackup();
    backup.backupPath = programFolder + QStringLiteral("Backup/");
}

namespace backupfile {

namespace {

const QString rootOpen = QStringLiteral("<QuirewellBackup>");
const QString rootClose = QStringLiteral("</QuirewellBackup>");
constexpr int valueLines = 10;

QString termText(TBackupRepetitionTerm term)
{
    switch (term) {
    case BACKUPHOUR:
        return QStringLiteral("HOUR");
    case BACKUPDAY:
        return QStringLiteral("DAY");
    case BACKUPWEEK:
        return QStringLiteral("WEEK");
    case BACKUPNONE:
        break;
    }
    return QStringLiteral("NONE");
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
            backup.backupLastPath = tagged::readTextValue(line, QStringLiteral("-/-"));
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
    out << tagged::xmlDeclaration << tagged::kindComment(QStringLiteral("Backup-Info")) << rootOpen;
    out << valueLine(tagPrefix(QStringLiteral("BackupPath")), backup.backupPath);
    out << valueLine(tagPrefix(QStringLiteral("DoNotChangePath")),
                     tagged::booleanText(backup.backupDoNotChangePath));
    out << valueLine(tagPrefix(QStringLiteral("RepetitionTerm")), termText(backup.backupRepetitionTerm));
    out << valueLine(tagPrefix(QStringLiteral("RepetitionNumber")),
                     QString::number(backup.backupRepetitionNumber));
    out << valueLine(tagPrefix(QStringLiteral("LastPath")), backup.backupLastPath);
    out << valueLine(tagPrefix(QStringLiteral("LastYear")), QString::number(backup.backupLastYear));
    out << valueLine(tagPrefix(QStringLiteral("LastMonth")), QString::number(backup.backupLastMonth));
    out << valueLine(tagPrefix(QStringLiteral("LastDay")), QString::number(backup.backupLastDay));
    out << valueLine(tagPrefix(QStringLiteral("LastHour")), QString::number(backup.backupLastHour));
    out << valueLine(tagPrefix(QStringLiteral("LastMinute")), QString::number(backup.backupLastMinute));
    out << rootClose;
    return out;
}

QByteArray write(const TBackup &backup)
{
    return ansi::joinLines(lines(backup));
}

} // namespace backupfile
