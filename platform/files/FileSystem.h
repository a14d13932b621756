#pragma once
// The few file operations the organizer's files need, behind one interface so
// that tests can make chosen operations fail (root ignores permission bits, so
// a chmod cannot make a file unwritable in CI). FileSystem::real() is the one
// the program uses; tests wrap it in the FaultyFileSystem of tests/support.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Every verb that can fail puts the reason (the system's own words, e.g.
    // "No space left on device") into `why` when it fails and `why` is given.

    virtual bool exists(const QString &path) = 0;
    // Reads the whole file; false if it cannot be opened or read.
    virtual bool readAll(const QString &path, QByteArray &bytes, QString *why = nullptr) = 0;
    // Creates or truncates the file, writes the bytes, flushes and syncs them
    // to the medium before it answers true.
    virtual bool writeAll(const QString &path, const QByteArray &bytes, QString *why = nullptr) = 0;
    // As writeAll, but only creates a file that is not there yet: an existing
    // file (or a link) under that name is never written through.
    virtual bool writeNew(const QString &path, const QByteArray &bytes, QString *why = nullptr) = 0;
    // Renames, replacing an existing target in one step (never a moment
    // without a file under the target's name).
    virtual bool rename(const QString &from, const QString &to, QString *why = nullptr) = 0;
    // Renames only while nothing is under the target's name (a name that
    // appeared meanwhile makes it fail, never replaced); false on any failure.
    virtual bool renameNoReplace(const QString &from, const QString &to, QString *why = nullptr) = 0;
    virtual bool remove(const QString &path, QString *why = nullptr) = 0;
    // The read-only marker: the owner's write bit is missing. Tested from the
    // mode bits, never by opening (root could open it anyway).
    virtual bool isReadOnly(const QString &path) = 0;
    // Removes all write bits, or gives the owner the write bit back; other bits stay.
    virtual bool setReadOnly(const QString &path, bool readOnly, QString *why = nullptr) = 0;
    // Last-write time; invalid if the file does not exist.
    virtual QDateTime lastModified(const QString &path) = 0;

    // What lies under a name, without opening it: a special file (a FIFO, a
    // device, a folder) must never be read as data, and a symbolic link is
    // told apart from the file it leads to. The base answers from exists()
    // alone, for file systems that know only plain files.
    struct Entry
    {
        enum Type { Missing, Regular, Special };
        Type type = Missing;
        qint64 size = -1;
        // Which file it is: every safe replace puts a new one under the name.
        quint64 device = 0;
        quint64 inode = 0;
        bool link = false;
        // The path with every link resolved; empty where a link leads nowhere.
        QString resolved;
    };
    virtual Entry entry(const QString &path);

    static FileSystem &real();
};

// The real file system (POSIX open, rename and fsync). It reads and writes
// regular files only, never through a symbolic link when it writes or changes
// a mode, and never more than maxReadBytes.
class RealFileSystem : public FileSystem
{
public:
    // No data file of ours comes near it; anything larger is damaged (or a
    // link to an endless device) and is not read.
    static constexpr qint64 maxReadBytes = qint64(1) << 30;

    bool exists(const QString &path) override;
    bool readAll(const QString &path, QByteArray &bytes, QString *why = nullptr) override;
    bool writeAll(const QString &path, const QByteArray &bytes, QString *why = nullptr) override;
    bool writeNew(const QString &path, const QByteArray &bytes, QString *why = nullptr) override;
    bool rename(const QString &from, const QString &to, QString *why = nullptr) override;
    bool renameNoReplace(const QString &from, const QString &to, QString *why = nullptr) override;
    bool remove(const QString &path, QString *why = nullptr) override;
    bool isReadOnly(const QString &path) override;
    bool setReadOnly(const QString &path, bool readOnly, QString *why = nullptr) override;
    QDateTime lastModified(const QString &path) override;
    Entry entry(const QString &path) override;
};
