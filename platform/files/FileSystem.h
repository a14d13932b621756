#pragma once
// The few file operations the organizer's files need, behind one interface so
// that tests can make chosen operations fail (root ignores permission bits, so
// a chmod cannot make a file unwritable in CI). FileSystem::real() is the one
// the program uses; FaultyFileSystem wraps it for tests.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class FileSystem
{
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const QString &path) = 0;
    // Reads the whole file; false if it cannot be opened or read.
    virtual bool readAll(const QString &path, QByteArray &bytes) = 0;
    // Creates or truncates the file, writes the bytes, flushes and syncs them
    // to the medium before it answers true.
    virtual bool writeAll(const QString &path, const QByteArray &bytes) = 0;
    // Renames, replacing an existing target in one step (never a moment
    // without a file under the target's name).
    virtual bool rename(const QString &from, const QString &to) = 0;
    // Renames only while nothing is under the target's name (a name that
    // appeared meanwhile makes it fail, never replaced); false on any failure.
    virtual bool renameNoReplace(const QString &from, const QString &to) = 0;
    virtual bool remove(const QString &path) = 0;
    // The read-only marker: the owner's write bit is missing. Tested from the
    // mode bits, never by opening (root could open it anyway).
    virtual bool isReadOnly(const QString &path) = 0;
    // Removes all write bits, or gives the owner the write bit back; other bits stay.
    virtual bool setReadOnly(const QString &path, bool readOnly) = 0;
    // Last-write time; invalid if the file does not exist.
    virtual QDateTime lastModified(const QString &path) = 0;

    static FileSystem &real();
};

// The real file system (QFile, POSIX rename and fsync).
class RealFileSystem : public FileSystem
{
public:
    bool exists(const QString &path) override;
    bool readAll(const QString &path, QByteArray &bytes) override;
    bool writeAll(const QString &path, const QByteArray &bytes) override;
    bool rename(const QString &from, const QString &to) override;
    bool renameNoReplace(const QString &from, const QString &to) override;
    bool remove(const QString &path) override;
    bool isReadOnly(const QString &path) override;
    bool setReadOnly(const QString &path, bool readOnly) override;
    QDateTime lastModified(const QString &path) override;
};
