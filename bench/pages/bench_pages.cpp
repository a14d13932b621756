// A category switch as the user makes it: one character typed into the
// category being left, then a click on another category, which saves the
// changed one and loads the other into the same controls. Large: 50 pages
// of 9 fields with about 3 KB of RTF each; typical: 6 pages. Also the pause
// that writing a recovery copy of the large category makes while typing.

#include "bench/WidgetBenchmarkMain.h"
#include "tests/widgets/pages/PagesFixture.h"

#include "organizer/locking/RecoveryCopies.h"
#include "organizer/notebook/PageDesigns.h"
#include "platform/richtext/RichTextField.h"

#include <QApplication>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// About 3 KB of RTF as the text field itself writes it.
QByteArray sampleRtf(int seed)
{
    RichTextField field;
    QString text;
    for (int line = 0; text.size() < 2300; ++line)
        text +=
            u"Line %1 of note %2: seeds, tasks, and a reminder to call about the rain barrel.\n"_s.arg(line)
                .arg(seed);
    field.setPlainText(text);
    QTextCursor cursor(field.document());
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 5);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    return field.saveRtf();
}

CategoryRecord makeCategory(const QString &name, int pages, int fieldsPerPage, int design)
{
    CategoryRecord r;
    r.name = name;
    for (int p = 1; p <= pages; ++p) {
        CategoryPageRecord page;
        page.name = u"Page %1"_s.arg(p);
        page.titleText = u"Title of page %1"_s.arg(p);
        page.design = quint8(design);
        for (int n = 1; n <= fieldsPerPage; ++n) {
            CategoryFieldRecord field;
            field.descriptionText = u"Field %1"_s.arg(n);
            field.isEmpty = false;
            field.rtf = sampleRtf(p * 10 + n);
            page.fields.append(field);
        }
        r.pages.append(page);
    }
    return r;
}

void switchCategories(benchmark::State &state, int pages, int fieldsPerPage, int design)
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(makeCategory(u"C1-1"_s, pages, fieldsPerPage, design)));
    f.write(1, 2, categoryfile::write(makeCategory(u"C1-2"_s, pages, fieldsPerPage, design)));
    f.notebook->LoadCategory();
    f.notebook->CategorySelected(2);
    f.notebook->CategorySelected(1);
    const int made = f.pages().controlsCreated();
    int target = 2;
    for (auto _ : state) {
        RichTextField *field = f.pages().existingTextField(1, 1);
        QTextCursor cursor = field->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u"x"_s);
        f.notebook->CategorySelected(target);
        target = 3 - target;
        // What the event loop does next: the replaced documents go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["controls_made_while_switching"] = double(f.pages().controlsCreated() - made);
    state.counters["file_KB"] = double(f.read(1, 1).size()) / 1024.0;
}

void BM_SwitchLargeCategory(benchmark::State &state)
{
    switchCategories(state, 50, 9, 25);
}

void BM_SwitchTypicalCategory(benchmark::State &state)
{
    switchCategories(state, 6, 4, 11);
}

// The rich text of a page is read when the page is first shown: turning
// through all fifty pages of the large category once after loading it.
void BM_TurnAllPagesOfLargeCategory(benchmark::State &state)
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(makeCategory(u"C1-1"_s, 50, 9, 25)));
    for (auto _ : state) {
        f.notebook->LoadCategory();
        for (int tab = 1; tab < 50; ++tab)
            f.notebook->selectTab(tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The pause a recovery copy makes while typing goes on in the large category:
// the controls taken as a record, the category writer, and the synced write
// and rename into Recovery/. Every page has been shown, so every field's text
// lives in its control and is exported (the worst case).
void BM_RecoveryWriteWhileTypingLargeCategory(benchmark::State &state)
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(makeCategory(u"C1-1"_s, 50, 9, 25)));
    f.notebook->LoadCategory();
    for (int tab = 1; tab < 50; ++tab)
        f.notebook->selectTab(tab);
    RecoveryCopies copies(f.storage.fs(), f.storage.programFolder());
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RichTextField *field = f.pages().existingTextField(1, 1);
        QTextCursor cursor = field->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u"x"_s);
        state.ResumeTiming();
        const CategoryRecord record = f.notebook->categoryFromControls();
        const QByteArray category = categoryfile::write(record);
        if (!copies.write(u"01-01-Category.qww"_s, record.name, 1, category))
            state.SkipWithError("the recovery copy was not written");
        bytes = category.size();
    }
    state.counters["copy_KB"] = double(bytes) / 1024.0;
}

} // namespace

BENCHMARK(BM_RecoveryWriteWhileTypingLargeCategory)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TurnAllPagesOfLargeCategory)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SwitchLargeCategory)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SwitchTypicalCategory)->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
