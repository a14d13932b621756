#pragma once
// The indexes of the category files, kept for the whole run and keyed by
// path: an entry stays good while its file keeps the stamp (identity, size
// and write time) it had when it was indexed; this instance's own saves
// give the new index straight from the saved record. Files are read on the
// calling thread (through the file system seam), each shortly before a
// worker indexes it, and indexed on worker threads of the cache's own, only
// as many at once as a few megabytes of files allow, so that indexing a
// large notebook never holds more than a few files in memory; cancel() lets
// the workers give up.

#include "organizer/search/core/SearchIndex.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

class FileSystem;

namespace search {

class SearchIndexCache
{
public:
    explicit SearchIndexCache(FileSystem &fs);
    ~SearchIndexCache();
    SearchIndexCache(const SearchIndexCache &) = delete;
    SearchIndexCache &operator=(const SearchIndexCache &) = delete;

    // Checks the files' stamps and queues those that changed or were never
    // indexed, in the order given and ahead of any queued before.
    void prefetch(const QStringList &paths);
    // The file's index when it is ready (null while it waits for a worker or
    // a worker still builds it; prefetch() first). Missing and special files
    // are ready at once.
    const CategoryIndex *ready(const QString &path);
    // Builds the index at once on this thread (tests, the fallback of ready()).
    const CategoryIndex &index(const QString &path);
    // The walk's pre-test: whether the file's texts hold the folded word, no
    // more and no less than its folded text does. The index rules most files
    // out at once; for a file it cannot rule out the file is read again and
    // tested on a worker. Null while that (or the index) is under way.
    std::optional<bool> holds(const QString &path, const QString &foldedWord);
    // Starts holds()'s tests of the next `count` files in `paths` that the
    // index cannot rule out, so that they are done when the walk gets there.
    void testAhead(const QStringList &paths, const QString &foldedWord, int count);
    // This instance saved the record as the file: its index follows from it.
    void refresh(const QString &path, const CategoryRecord &record);
    // The file's index with every page's texts, read now (the kept indexes
    // hold only what the pre-test needs); for the list of all hits.
    CategoryIndex fullIndex(const QString &path);
    // Workers stop; entries not finished are dropped and built again later.
    void cancel();
    // Entries indexed so far (by a worker or at once), for tests and figures.
    int indexedCount() const { return m_indexed; }
    // Files read again for holds(), for tests and figures.
    int retestedCount() const { return m_retested; }
    // Workers the cache may run at once now: one in idle time, every core
    // while a search waits (for tests and figures).
    int workerLimit() const { return m_pool.maxThreadCount(); }

private:
    struct Entry
    {
        qint64 stamp = -2;
        bool queued = false;
        qint64 size = 0; // of the file when it was queued
        QFuture<CategoryIndex> pending;
        std::unique_ptr<CategoryIndex> index;
        // The last word holds() tested on the file, and the answer.
        QString testedWord;
        bool holdsTested = false;
        QFuture<bool> testing;
        QString testingWord;
    };
    Entry &fresh(const QString &path, bool *changed);
    void start(Entry &entry, const QString &path);
    bool classify(Entry &entry, const QString &path);
    void pump();
    void fitPool();
    void take(Entry &entry);
    bool collectTest(Entry &entry);
    bool startTest(Entry &entry, const QString &path, const QString &foldedWord);

    FileSystem &m_fs;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    QStringList m_queue;
    struct Job
    {
        QFuture<void> future;
        std::shared_ptr<std::atomic<bool>> done;
        qint64 bytes = 0; // of the file it indexes
    };
    QList<Job> m_running;         // jobs started from the queue, until they end
    QList<QFuture<bool>> m_tests; // holds() tests started, until they end
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QThreadPool m_pool;
    bool m_waitedFor = false; // ready() said "not yet" since the queue was last empty
    bool m_untrimmed = false; // jobs ended since the memory was last given back
    // Receives the workers' word that they are done (on the calling thread).
    QObject m_context;
    int m_indexed = 0;
    int m_retested = 0;
};

} // namespace search
