#pragma once
// The three scratch file names of a process: made once from a prefix, a fresh
// GUID and an extension, then the same on every call. The files lie in the
// program folder and are deleted on every exit.

#include <QString>

#include <functional>

class Reporter;

class ScratchFiles
{
public:
    // `newGuid` gives a braced GUID text, empty when it could not make one.
    ScratchFiles(Reporter &reporter, std::function<QString()> newGuid);

    QString GetOutListFileName();
    QString GetOutTextFileName();
    QString GetRenameFileName();

    // Deletes the three files from `folder` where they exist; false when one
    // of them stayed.
    bool deleteAll(const QString &folder);
    // A category exchange that could not be undone left a category under the
    // rename name: deleteAll leaves that file alone from now on.
    void keepRenameFile() { m_keepRename = true; }

private:
    QString make(QString &cache, const QString &operation, const QString &prefix, const QString &extension,
                 const QString &fallback);

    Reporter &m_reporter;
    std::function<QString()> m_newGuid;
    QString m_outList;
    QString m_outText;
    QString m_rename;
    bool m_keepRename = false;
};
