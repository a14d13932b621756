#pragma once
// The actual category's file read and parsed on a worker thread while the
// window is still being built, so that the first load finds it ready. The
// worker only reads: it sets no marker, writes nothing and shows nothing. A
// file it could not read plainly (missing, not a plain file, unreadable,
// damaged, changed while it read) is left to the load, which reads it again
// with its own messages and retries.

#include "organizer/storage/CategoryFile.h"
#include "platform/files/FileSystem.h"

#include <QString>

#include <functional>
#include <optional>
#include <thread>

class CategoryReadAhead
{
public:
    // Starts the worker on `path`; `fs` must allow reads from another thread
    // (the real file system does).
    CategoryReadAhead(FileSystem &fs, const QString &programFolder, const QString &path);
    // The same for the file that `findPath` names; it runs on the worker
    // first (an empty answer reads nothing).
    CategoryReadAhead(FileSystem &fs, const QString &programFolder, std::function<QString()> findPath);
    // Waits for the worker, so it never outlives what it reads through.
    ~CategoryReadAhead();
    CategoryReadAhead(const CategoryReadAhead &) = delete;
    CategoryReadAhead &operator=(const CategoryReadAhead &) = delete;

    // The file read ahead, once the worker is done.
    const QString &path() const { return m_path; }
    // Waits until the worker is done.
    void wait();
    // Waits for the worker and hands over what it parsed, once: only for the
    // same `path`, and only while the file still carries the stamp
    // (files::fileStamp) it had while the worker read it, `stampNow`.
    std::optional<categoryfile::ReadResult> take(const QString &path, qint64 stampNow);

private:
    void start();
    void run();

    FileSystem &m_fs;
    const QString m_programFolder;
    std::function<QString()> m_findPath;
    QString m_path;
    // Written by the worker, read only after it was joined.
    qint64 m_stamp = -1;
    std::optional<categoryfile::ReadResult> m_result;
    std::thread m_worker;
};
