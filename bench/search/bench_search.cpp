// The search as the user meets it, over a large notebook: a word that
// occurs nowhere, searched right after the start (cold) and again (warm); a
// rare word's first hit; the continuation from hit to hit of a word in every
// category. It drives the organizer's own search controller in a real
// notebook (offscreen). Without arguments it searches a generated notebook
// (NotebookGenerator); `bench_search FOLDER WORD` searches the program
// folder FOLDER for WORD instead (a word that occurs nowhere is timed too).
//
// For comparison, the path that tests each category by decoding every
// field's rich text into a document and searching it there.

#include "NotebookGenerator.h"
#include "widgets/pages/PagesFixture.h"

#include "organizer/notebook/NotebookNames.h"
#include "organizer/search/SearchController.h"
#include "organizer/search/core/SearchIndexCache.h"
#include "organizer/storage/ColumnFile.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Bench
{
    PagesReporter reporter;
    StorageContext storage;
    ColumnStore columns{storage};
    TUser user;
    QWidget window;
    FixtureHost host;
    std::unique_ptr<NotebookPages> notebook;
    SearchController *search = nullptr;

    explicit Bench(const QString &folder) : storage(folder, reporter, FileSystem::real())
    {
        for (int c = 1; c <= 3; ++c) {
            QFile file(folder + ColumnStore::fileName(c));
            if (file.open(QIODevice::ReadOnly))
                columns.column(c) = columnfile::read(file.readAll());
        }
        WindowScaling::Input input;
        const WindowScaling::Layout layout = WindowScaling::compute(input);
        window.resize(layout.windowWidth, layout.windowHeight);
        notebook = std::make_unique<NotebookPages>(&window, storage, columns, user, host);
        notebook->setParent(nullptr);
        host.notebook = notebook.get();
        host.columns = &columns;
        notebook->applyLayout(layout);
        notebook->setActualPosition(1, 1, 1);
        notebook->refreshColumns();
        notebook->LoadCategory();
        search = new SearchController(&window, *notebook, storage, columns, user);
        search->beep = [] {};
        window.show();
        QApplication::processEvents();
    }
    ~Bench() { delete search; }

    // One search command until the walk rests, in milliseconds.
    double press()
    {
        QElapsedTimer clock;
        clock.start();
        search->StartSearchClick();
        while (search->running())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The hit is drawn as the user sees it.
        QApplication::processEvents();
        return double(clock.nsecsElapsed()) / 1e6;
    }
    double searchFor(const QString &word)
    {
        search->searchBox()->setText(word);
        return press();
    }
};

// Each category tested by reading its file and decoding every field into a
// rich-text document, searched there (the way without an index).
double documentPathMiss(const QString &folder, const QString &word)
{
    QElapsedTimer clock;
    clock.start();
    int found = 0;
    for (int c = 1; c <= 3; ++c)
        for (int n = 1; n <= 20; ++n) {
            QFile file(names::getCategoryFileAndPath(folder, c, n));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const categoryfile::ReadResult read = categoryfile::read(file.readAll());
            for (const CategoryPageRecord &page : read.record.pages) {
                found += page.name.contains(word, Qt::CaseInsensitive);
                found += page.titleText.contains(word, Qt::CaseInsensitive);
                for (const CategoryFieldRecord &field : page.fields) {
                    found += field.descriptionText.contains(word, Qt::CaseInsensitive);
                    if (field.isEmpty)
                        continue;
                    QTextDocument doc;
                    Rtf::read(field.rtf, &doc);
                    found += !doc.find(word).isNull();
                }
            }
        }
    std::fprintf(stderr, "(document path: %d hits)\n", found);
    return double(clock.nsecsElapsed()) / 1e6;
}

void print(const char *what, double ms)
{
    std::printf("%s: %.1f ms\n", what, ms);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir generated;
    QString folder;
    QString word;
    QString rareWord;
    const QString missWord = u"Qzxwvjkplm"_s;
    if (argc >= 3) {
        folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
        word = QString::fromLocal8Bit(argv[2]);
        rareWord = word;
    } else {
        folder = generated.path() + u'/';
        const bench::GeneratedNotebook made = bench::generateNotebook(folder);
        word = made.commonWord;
        rareWord = made.rareWord;
        if (qEnvironmentVariableIsSet("QW_BENCH_KEEP"))
            generated.setAutoRemove(false);
        std::fprintf(stderr, "generated notebook: %.1f MB of category files in %s\n",
                     double(made.bytes) / 1e6, qPrintable(folder));
    }

    {
        // What indexing one category costs, for reading the cold figure.
        QFile file(names::getCategoryFileAndPath(folder, 1, 1));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        QElapsedTimer t;
        t.start();
        const categoryfile::ReadResult read = categoryfile::read(bytes);
        const double readMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        for (const CategoryPageRecord &page : read.record.pages)
            for (const CategoryFieldRecord &field : page.fields)
                (void)Rtf::plainText(field.rtf);
        const double plainMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const search::CategoryIndex index = search::indexCategoryFile(bytes);
        std::fprintf(stderr, "(one file on one thread: reading %.2f ms, plain text %.2f ms, index %.2f ms)\n",
                     readMs, plainMs, double(t.nsecsElapsed()) / 1e6);
    }
    {
        // Reading and stamping every file on the calling thread, the part of the cold scan not spread over
        // workers.
        search::SearchIndexCache probe(FileSystem::real());
        QStringList paths;
        for (int index = 1; index <= 60; ++index)
            paths.append(names::getCategoryFileAndPath(folder, (index - 1) / 20 + 1, (index - 1) % 20 + 1));
        QElapsedTimer t;
        t.start();
        probe.prefetch(paths);
        const double readMs = double(t.nsecsElapsed()) / 1e6;
        qint64 sequences = 0;
        for (const QString &path : paths)
            sequences += probe.index(path).grams.size();
        std::fprintf(stderr, "(cold scan alone: files read in %.1f ms, all indexed after %.1f ms)\n", readMs,
                     double(t.nsecsElapsed()) / 1e6);
        std::fprintf(stderr, "(the index of the %lld byte sequences kept: %.1f KiB)\n", sequences,
                     double(sequences) * sizeof(quint32) / 1024);
    }
    Bench bench(folder);
    print("cold miss", bench.searchFor(missWord));
    std::vector<double> warm;
    for (int i = 0; i < 5; ++i)
        warm.push_back(bench.searchFor(missWord + QString::number(i)));
    std::sort(warm.begin(), warm.end());
    print("warm miss", warm.at(warm.size() / 2));

    print("first hit", bench.searchFor(rareWord));
    std::fprintf(stderr, "(first hit: state %d at %d-%d/%d %s@%d)\n", int(bench.search->state()),
                 bench.search->lastHit().column, bench.search->lastHit().category,
                 bench.search->lastHit().tab, qPrintable(bench.search->lastHit().element),
                 bench.search->lastHit().offset);
    std::vector<double> continued;
    // The rare word's continuations, then hit to hit through a word in every category.
    if (rareWord != word)
        for (int i = 0; i < 3 && bench.search->state() == SearchController::HitShown; ++i)
            continued.push_back(bench.press());
    bench.searchFor(word);
    while (bench.search->state() == SearchController::HitShown && continued.size() < 200)
        continued.push_back(bench.press());
    std::sort(continued.begin(), continued.end());
    if (!continued.empty()) {
        print("continue", continued.at(continued.size() / 2));
        std::fprintf(stderr, "(continue: %zu continuations, slowest %.1f ms)\n", continued.size(),
                     continued.back());
    }
    print("document path miss", documentPathMiss(folder, missWord));
    return 0;
}
