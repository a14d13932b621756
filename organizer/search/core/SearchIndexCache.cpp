#include "organizer/search/core/SearchIndexCache.h"

#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"

#include <QtConcurrentRun>

namespace search {

SearchIndexCache::SearchIndexCache(FileSystem &fs)
    : m_fs(fs), m_cancel(std::make_shared<std::atomic<bool>>(false))
{
}

SearchIndexCache::~SearchIndexCache()
{
    cancel();
}

SearchIndexCache::Entry &SearchIndexCache::fresh(const QString &path, bool *changed)
{
    std::shared_ptr<Entry> &slot = m_entries[path];
    if (!slot)
        slot = std::make_shared<Entry>();
    const qint64 stamp = files::fileStamp(m_fs, path);
    *changed = stamp != slot->stamp || (!slot->index && !slot->pending.isValid());
    if (*changed) {
        slot->stamp = stamp;
        slot->index.reset();
        slot->pending = {};
    }
    return *slot;
}

void SearchIndexCache::start(Entry &entry, const QString &path)
{
    auto make = [&entry](FileClass fileClass, const QString &problem = {}) {
        entry.index = std::make_unique<CategoryIndex>();
        entry.index->fileClass = fileClass;
        entry.index->problem = problem;
    };
    if (entry.stamp < 0 && !m_fs.exists(path)) {
        make(FileClass::Missing);
        return;
    }
    if (const FileSystem::Entry e = m_fs.entry(path); e.type == FileSystem::Entry::Special) {
        make(FileClass::Unreadable, QStringLiteral("not a regular file"));
        return;
    }
    QByteArray bytes;
    QString why;
    if (!m_fs.readAll(path, bytes, &why)) {
        make(FileClass::Unreadable, why);
        return;
    }
    m_cancel->store(false);
    entry.pending = QtConcurrent::run([bytes = std::move(bytes), cancel = m_cancel] {
        return indexCategoryFile(bytes, cancel.get(), false);
    });
}

void SearchIndexCache::prefetch(const QStringList &paths)
{
    for (const QString &path : paths) {
        bool changed = false;
        Entry &entry = fresh(path, &changed);
        if (changed)
            start(entry, path);
    }
}

const CategoryIndex *SearchIndexCache::ready(const QString &path)
{
    const auto it = m_entries.constFind(path);
    if (it == m_entries.constEnd())
        return &index(path);
    Entry &entry = **it;
    if (entry.index)
        return entry.index.get();
    if (!entry.pending.isValid())
        return &index(path);
    if (!entry.pending.isFinished())
        return nullptr;
    entry.index = std::make_unique<CategoryIndex>(entry.pending.result());
    entry.pending = {};
    ++m_indexed;
    return entry.index.get();
}

const CategoryIndex &SearchIndexCache::index(const QString &path)
{
    bool changed = false;
    Entry &entry = fresh(path, &changed);
    if (entry.index)
        return *entry.index;
    if (!entry.pending.isValid())
        start(entry, path);
    if (entry.pending.isValid()) {
        entry.index = std::make_unique<CategoryIndex>(entry.pending.result());
        entry.pending = {};
        ++m_indexed;
    }
    return *entry.index;
}

void SearchIndexCache::refresh(const QString &path, const CategoryRecord &record)
{
    std::shared_ptr<Entry> &slot = m_entries[path];
    if (!slot)
        slot = std::make_shared<Entry>();
    slot->stamp = files::fileStamp(m_fs, path);
    slot->index.reset();
    m_cancel->store(false);
    slot->pending = QtConcurrent::run(
        [record, cancel = m_cancel] { return indexCategoryRecord(record, cancel.get(), false); });
}

CategoryIndex SearchIndexCache::fullIndex(const QString &path)
{
    if (m_fs.entry(path).type == FileSystem::Entry::Special) {
        CategoryIndex unreadable;
        unreadable.fileClass = FileClass::Unreadable;
        return unreadable;
    }
    QByteArray bytes;
    if (!m_fs.readAll(path, bytes)) {
        CategoryIndex unreadable;
        unreadable.fileClass = m_fs.exists(path) ? FileClass::Unreadable : FileClass::Missing;
        return unreadable;
    }
    return indexCategoryFile(bytes);
}

void SearchIndexCache::cancel()
{
    m_cancel->store(true);
    for (const std::shared_ptr<Entry> &entry : std::as_const(m_entries)) {
        if (entry->pending.isValid()) {
            entry->pending.waitForFinished();
            entry->pending = {};
            entry->stamp = -2;
        }
    }
}

} // namespace search
