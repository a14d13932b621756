#include "organizer/storage/CategoryReadAhead.h"

#include "platform/files/FileOps.h"

#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

CategoryReadAhead::CategoryReadAhead(FileSystem &fs, const QString &programFolder, const QString &path)
    : m_fs(fs), m_programFolder(programFolder), m_path(path)
{
    start();
}

CategoryReadAhead::CategoryReadAhead(FileSystem &fs, const QString &programFolder,
                                     std::function<QString()> findPath)
    : m_fs(fs), m_programFolder(programFolder), m_findPath(std::move(findPath))
{
    start();
}

void CategoryReadAhead::start()
{
    try {
        m_worker = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: the load reads the file itself.
    }
}

CategoryReadAhead::~CategoryReadAhead()
{
    wait();
}

void CategoryReadAhead::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CategoryReadAhead::run()
{
    if (m_findPath)
        m_path = m_findPath();
    if (m_path.isEmpty())
        return;
    const qint64 before = files::fileStamp(m_fs, m_path);
    if (before == -1)
        return;
    // Links out of the folder, special and oversized files are the load's
    // business: it reports them.
    if (files::checkDataFile(m_fs, m_programFolder, m_path) != files::DataFile::Readable)
        return;
    QByteArray bytes;
    if (!m_fs.readAll(m_path, bytes))
        return;
    // Replaced or written while it was read: what was read may be neither file.
    if (files::fileStamp(m_fs, m_path) != before)
        return;
    categoryfile::ReadResult result = categoryfile::read(bytes);
    bytes.clear();
    if (result.state == CATEGORY_LOADSAVEOKAY) {
        m_stamp = before;
        m_result = std::move(result);
    }
#ifdef __GLIBC__
    // The parse's scratch memory lies in this thread's own allocation arena,
    // which no other thread would reuse soon: it goes back to the system.
    malloc_trim(0);
#endif
}

std::optional<categoryfile::ReadResult> CategoryReadAhead::take(const QString &path, qint64 stampNow)
{
    wait();
    std::optional<categoryfile::ReadResult> result = std::exchange(m_result, std::nullopt);
    if (!result || path.isEmpty() || path != m_path || stampNow == -1 || stampNow != m_stamp)
        return std::nullopt;
    return result;
}
