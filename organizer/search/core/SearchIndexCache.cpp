#include "organizer/search/core/SearchIndexCache.h"

#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"

#include <QThread>
#include <QtConcurrentRun>
#include <qtconcurrenttask.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace search {

namespace {

// Files in the hands of the workers at once, in bytes (at least one file):
// each worker holds its file, the record read from it and its folded text.
// More while a search waits for the queue than while it fills in idle time.
constexpr qint64 kBytesAtOnce = qint64(4) << 20;
constexpr qint64 kBytesAtOnceWhileWaited = qint64(16) << 20;

// Filling the queue in idle time needs no haste: one worker does it, one
// file at a time, so the start ends with one thread and one malloc arena
// more rather than one per core. A search that waits for the queue, or for
// the tests of the files ahead of it, gets every core at once.
constexpr int kIdleWorkers = 1;

int fullWidth()
{
    return std::max(QThread::idealThreadCount(), 2);
}

// The queue is done: what the workers allocated for the files goes back to
// the system instead of staying with the threads' arenas.
void giveBackMemory()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace

SearchIndexCache::SearchIndexCache(FileSystem &fs)
    : m_fs(fs), m_cancel(std::make_shared<std::atomic<bool>>(false))
{
    m_pool.setMaxThreadCount(kIdleWorkers);
}

SearchIndexCache::~SearchIndexCache()
{
    cancel();
    // No worker may still tell m_context that it is done.
    m_pool.waitForDone();
}

SearchIndexCache::Entry &SearchIndexCache::fresh(const QString &path, bool *changed)
{
    std::shared_ptr<Entry> &slot = m_entries[path];
    if (!slot)
        slot = std::make_shared<Entry>();
    const qint64 stamp = files::fileStamp(m_fs, path);
    *changed = stamp != slot->stamp || (!slot->index && !slot->pending.isValid() && !slot->queued);
    if (*changed) {
        slot->stamp = stamp;
        slot->index.reset();
        slot->pending = {};
        slot->queued = false;
        slot->testedWord.clear();
        slot->testing = {};
    }
    return *slot;
}

bool SearchIndexCache::classify(Entry &entry, const QString &path)
{
    auto make = [&entry](FileClass fileClass, const QString &problem = {}) {
        entry.index = std::make_unique<CategoryIndex>();
        entry.index->fileClass = fileClass;
        entry.index->problem = problem;
    };
    if (entry.stamp < 0 && !m_fs.exists(path)) {
        make(FileClass::Missing);
        return true;
    }
    const FileSystem::Entry e = m_fs.entry(path);
    if (e.type == FileSystem::Entry::Special) {
        make(FileClass::Unreadable, QStringLiteral("not a regular file"));
        return true;
    }
    entry.size = e.size;
    return false;
}

void SearchIndexCache::start(Entry &entry, const QString &path)
{
    entry.queued = false;
    if (classify(entry, path))
        return;
    QByteArray bytes;
    QString why;
    if (!m_fs.readAll(path, bytes, &why)) {
        entry.index = std::make_unique<CategoryIndex>();
        entry.index->fileClass = FileClass::Unreadable;
        entry.index->problem = why;
        return;
    }
    m_cancel->store(false);
    Job job{{}, std::make_shared<std::atomic<bool>>(false), bytes.size()};
    entry.pending = QtConcurrent::run(&m_pool, [bytes = std::move(bytes), cancel = m_cancel, done = job.done,
                                                context = &m_context, this]() mutable {
        // The bytes go once read, the rich texts once folded.
        CategoryIndex index = indexCategoryFile(std::move(bytes), cancel.get(), false);
        // The next file can start (on the calling thread).
        done->store(true);
        QMetaObject::invokeMethod(
            context, [this] { pump(); }, Qt::QueuedConnection);
        return index;
    });
    job.future = QFuture<void>(entry.pending);
    m_running.append(std::move(job));
    m_untrimmed = true;
}

void SearchIndexCache::fitPool()
{
    m_tests.removeIf([](const QFuture<bool> &test) { return test.isFinished(); });
    // Raising the limit starts the tasks already queued at once; lowering it
    // lets the running ones finish.
    m_pool.setMaxThreadCount(m_waitedFor || !m_tests.isEmpty() ? fullWidth() : kIdleWorkers);
}

void SearchIndexCache::pump()
{
    m_running.removeIf([](const Job &job) { return job.done->load(); });
    fitPool();
    qint64 held = 0;
    for (const Job &job : std::as_const(m_running))
        held += job.bytes;
    while (!m_queue.isEmpty()) {
        const QString path = m_queue.first();
        const auto it = m_entries.constFind(path);
        if (it == m_entries.constEnd() || !(*it)->queued) {
            m_queue.removeFirst();
            continue;
        }
        const qint64 size = (*it)->size;
        if (!m_running.isEmpty() &&
            (m_waitedFor ? held + size > kBytesAtOnceWhileWaited
                         : held + size > kBytesAtOnce || m_running.size() >= kIdleWorkers))
            break;
        m_queue.removeFirst();
        start(**it, path);
        held += size;
    }
    if (m_queue.isEmpty() && m_waitedFor) {
        m_waitedFor = false;
        fitPool();
    }
    if (m_queue.isEmpty() && m_running.isEmpty() && m_untrimmed) {
        m_untrimmed = false;
        (void)QtConcurrent::run(&m_pool, giveBackMemory);
    }
}

void SearchIndexCache::prefetch(const QStringList &paths)
{
    QStringList queue;
    for (const QString &path : paths) {
        bool changed = false;
        Entry &entry = fresh(path, &changed);
        if (changed && !classify(entry, path))
            entry.queued = true;
        if (entry.queued && !queue.contains(path))
            queue.append(path);
    }
    for (const QString &path : std::as_const(m_queue)) {
        const auto it = m_entries.constFind(path);
        if (it != m_entries.constEnd() && (*it)->queued && !queue.contains(path))
            queue.append(path);
    }
    m_queue = std::move(queue);
    pump();
}

void SearchIndexCache::take(Entry &entry)
{
    entry.index = std::make_unique<CategoryIndex>(entry.pending.result());
    entry.pending = {};
    ++m_indexed;
}

const CategoryIndex *SearchIndexCache::ready(const QString &path)
{
    const auto it = m_entries.constFind(path);
    if (it == m_entries.constEnd())
        return &index(path);
    Entry &entry = **it;
    if (entry.queued) {
        // Wanted now: next in line.
        m_queue.removeOne(path);
        m_queue.prepend(path);
        m_waitedFor = true;
        pump();
        if (entry.queued)
            return nullptr;
    }
    if (entry.index)
        return entry.index.get();
    if (!entry.pending.isValid())
        return &index(path);
    if (!entry.pending.isFinished()) {
        if (!std::exchange(m_waitedFor, true))
            pump();
        return nullptr;
    }
    take(entry);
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
        // The caller waits: its file must not queue behind an idle-time one.
        m_pool.setMaxThreadCount(fullWidth());
        take(entry);
    }
    pump();
    return *entry.index;
}

std::optional<bool> SearchIndexCache::holds(const QString &path, const QString &foldedWord)
{
    const CategoryIndex *index = ready(path);
    if (!index)
        return std::nullopt;
    if (!index->mayContain(foldedWord))
        return false;
    if (index->fileClass != FileClass::Searchable || GramSet::decides(foldedWord.toUtf8()))
        return true;
    Entry &entry = *m_entries.value(path);
    if (!collectTest(entry))
        return std::nullopt;
    if (!entry.testedWord.isEmpty() && entry.testedWord == foldedWord)
        return entry.holdsTested;
    return startTest(entry, path, foldedWord) ? std::nullopt : std::optional<bool>(true);
}

bool SearchIndexCache::collectTest(Entry &entry)
{
    if (entry.testing.isValid()) {
        if (!entry.testing.isFinished())
            return false;
        entry.testedWord = entry.testingWord;
        entry.holdsTested = entry.testing.result();
        entry.testing = {};
    }
    return true;
}

bool SearchIndexCache::startTest(Entry &entry, const QString &path, const QString &foldedWord)
{
    QByteArray bytes;
    if (!m_fs.readAll(path, bytes))
        // Read once, but not now: the index's answer stands.
        return false;
    ++m_retested;
    m_cancel->store(false);
    entry.testingWord = foldedWord;
    // Ahead of the files queued for indexing: the walk waits for it.
    entry.testing = QtConcurrent::task([bytes = std::move(bytes), foldedWord, cancel = m_cancel,
                                        context = &m_context, this]() mutable {
                        const bool holds = fileHoldsWord(bytes, foldedWord, cancel.get());
                        bytes = {};
                        QMetaObject::invokeMethod(
                            context, [this] { pump(); }, Qt::QueuedConnection);
                        return holds;
                    })
                        .onThreadPool(m_pool)
                        .withPriority(1)
                        .spawn();
    m_tests.append(entry.testing);
    fitPool();
    m_untrimmed = true;
    return true;
}

void SearchIndexCache::testAhead(const QStringList &paths, const QString &foldedWord, int count)
{
    const QByteArray word = foldedWord.toUtf8();
    for (const QString &path : paths) {
        if (count <= 0)
            return;
        const auto it = m_entries.constFind(path);
        if (it == m_entries.constEnd() || !(*it)->index)
            return; // not indexed yet: the walk waits there anyway
        Entry &entry = **it;
        if (entry.index->fileClass != FileClass::Searchable || !entry.index->grams.mayHold(word))
            continue;
        --count;
        if (GramSet::decides(word) || (entry.testing.isValid() && entry.testingWord == foldedWord))
            continue;
        if (!collectTest(entry))
            return; // still busy with another word
        if (entry.testedWord != foldedWord)
            startTest(entry, path, foldedWord);
    }
}

void SearchIndexCache::refresh(const QString &path, const CategoryRecord &record)
{
    std::shared_ptr<Entry> &slot = m_entries[path];
    if (!slot)
        slot = std::make_shared<Entry>();
    slot->stamp = files::fileStamp(m_fs, path);
    slot->index.reset();
    slot->queued = false;
    slot->testedWord.clear();
    slot->testing = {};
    m_cancel->store(false);
    slot->pending = QtConcurrent::run(
        &m_pool, [record, cancel = m_cancel] { return indexCategoryRecord(record, cancel.get(), false); });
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
    m_queue.clear();
    for (const std::shared_ptr<Entry> &entry : std::as_const(m_entries)) {
        if (entry->queued) {
            entry->queued = false;
            entry->stamp = -2;
        }
        if (entry->pending.isValid()) {
            entry->pending.waitForFinished();
            entry->pending = {};
            entry->stamp = -2;
        }
        if (entry->testing.isValid()) {
            entry->testing.waitForFinished();
            entry->testing = {};
        }
    }
    // Jobs whose entries moved on meanwhile end too before anything starts again.
    for (Job &job : m_running)
        job.future.waitForFinished();
    m_running.clear();
    m_waitedFor = false;
    fitPool();
}

} // namespace search
