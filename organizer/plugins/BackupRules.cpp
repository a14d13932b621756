#include "organizer/plugins/BackupRules.h"

#include "organizer/notebook/NotebookNames.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace backuprules {

namespace {

QList<BackupEntry> makeEntries()
{
    QList<BackupEntry> entries;
    for (int index = 1; index <= 60; ++index) {
        const QString name = names::getCategoryFilenameFromIndex1to60(index);
        entries.append({name, name});
    }
    for (const QString &name :
         {u"Column1.xml"_s, u"Column2.xml"_s, u"Column3.xml"_s, u"User.xml"_s, u"ReminderConfig.xml"_s,
          u"ReminderData.xml"_s, u"Calendar.xml"_s, u"Backup.xml"_s, u"Plugins.xml"_s})
        entries.append({name, name});
    entries.append({u"ToDoList.xml"_s, u"Plugins/ToDoList.xml"_s});
    entries.append({u"Ovenchime-Timer.ini"_s, u"Plugins/Ovenchime-Timer.ini"_s});
    return entries;
}

} // namespace

const QList<BackupEntry> &backupEntries()
{
    static const QList<BackupEntry> entries = makeEntries();
    return entries;
}

std::optional<BackupEntry> entryForArchiveName(const QString &archiveName)
{
    for (const BackupEntry &entry : backupEntries()) {
        if (entry.archiveName == archiveName)
            return entry;
    }
    return std::nullopt;
}

qint64 maximumEntrySize(const BackupEntry &entry)
{
    // Categories carry rich text with pictures; the settings files are a few
    // hundred bytes, the to-do list a few thousand rows at most.
    if (entry.archiveName.endsWith(u".qww"_s))
        return qint64(512) * 1024 * 1024;
    return qint64(16) * 1024 * 1024;
}

QList<BackupEntry> entriesToBackUp(const QString &programFolder,
                                   const std::function<bool(const QString &)> &exists)
{
    QList<BackupEntry> present;
    for (const BackupEntry &entry : backupEntries()) {
        if (exists(programFolder + entry.relativePath))
            present.append(entry);
    }
    return present;
}

RestorePlan planRestore(const QList<ArchiveItem> &items)
{
    RestorePlan plan;
    QStringList seen;
    for (const ArchiveItem &item : items) {
        const std::optional<BackupEntry> entry = entryForArchiveName(item.name);
        if (!entry)
            plan.error = u"The archive holds a file that is not part of a backup: "_s + item.name;
        else if (seen.contains(item.name))
            plan.error = u"The archive holds a file twice: "_s + item.name;
        else if (item.size < 0 || item.size > maximumEntrySize(*entry))
            plan.error = u"The archive holds a file of an impossible size: "_s + item.name;
        if (!plan.error.isEmpty()) {
            plan.entries.clear();
            return plan;
        }
        seen.append(item.name);
        plan.entries.append(*entry);
    }
    if (plan.entries.isEmpty())
        plan.error = u"The archive holds no file of a backup."_s;
    return plan;
}

QString archiveFileName(const QDateTime &now, const QStringList &existingNames)
{
    const QString stem = u"Quirewell-Backup-"_s + now.toString(u"yyyy-MM-dd_HH-mm-ss"_s);
    QString name = stem + u".zip"_s;
    for (int n = 2; existingNames.contains(name, Qt::CaseInsensitive); ++n)
        name = stem + u'-' + QString::number(n) + u".zip"_s;
    return name;
}

bool isForeignFolder(const QString &folder)
{
    static const QRegularExpression drive(u"^[A-Za-z]:"_s);
    return folder.contains(u'\\') || drive.match(folder).hasMatch();
}

std::optional<QDateTime> lastBackupTime(const TBackup &backup)
{
    const QDate date(int(backup.backupLastYear), backup.backupLastMonth, backup.backupLastDay);
    const QTime time(backup.backupLastHour, backup.backupLastMinute);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime when(date, time);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

void recordBackup(TBackup &backup, const QDateTime &when, const QString &archivePath)
{
    const QDateTime local = when.toLocalTime();
    backup.backupLastPath = archivePath;
    backup.backupLastYear = std::uint32_t(local.date().year());
    backup.backupLastMonth = std::uint8_t(local.date().month());
    backup.backupLastDay = std::uint8_t(local.date().day());
    backup.backupLastHour = std::uint8_t(local.time().hour());
    backup.backupLastMinute = std::uint8_t(local.time().minute());
}

std::optional<QDateTime> nextBackupDue(const TBackup &backup, const QDateTime &now)
{
    const int number = backup.backupRepetitionNumber;
    if (backup.backupRepetitionTerm == BACKUPNONE || number == 0)
        return std::nullopt;
    const std::optional<QDateTime> last = lastBackupTime(backup);
    if (!last || *last > now)
        return now;
    switch (backup.backupRepetitionTerm) {
    case BACKUPHOUR:
        return last->addSecs(qint64(number) * 3600);
    case BACKUPDAY:
        return last->addDays(number);
    case BACKUPWEEK:
        return last->addDays(qint64(number) * 7);
    case BACKUPNONE:
        break;
    }
    return std::nullopt;
}

bool backupDue(const TBackup &backup, const QDateTime &now)
{
    const std::optional<QDateTime> due = nextBackupDue(backup, now);
    return due && *due <= now;
}

} // namespace backuprules
