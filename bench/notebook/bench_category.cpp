// Category file speed: a large category (50 pages of 9 fields, about 3 KB of
// RTF each) and a typical one (6 pages), read and written in memory, and
// saved and loaded through the file side (temporary file, backup, rename).
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers nothing and never waits: a benchmark shows no dialogs.
class ScriptedOut : public Reporter
{
public:
    void showInformation(const QString &, const QString & = {}) override {}
    void showError(const QString &, const QString & = {}) override {}
    int askYesNoAnswer(const QString &, const QString & = {}) override { return No; }
    void waitForRetry(int) override {}
};

// About `size` bytes of RTF as a rich-text control writes it: a header and
// short lines of text with some formatting.
QByteArray sampleRtf(int seed, int size)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    int n = 0;
    while (rtf.size() < size) {
        rtf +=
            "Note " + QByteArray::number(seed) + " line " + QByteArray::number(n++) +
            ": \\b bold\\b0  and \\cf1 red\\cf0  text with umlauts \\'e4\\'f6\\'fc and more words.\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}

CategoryRecord makeCategory(int pages, int fieldsPerPage, int rtfSize)
{
    CategoryRecord record;
    record.name = u"Benchmark"_s;
    for (int p = 0; p < pages; ++p) {
        CategoryPageRecord page;
        page.name = u"Page "_s + QString::number(p + 1);
        page.titleText = u"Title of page "_s + QString::number(p + 1);
        page.design = fieldsPerPage == 9 ? 25 : 2;
        for (int f = 0; f < fieldsPerPage; ++f) {
            CategoryFieldRecord field;
            field.descriptionText = u"Field "_s + QString::number(f + 1);
            field.isEmpty = false;
            field.rtf = sampleRtf(p * 100 + f, rtfSize);
            page.fields.append(field);
        }
        record.pages.append(page);
    }
    return record;
}

const CategoryRecord &large()
{
    static const CategoryRecord r = makeCategory(50, 9, 3000);
    return r;
}

// Six pages as category design 2 lays them out, with a few short notes.
const CategoryRecord &typical()
{
    static const CategoryRecord r = [] {
        CategoryRecord rec = makeCategory(6, 1, 1500);
        const int designs[6] = {16, 2, 18, 20, 21, 9};
        for (int p = 0; p < 6; ++p) {
            rec.pages[p].design = quint8(designs[p]);
            while (rec.pages[p].fields.size() < 5)
                rec.pages[p].fields.append(rec.pages[p].fields.first());
        }
        return rec;
    }();
    return r;
}

void readCategory(benchmark::State &state, const CategoryRecord &record)
{
    const QByteArray bytes = categoryfile::write(record);
    for (auto _ : state) {
        categoryfile::ReadResult result = categoryfile::read(bytes);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
    state.counters["file_KB"] = double(bytes.size()) / 1024;
}

void writeCategory(benchmark::State &state, const CategoryRecord &record)
{
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes = categoryfile::write(record);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * size);
}

// What a category switch costs on the file side: save the changed category
// through the temporary file and backup, then read another one from disk.
void saveAndLoad(benchmark::State &state, const CategoryRecord &record)
{
    QTemporaryDir dir;
    ScriptedOut reporter;
    StorageContext context(dir.path(), reporter);
    const QString saved = dir.filePath(u"01-01-Category.qww"_s);
    const QString other = dir.filePath(u"01-02-Category.qww"_s);
    categorystore::writeCategoryFile(context, other, categoryfile::write(record));
    for (auto _ : state) {
        const categorystore::SaveResult result =
            categorystore::writeCategoryFile(context, saved, categoryfile::write(record));
        if (result.outcome != categorystore::SaveOutcome::Saved)
            state.SkipWithError("save failed");
        categoryfile::ReadResult loaded = categorystore::readCategoryFile(context, other);
        benchmark::DoNotOptimize(loaded);
    }
}

} // namespace

BENCHMARK_CAPTURE(readCategory, large, large())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeCategory, large, large())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readCategory, typical, typical())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(writeCategory, typical, typical())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(saveAndLoad, large, large())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveAndLoad, typical, typical())->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
