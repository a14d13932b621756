#include "todo/core/ToDoStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Error kinds shown in the save messages after the error text.
const QString kFileError = u"EFileError"_s;

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool ToDoFileSystem::exists(const QString &path)
{
    return QFileInfo(path).isFile();
}

bool ToDoFileSystem::readAll(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFile::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool ToDoFileSystem::writeNew(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = file.errorString();
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const bool synced = written && ::fsync(file.handle()) == 0;
    if (!synced) {
        *error = written ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
        file.close();
        return false;
    }
    file.close();
    if (file.error() != QFile::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool ToDoFileSystem::makeWritable(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return true;
    const QFileDevice::Permissions p = file.permissions();
    if (p & QFileDevice::WriteOwner)
        return true;
    if (!file.setPermissions(p | QFileDevice::WriteOwner)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool ToDoFileSystem::renameOver(const QString &from, const QString &to, QString *error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

void ToDoFileSystem::remove(const QString &path)
{
    QFile::remove(path);
}

ToDoStore::ToDoStore(const QString &folder, ToDoFileSystem *files)
    : m_folder(folder), m_files(files ? files : &m_defaultFiles)
{
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

QString ToDoStore::listPath() const
{
    return m_folder + fileName();
}

ToDoReadResult ToDoStore::load()
{
    m_damagedCopy.clear();
    m_mustKeepOriginal = false;
    ToDoReadResult result;
    if (!m_files->exists(listPath())) {
        result.list = defaultToDoList();
        result.state = ToDoLoadState::NotExists;
        return result;
    }
    QByteArray bytes;
    QString error;
    if (!m_files->readAll(listPath(), &bytes, &error)) {
        result.list = defaultToDoList();
        result.state = ToDoLoadState::Damaged;
        result.error = error;
    } else {
        result = todofile::read(bytes);
    }
    if (result.state == ToDoLoadState::Damaged) {
        // The close saves what could be read over the list; keep the whole
        // original beside it first.
        m_originalBytes = bytes;
        m_originalUnread = !error.isEmpty();
        m_mustKeepOriginal = !keepOriginal();
    }
    return result;
}

bool ToDoStore::keepOriginal()
{
    const QString copy =
        listPath() + QUuid::createUuid().toString(QUuid::WithBraces).toUpper() + u".damaged"_s;
    QString error;
    // A file that could not even be read is copied by the file system.
    const bool copied =
        m_originalUnread ? QFile::copy(listPath(), copy) : m_files->writeNew(copy, m_originalBytes, &error);
    if (!copied) {
        m_files->remove(copy);
        return false;
    }
    m_damagedCopy = copy;
    m_originalBytes.clear();
    return true;
}

ToDoSaveResult ToDoStore::save(const ToDoList &list)
{
    ToDoSaveResult result;
    if (m_mustKeepOriginal && keepOriginal())
        m_mustKeepOriginal = false;
    if (m_mustKeepOriginal) {
        // No copy of the list that could not be read: it is not replaced.
        result.ok = false;
        result.title = u"Save Error"_s;
        result.message = u"Cannot save this file correctly: \r\n"_s + m_folder + fileName() +
                         u"\r\nIt could not be read completely at the start and no copy of it could be kept, "
                         "so it was left as it is."_s;
        return result;
    }
    const QByteArray bytes = todofile::write(list);
    QString error;

    if (!m_files->makeWritable(listPath(), &error)) {
        result.ok = false;
        result.title = u"Save Error"_s;
        result.message = u"Cannot remove write protection of file: \r\n"_s + m_folder + fileName() +
                         u"\r\nIt is not possible to save! Error: "_s + error + u" ("_s + kFileError + u")"_s;
        return result;
    }

    const QString temporary =
        m_folder + u"ToDoList~tmp~backup~"_s + QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    if (!m_files->writeNew(temporary, bytes, &error)) {
        m_files->remove(temporary); // incomplete; the list itself is untouched
        result.ok = false;
        result.title = u"Save Error"_s;
        result.message =
            u"Cannot save correctly to this path: \r\n"_s + m_folder +
            u"\r\nIt is not possible to save! Please verify that the drive is existing!\r\nError: "_s +
            kFileError + u" ("_s + error + u")"_s;
        return result;
    }

    if (!m_files->renameOver(temporary, listPath(), &error)) {
        // The complete new list stays in the temporary file for the user.
        result.ok = false;
        result.title = u"Save Error"_s;
        result.temporaryFile = temporary;
        result.message = u"Cannot save this file correctly: \r\n"_s + m_folder + fileName() +
                         u"\r\nIt is not possible to save! Error: "_s + kFileError + u" ("_s + error +
                         u")\r\nThe new list was kept in:\r\n"_s + temporary;
        return result;
    }
    return result;
}
