#pragma once
// Reads and writes "ToDoList.xml" in the program folder. Saving goes through a
// complete temporary file that is renamed over the list, so a crash or a full
// disk never leaves half a list; a list that could not be read completely is
// copied aside before anything can overwrite it.

#include "todo/core/ToDoListFile.h"

#include "platform/files/FileSystem.h"

#include <QByteArray>
#include <QString>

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
    // folder: the program folder with a trailing separator. files: the real
    // file system when null (tests inject failures through it).
    explicit ToDoStore(const QString &folder, FileSystem *files = nullptr);

    QString folder() const { return m_folder; }
    QString listPath() const;

    // A damaged file is copied aside at once; damagedCopy() names the copy
    // (empty when none was needed or the copy failed).
    ToDoReadResult load();
    QString damagedCopy() const { return m_damagedCopy; }

    ToDoSaveResult save(const ToDoList &list);
    // Saves the list to another file (the user's choice after a failed save),
    // again through a complete temporary file beside it.
    ToDoSaveResult saveAs(const ToDoList &list, const QString &path);

    static QString fileName() { return QStringLiteral("ToDoList.xml"); }

private:
    bool keepOriginal();

    QString m_folder;
    FileSystem *m_files;
    QString m_damagedCopy;
    QByteArray m_originalBytes;
    bool m_originalUnread = false;
    bool m_mustKeepOriginal = false; // a damaged list whose copy failed is never replaced
};
