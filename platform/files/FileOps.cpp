#include "platform/files/FileOps.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUuid>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace files {

QString newGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString tempFileName(const QString &target)
{
    return target + u'_' + newGuidText() + u".tmp"_s;
}

QString makeTempFile(FileSystem &fs, const QString &target, const RetryWait &wait)
{
    const QString name = tempFileName(target);
    if (fs.writeAll(name, QByteArray()))
        return name;
    if (wait)
        wait(retryPauseMilliseconds);
    if (fs.writeAll(name, QByteArray()))
        return name;
    return tempFileError;
}

namespace {

// Puts the synced temporary file in the target's place. The temporary file was
// made unmarked, so the one rename takes the old content and its read-only
// marker away together: the target is never unmarked while it still holds
// the old content, when another instance could take it and save in between.
bool replaceTarget(FileSystem &fs, const QString &temp, const QString &target)
{
    return fs.rename(temp, target);
}

bool rewriteOnce(FileSystem &fs, const QString &target, const QByteArray &bytes, const RetryWait &wait)
{
    const QString temp = makeTempFile(fs, target, wait);
    if (temp == tempFileError)
        return false;
    if (fs.writeAll(temp, bytes) && replaceTarget(fs, temp, target))
        return true;
    fs.remove(temp);
    return false;
}

} // namespace

bool safeReplace(FileSystem &fs, const QString &target, const QByteArray &bytes, const RetryWait &wait)
{
    const QString temp = makeTempFile(fs, target, wait);
    if (temp == tempFileError)
        return false;
    bool written = fs.writeAll(temp, bytes);
    if (!written) {
        if (wait)
            wait(retryPauseMilliseconds);
        written = fs.writeAll(temp, bytes);
    }
    if (written && replaceTarget(fs, temp, target))
        return true;
    fs.remove(temp);
    return false;
}

bool directRewrite(FileSystem &fs, const QString &target, const QByteArray &bytes, const RetryWait &wait)
{
    // A file that already holds these bytes is left alone: an exit with
    // unchanged settings costs a full or write-protected folder nothing.
    QByteArray onDisk;
    if (fs.exists(target) && fs.readAll(target, onDisk) && onDisk == bytes)
        return true;
    if (rewriteOnce(fs, target, bytes, wait))
        return true;
    if (wait)
        wait(retryPauseMilliseconds);
    return rewriteOnce(fs, target, bytes, wait);
}

namespace {
const QDate dateTimeEpoch(1899, 12, 30);
constexpr double millisecondsPerDay = 86400000.0;
} // namespace

double toDateTimeNumber(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const double days = double(dateTimeEpoch.daysTo(local.date()));
    return days + double(local.time().msecsSinceStartOfDay()) / millisecondsPerDay;
}

QDateTime fromDateTimeNumber(double number)
{
    const double days = std::floor(number);
    const qint64 milliseconds = qint64(std::llround((number - days) * millisecondsPerDay));
    return QDateTime(dateTimeEpoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(milliseconds);
}

double fileTimestamp(FileSystem &fs, const QString &path)
{
    const QDateTime time = fs.lastModified(path);
    if (!time.isValid())
        return -1;
    return toDateTimeNumber(time);
}

double fileTimestamp(const QString &path)
{
    return fileTimestamp(FileSystem::real(), path);
}

qint64 fileTime(FileSystem &fs, const QString &path)
{
    const QDateTime time = fs.lastModified(path);
    return time.isValid() ? time.toMSecsSinceEpoch() : -1;
}

namespace {
quint64 mixed(quint64 hash, quint64 value)
{
    // splitmix64 over the running value: every field changes every bit.
    quint64 z = hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
} // namespace

qint64 fileStamp(FileSystem &fs, const QString &path)
{
    const qint64 time = fileTime(fs, path);
    if (time < 0)
        return -1;
    const FileSystem::Entry entry = fs.entry(path);
    quint64 hash = mixed(0, quint64(time));
    hash = mixed(hash, entry.device);
    hash = mixed(hash, entry.inode);
    hash = mixed(hash, quint64(entry.size));
    const qint64 stamp = qint64(hash & 0x7FFFFFFFFFFFFFFFULL);
    return stamp;
}

QString fileChecksum(FileSystem &fs, const QString &path)
{
    QByteArray bytes;
    if (!fs.readAll(path, bytes))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString fileChecksum(const QString &path)
{
    return fileChecksum(FileSystem::real(), path);
}

DataFile checkDataFile(FileSystem &fs, const QString &programFolder, const QString &path)
{
    const FileSystem::Entry entry = fs.entry(path);
    if (entry.type == FileSystem::Entry::Missing)
        return DataFile::Missing;
    if (entry.link) {
        const QString folder =
            QFileInfo(programFolder.isEmpty() ? u"."_s : programFolder).canonicalFilePath();
        if (entry.type != FileSystem::Entry::Regular || entry.resolved.isEmpty() || folder.isEmpty() ||
            !entry.resolved.startsWith(folder + u'/'))
            return DataFile::LinkOutside;
    }
    if (entry.type != FileSystem::Entry::Regular || entry.size > RealFileSystem::maxReadBytes)
        return DataFile::Damaged;
    return DataFile::Readable;
}

QString linkOutsideText(const QString &path)
{
    return u"The file "_s + path +
           QStringLiteral(" is a link to a place outside the program folder.\r\nQuirewell neither reads nor "
                          "changes files outside its folder. Put the file itself into the folder.");
}

bool setReadOnly(FileSystem &fs, const QString &path, bool readOnly)
{
    return fs.setReadOnly(path, readOnly);
}

bool setReadOnly(const QString &path, bool readOnly)
{
    return setReadOnly(FileSystem::real(), path, readOnly);
}

bool isReadOnly(FileSystem &fs, const QString &path)
{
    return fs.isReadOnly(path);
}

bool isReadOnly(const QString &path)
{
    return isReadOnly(FileSystem::real(), path);
}

} // namespace files
