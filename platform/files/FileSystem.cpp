#include "platform/files/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

bool writeSynced(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode, QString *why)
{
    QFile file(path);
    if (!file.open(mode)) {
        tell(why, file.errorString());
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

bool RealFileSystem::readAll(const QString &path, QByteArray &bytes, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(why, file.errorString());
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        tell(why, file.errorString());
        return false;
    }
    return true;
}

bool RealFileSystem::writeAll(const QString &path, const QByteArray &bytes, QString *why)
{
    return writeSynced(path, bytes, QIODevice::WriteOnly | QIODevice::Truncate, why);
}

bool RealFileSystem::writeNew(const QString &path, const QByteArray &bytes, QString *why)
{
    return writeSynced(path, bytes, QIODevice::WriteOnly | QIODevice::NewOnly, why);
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
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        tell(why, info.exists() ? u"Not a regular file"_s : u"No such file or directory"_s);
        return false;
    }
    QFile::Permissions permissions = info.permissions();
    if (readOnly)
        permissions &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    QFile file(path);
    if (file.setPermissions(permissions))
        return true;
    tell(why, file.errorString());
    return false;
}

QDateTime RealFileSystem::lastModified(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.lastModified();
}
