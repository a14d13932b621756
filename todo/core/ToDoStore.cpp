#include "todo/core/ToDoStore.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {
// Error kinds shown in the save messages after the error text.
const QString kFileError = u"EFileError"_s;
} // namespace

ToDoStore::ToDoStore(const QString &folder, FileSystem *files)
    : m_folder(folder), m_files(files ? files : &FileSystem::real())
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
    if (!m_files->readAll(listPath(), bytes, &error)) {
        result.list = defaultToDoList();
        result.state = ToDoLoadState::Damaged;
        result.error = error;
    } else {
        result = todofile::read(bytes);
    }
    // A FIFO, a device or a link to one holds no list to keep: it is never
    // copied (the copy would wait for a writer or read without end), and a
    // save replaces the name itself, never writing through it.
    if (result.state == ToDoLoadState::Damaged &&
        m_files->entry(listPath()).type == FileSystem::Entry::Special)
        return result;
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

    if (m_files->exists(listPath()) && m_files->isReadOnly(listPath()) &&
        !m_files->setReadOnly(listPath(), false, &error)) {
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

    if (!m_files->rename(temporary, listPath(), &error)) {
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

ToDoSaveResult ToDoStore::saveAs(const ToDoList &list, const QString &path)
{
    ToDoSaveResult result;
    const QByteArray bytes = todofile::write(list);
    const QString temporary = QFileInfo(path).absolutePath() + u"/ToDoList~tmp~backup~"_s +
                              QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    QString error;
    const bool writable =
        !m_files->exists(path) || !m_files->isReadOnly(path) || m_files->setReadOnly(path, false, &error);
    if (!writable || !m_files->writeNew(temporary, bytes, &error) ||
        !m_files->rename(temporary, path, &error)) {
        m_files->remove(temporary);
        result.ok = false;
        result.title = u"Save Error"_s;
        result.message = u"Cannot save this file correctly: \r\n"_s + path +
                         u"\r\nIt is not possible to save! Error: "_s + kFileError + u" ("_s + error + u")"_s;
    }
    return result;
}
