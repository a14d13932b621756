#include "platform/files/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSystem &FileSystem::real()
{
    static RealFileSystem instance;
    return instance;
}

bool RealFileSystem::exists(const QString &path)
{
    return QFileInfo::exists(path);
}

bool RealFileSystem::readAll(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

namespace {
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
} // namespace

bool RealFileSystem::writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    if (!file.flush())
        return false;
    if (::fsync(file.handle()) != 0)
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

bool RealFileSystem::rename(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::rename(source.constData(), target.constData()) != 0)
        return false;
    syncFolderOf(to);
    return true;
}

bool RealFileSystem::renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        // File systems without the flag: a hard link fails just as well when
        // the target exists; the source name goes only once the link stands.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return false;
        if (::link(source.constData(), target.constData()) == 0) {
            if (::unlink(source.constData()) != 0) {
                ::unlink(target.constData());
                return false;
            }
        } else {
            // No hard links either (some network shares and removable media):
            // a test for the target right before the rename is the closest
            // such a file system offers.
            if (errno != EPERM && errno != ENOTSUP)
                return false;
            struct stat status;
            if (::lstat(target.constData(), &status) == 0 || errno != ENOENT)
                return false;
            if (::rename(source.constData(), target.constData()) != 0)
                return false;
        }
    }
    syncFolderOf(to);
    return true;
}

bool RealFileSystem::remove(const QString &path)
{
    return QFile::remove(path);
}

bool RealFileSystem::isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFile::WriteOwner);
}

bool RealFileSystem::setReadOnly(const QString &path, bool readOnly)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    QFile::Permissions permissions = info.permissions();
    if (readOnly)
        permissions &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    return QFile::setPermissions(path, permissions);
}

QDateTime RealFileSystem::lastModified(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.lastModified();
}
