#include "platform/files/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

FileSystem &FileSystem::real()
{
    static RealFileSystem instance;
    return instance;
}

bool RealFileSystem::exists(const QString &path)
{
    return QFileInfo::exists(path);
}

namespace {
void tell(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes a rename in this folder durable; a failure here is not a failed save.
void syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Never through a link (it could lead out of the program folder), never into
// a FIFO or a device; flushed and synced before it counts as written.
bool writeSynced(const QString &path, const QByteArray &bytes, bool newOnly, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (newOnly ? O_EXCL : O_TRUNC);
    const int fd = ::open(name.constData(), flags, 0666);
    if (fd < 0) {
        tell(why, systemError());
        return false;
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        tell(why, u"Not a regular file"_s);
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        tell(why, file.errorString());
        ::close(fd);
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        tell(why, file.errorString());
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        tell(why, systemError());
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        tell(why, file.errorString());
        return false;
    }
    return true;
}
} // namespace

FileSystem::Entry FileSystem::entry(const QString &path)
{
    Entry result;
    if (exists(path)) {
        result.type = Entry::Regular;
        result.resolved = path;
    }
    return result;
}

bool RealFileSystem::readAll(const QString &path, QByteArray &bytes, QString *why)
{
    // Without O_NONBLOCK a FIFO would hold the open until somebody writes.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        tell(why, systemError());
        return false;
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxReadBytes) {
        tell(why, S_ISREG(status.st_mode) ? u"File too large"_s : u"Not a regular file"_s);
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        tell(why, file.errorString());
        ::close(fd);
        return false;
    }
    // What the file holds by fstat, one byte more to notice a file that grew,
    // then on in small steps up to the limit: asking read() for the limit at
    // once allocates it, a gigabyte for every small file.
    bytes.clear();
    qint64 want = std::min<qint64>(status.st_size, maxReadBytes) + 1;
    for (;;) {
        const QByteArray chunk = file.read(want);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > maxReadBytes)
            break;
        want = std::min<qint64>(qint64(1) << 16, maxReadBytes + 1 - bytes.size());
    }
    if (file.error() != QFileDevice::NoError || bytes.size() > maxReadBytes) {
        tell(why, file.error() != QFileDevice::NoError ? file.errorString() : u"File too large"_s);
        return false;
    }
    return true;
}

bool RealFileSystem::writeAll(const QString &path, const QByteArray &bytes, QString *why)
{
    return writeSynced(path, bytes, false, why);
}

bool RealFileSystem::writeNew(const QString &path, const QByteArray &bytes, QString *why)
{
    return writeSynced(path, bytes, true, why);
}

bool RealFileSystem::rename(const QString &from, const QString &to, QString *why)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::rename(source.constData(), target.constData()) != 0) {
        tell(why, systemError());
        return false;
    }
    syncFolderOf(to);
    return true;
}

bool RealFileSystem::renameNoReplace(const QString &from, const QString &to, QString *why)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        // File systems without the flag: a hard link fails just as well when
        // the target exists; the source name goes only once the link stands.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            tell(why, systemError());
            return false;
        }
        if (::link(source.constData(), target.constData()) == 0) {
            if (::unlink(source.constData()) != 0) {
                tell(why, systemError());
                ::unlink(target.constData());
                return false;
            }
        } else {
            // No hard links either (some network shares and removable media):
            // a test for the target right before the rename is the closest
            // such a file system offers.
            if (errno != EPERM && errno != ENOTSUP) {
                tell(why, systemError());
                return false;
            }
            struct stat status;
            if (::lstat(target.constData(), &status) == 0 || errno != ENOENT) {
                tell(why, u"File exists"_s);
                return false;
            }
            if (::rename(source.constData(), target.constData()) != 0) {
                tell(why, systemError());
                return false;
            }
        }
    }
    syncFolderOf(to);
    return true;
}

bool RealFileSystem::remove(const QString &path, QString *why)
{
    QFile file(path);
    if (file.remove())
        return true;
    tell(why, file.errorString());
    return false;
}

bool RealFileSystem::isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFile::WriteOwner);
}

bool RealFileSystem::setReadOnly(const QString &path, bool readOnly, QString *why)
{
    // The mode is changed on the file opened without following a link, so a
    // link never carries the marker to a file elsewhere.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        tell(why, systemError());
        return false;
    }
    struct stat status
    {
    };
    bool done = false;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        mode_t mode = status.st_mode & 07777;
        if (readOnly)
            mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
        else
            mode |= S_IWUSR;
        done = ::fchmod(fd, mode) == 0;
        if (!done)
            tell(why, systemError());
    } else {
        tell(why, u"Not a regular file"_s);
    }
    ::close(fd);
    return done;
}

QDateTime RealFileSystem::lastModified(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.lastModified();
}

FileSystem::Entry RealFileSystem::entry(const QString &path)
{
    Entry result;
    const QByteArray name = QFile::encodeName(path);
    struct stat status
    {
    };
    if (::lstat(name.constData(), &status) != 0)
        return result;
    result.link = S_ISLNK(status.st_mode);
    if (result.link && ::stat(name.constData(), &status) != 0) {
        result.type = Entry::Special; // a link that leads nowhere
        return result;
    }
    result.type = S_ISREG(status.st_mode) ? Entry::Regular : Entry::Special;
    result.size = qint64(status.st_size);
    result.device = quint64(status.st_dev);
    result.inode = quint64(status.st_ino);
    result.resolved = QFileInfo(path).canonicalFilePath();
    return result;
}
