#pragma once
// Reads and writes "ToDoList.xml" in the program folder. Saving goes through a
// complete temporary file that is renamed over the list, so a crash or a full
// disk never leaves half a list; a list that could not be read completely is
// copied aside before anything can overwrite it.

#include "todo/core/ToDoListFile.h"

#include <QByteArray>
#include <QString>

// The file operations the store needs, replaceable in tests (root ignores
// permission bits, so failures are injected rather than provoked).
class ToDoFileSystem
{
public:
    virtual ~ToDoFileSystem() = default;
    virtual bool exists(const QString &path);
    virtual bool readAll(const QString &path, QByteArray *bytes, QString *error);
    // Writes, flushes and syncs a new file.
    virtual bool writeNew(const QString &path, const QByteArray &bytes, QString *error);
    virtual bool makeWritable(const QString &path, QString *error);
    // Replaces `to` by `from` in one step.
    virtual bool renameOver(const QString &from, const QString &to, QString *error);
    virtual void remove(const QString &path);
};

struct ToDoSaveResult
{
    bool ok = true;
    QString title;   // of the message box when !ok
    QString message; // the text to show when !ok
    QString temporaryFile;
};

class ToDoStore
{
public:
    // folder: the program folder with a trailing separator.
    explicit ToDoStore(const QString &folder, ToDoFileSystem *files = nullptr);

    QString folder() const { return m_folder; }
    QString listPath() const;

    // A damaged file is copied aside at once; damagedCopy() names the copy
    // (empty when none was needed or the copy failed).
    ToDoReadResult load();
    QString damagedCopy() const { return m_damagedCopy; }

    ToDoSaveResult save(const ToDoList &list);

    static QString fileName() { return QStringLiteral("ToDoList.xml"); }

private:
    bool keepOriginal();

    QString m_folder;
    ToDoFileSystem m_defaultFiles;
    ToDoFileSystem *m_files;
    QString m_damagedCopy;
    QByteArray m_originalBytes;
    bool m_originalUnread = false;
    bool m_mustKeepOriginal = false; // a damaged list whose copy failed is never replaced
};
