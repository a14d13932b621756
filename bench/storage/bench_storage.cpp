// How long the settings and column files take to read and write: the pure
// formats, and the start-up loads and exit saves through the real files.
#include "organizer/diagnostics/Reporter.h"
#include "organizer/storage/ColumnFile.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/UserFile.h"
#include "organizer/storage/UserStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
class SilentReporter : public Reporter
{
public:
    void showInformation(const QString &, const QString & = {}) override {}
    void showError(const QString &, const QString & = {}) override {}
    int askYesNoAnswer(const QString &, const QString & = {}) override { return No; }
    void waitForRetry(int) override {}
};

TColumn sampleColumn()
{
    TColumn column;
    for (int i = 1; i <= categoriesPerColumn; ++i)
        column.category(i) = {QStringLiteral("Category name number %1 with some words").arg(i),
                              TCategoryColor(i % 9)};
    return column;
}

void readColumnFile(benchmark::State &state)
{
    const QByteArray bytes = columnfile::write(sampleColumn());
    for (auto _ : state)
        benchmark::DoNotOptimize(columnfile::read(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(readColumnFile);

void writeColumnFile(benchmark::State &state)
{
    const TColumn column = sampleColumn();
    for (auto _ : state)
        benchmark::DoNotOptimize(columnfile::write(column));
}
BENCHMARK(writeColumnFile);

void readUserFile(benchmark::State &state)
{
    TUser user;
    setDefaultUserData(QStringLiteral("/opt/Quirewell/"), user);
    const QByteArray bytes = userfile::write(user);
    for (auto _ : state) {
        TUser read;
        userfile::read(bytes, read);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(readUserFile);

// What the start-up reads: the settings and the three column files.
void startupLoads(benchmark::State &state)
{
    QTemporaryDir dir;
    SilentReporter reporter;
    StorageContext context(dir.path(), reporter);
    ColumnStore columns(context);
    UserStore user(context);
    columns.writeMissingColumnFiles();
    user.userDataChanged = true;
    user.saveUserData();
    for (auto _ : state) {
        user.loadUserDataCreateParams();
        for (int n = 1; n <= numberOfColumns; ++n)
            columns.loadColumn(n);
    }
}
BENCHMARK(startupLoads)->Unit(benchmark::kMicrosecond);

// What the exit writes when everything changed: three columns and the settings
// (each through a synced temporary file).
void exitSaves(benchmark::State &state)
{
    QTemporaryDir dir;
    SilentReporter reporter;
    StorageContext context(dir.path(), reporter);
    ColumnStore columns(context);
    UserStore user(context);
    columns.writeMissingColumnFiles();
    for (auto _ : state) {
        for (int n = 1; n <= numberOfColumns; ++n)
            columns.locked(n) = true;
        columns.saveColumns();
        user.userDataChanged = true;
        user.saveUserData();
    }
}
BENCHMARK(exitSaves)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
