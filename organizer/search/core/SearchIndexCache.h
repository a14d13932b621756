#pragma once
// The indexes of the category files, kept for the whole run and keyed by
// path: an entry stays good while its file keeps the stamp (identity, size
// and write time) it had when it was indexed; this instance's own saves
// give the new index straight from the saved record. Files are read on the
// calling thread (through the file system seam) and indexed on worker
// threads; cancel() lets the workers give up.

#include "organizer/search/core/SearchIndex.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class FileSystem;

namespace search {

class SearchIndexCache
{
public:
    explicit SearchIndexCache(FileSystem &fs);
    ~SearchIndexCache();
    SearchIndexCache(const SearchIndexCache &) = delete;
    SearchIndexCache &operator=(const SearchIndexCache &) = delete;

    // Checks the files' stamps and starts indexing those that changed or were
    // never indexed, in the order given.
    void prefetch(const QStringList &paths);
    // The file's index when it is ready (null while a worker still builds it;
    // prefetch() first). Missing and unreadable files are ready at once.
    const CategoryIndex *ready(const QString &path);
    // Builds the index at once on this thread (tests, the fallback of ready()).
    const CategoryIndex &index(const QString &path);
    // This instance saved the record as the file: its index follows from it.
    void refresh(const QString &path, const CategoryRecord &record);
    // Workers stop; entries not finished are dropped and built again later.
    // The file's index with every page's texts, read now (the kept indexes
    // hold only what the pre-test needs); for the list of all hits.
    CategoryIndex fullIndex(const QString &path);
    void cancel();
    // Entries indexed so far (by a worker or at once), for tests and figures.
    int indexedCount() const { return m_indexed; }

private:
    struct Entry
    {
        qint64 stamp = -2;
        QFuture<CategoryIndex> pending;
        std::unique_ptr<CategoryIndex> index;
    };
    Entry &fresh(const QString &path, bool *changed);
    void start(Entry &entry, const QString &path);

    FileSystem &m_fs;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    int m_indexed = 0;
};

} // namespace search
