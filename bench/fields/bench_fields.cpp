// The field commands where a user could feel them: a font colour chosen for
// the whole of a long field (select all), once where the colour is new and
// once where every character has it already (nothing to do), and the
// standard font applied to every field of a full category (50 pages of 9
// fields, every page shown, so every field holds its text).

#include "bench/WidgetBenchmarkMain.h"
#include "tests/widgets/pages/PagesFixture.h"

#include "organizer/fields/FieldCommands.h"
#include "platform/richtext/RichTextField.h"

#include <QApplication>
#include <QTextCursor>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A long note with a bold word in every line: many runs of formats.
void fillLongField(RichTextField &field, int lines)
{
    QTextCursor c(field.document());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < lines; ++i) {
        c.insertText(u"Line %1 with "_s.arg(i), plain);
        c.insertText(u"bold"_s, bold);
        c.insertText(u" words and a reminder about the seeds.\n"_s, plain);
    }
}

void BM_SelectAllColourChange(benchmark::State &state)
{
    RichTextField field;
    fillLongField(field, int(state.range(0)));
    FieldCommands commands;
    bool red = true;
    for (auto _ : state) {
        field.selectAll();
        commands.applyFontColor(&field, red ? QColor(255, 0, 0) : QColor(0, 0, 255));
        red = !red;
    }
    state.counters["characters"] = double(field.document()->characterCount());
}

void BM_SelectAllColourAlreadyThere(benchmark::State &state)
{
    RichTextField field;
    fillLongField(field, int(state.range(0)));
    FieldCommands commands;
    field.selectAll();
    commands.applyFontColor(&field, QColor(255, 0, 0));
    for (auto _ : state) {
        field.selectAll();
        benchmark::DoNotOptimize(commands.applyFontColor(&field, QColor(255, 0, 0)));
    }
    state.counters["characters"] = double(field.document()->characterCount());
}

QByteArray sampleRtf(int seed, int lines)
{
    RichTextField field;
    QString text;
    for (int line = 0; line < lines; ++line)
        text += u"Line %1 of note %2: seeds, tasks and the rain barrel.\n"_s.arg(line).arg(seed);
    field.setPlainText(text);
    return field.saveRtf();
}

void BM_AttachFontFullCategory(benchmark::State &state)
{
    PagesFixture f;
    CategoryRecord r;
    r.name = u"Full"_s;
    for (int p = 1; p <= 50; ++p) {
        CategoryPageRecord page;
        page.name = u"Page %1"_s.arg(p);
        page.design = 25;
        for (int n = 1; n <= 9; ++n) {
            CategoryFieldRecord field;
            field.isEmpty = false;
            // Every other field short (fewer than three lines): those take the font.
            field.rtf = sampleRtf(p * 10 + n, n % 2 ? 2 : 40);
            page.fields.append(field);
        }
        r.pages.append(page);
    }
    f.write(1, 1, categoryfile::write(r));
    f.notebook->LoadCategory();
    for (int tab = 1; tab < 50; ++tab)
        f.notebook->selectTab(tab);
    FieldCommands commands;
    int size = 10;
    for (auto _ : state) {
        commands.attachFont(f.pages(), u"DejaVu Sans"_s, size, 18, 16);
        size = size == 10 ? 12 : 10;
    }
    state.counters["fields"] = 450;
}

} // namespace

BENCHMARK(BM_SelectAllColourChange)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllColourAlreadyThere)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachFontFullCategory)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
