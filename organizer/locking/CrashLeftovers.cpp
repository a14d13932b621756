#include "organizer/locking/CrashLeftovers.h"

#include "organizer/diagnostics/Trace.h"
#include "organizer/locking/InstanceRecord.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/StorageContext.h"
#include "platform/files/FileOps.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace leftovers {

namespace {

const QString kGuid = u"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"_s;

bool stale(FileSystem &fs, const QString &path, const QDateTime &now)
{
    const QDateTime time = fs.lastModified(path);
    return time.isValid() && time.secsTo(now) > staleAfterSeconds;
}

// A temporary category file that holds a whole category written after the
// category file itself: the save that made it never put it in place.
bool keptForRecovery(FileSystem &fs, const QString &temp, const QString &category)
{
    QByteArray bytes;
    if (!fs.readAll(temp, bytes) || categoryfile::read(bytes).state != CATEGORY_LOADSAVEOKAY)
        return false;
    const QDateTime tempTime = fs.lastModified(temp);
    const QDateTime categoryTime = fs.lastModified(category);
    return !categoryTime.isValid() || tempTime > categoryTime;
}

} // namespace

QStringList removeCrashLeftovers(StorageContext &storage, const QDateTime &now)
{
    const TraceScope trace(u"removeCrashLeftovers"_s);
    FileSystem &fs = storage.fs();
    const QString folder = storage.programFolder();
    const QRegularExpression saveTemp(u"^(.+)_"_s + kGuid + u"\\.tmp$"_s);
    const QRegularExpression category(u"^[0-9]{2}-[0-9]{2}-Category\\.qww$"_s);
    const QRegularExpression todoTemp(u"^ToDoList~tmp~backup~"_s + kGuid + u"$"_s);
    QStringList removed;

    const auto removeIfStale = [&](const QString &path, const QString &shown) {
        if (fs.entry(path).type != FileSystem::Entry::Regular || fs.entry(path).link || !stale(fs, path, now))
            return;
        if (fs.remove(path))
            removed.append(shown);
    };

    const QDir dir(folder.isEmpty() ? u"."_s : folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Most names are no temporary file at all: no pattern is compiled for them.
        if (!name.endsWith(u".tmp"_s))
            continue;
        const QRegularExpressionMatch match = saveTemp.match(name);
        if (!match.hasMatch())
            continue;
        const QString base = match.captured(1);
        if (category.match(base).hasMatch() && keptForRecovery(fs, folder + name, folder + base))
            continue;
        removeIfStale(folder + name, name);
    }
    const QString plugins = folder + u"Plugins/"_s;
    for (const QString &name : QDir(plugins).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(u"ToDoList~tmp~backup~"_s) && todoTemp.match(name).hasMatch())
            removeIfStale(plugins + name, u"Plugins/"_s + name);
    }
    InstanceRecord::removeEnded(fs, folder);
    return removed;
}

} // namespace leftovers
