// Filling the text fields of a large category: 450 fields of about 3 KB RTF on
// 45 pages of 10 fields, one page shown, are loaded into existing fields (the
// fields are reused from category to category), and saved back after one edit
// each. And one shown field given one huge note: a paragraph without blanks
// (pasted base64) and text of ordinary words, loaded and painted. Targets: a
// 1 MB unbroken paragraph in 0.3 s, 20 MB of text in 2 s, memory (counter
// "xText": growth of the resident set over the text's size) at most 10. Run
// the huge notes one at a time (--benchmark_filter) for clean memory figures:
// memory freed by one run is reused by the next. And a keystroke in the middle
// of a huge paragraph.

#include "bench/WidgetBenchmarkMain.h"
#include "platform/richtext/RichTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

QByteArray note(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                     "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                     "\\viewkind4\\uc1\\pard\\f0\\fs20 Notiz ";
    rtf += QByteArray::number(n);
    rtf += "\\par\r\n";
    while (rtf.size() < 3000)
        rtf +=
            "Termin mit \\b Frau M\\'fcller\\b0  am Donnerstag, \\cf1 Unterlagen\\cf0  mitbringen; "
            "siehe www.example.org/notiz.\\par\r\n{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
            "{\\pntxtb\\'B7}}\\fi-360\\li360 Gr\\'f6\\'dfe 42, Preis 12,50 \\'80\\par\r\n\\pard ";
    rtf += "}\r\n";
    return rtf;
}

struct Category
{
    std::vector<QByteArray> notes;
    QWidget window;
    std::vector<RichTextField *> fields;

    Category()
    {
        window.resize(1200, 900);
        std::vector<QWidget *> pages;
        for (int p = 0; p < 45; ++p) {
            pages.push_back(new QWidget(&window));
            pages.back()->setGeometry(0, 0, 1200, 900);
            pages.back()->setVisible(p == 0);
        }
        for (int i = 0; i < 450; ++i) {
            notes.push_back(note(i));
            auto *f = new RichTextField(pages[size_t(i / 10)]);
            f->setGeometry((i % 5) * 235, (i % 10) / 5 * 440, 230, 430);
            fields.push_back(f);
        }
        window.show();
    }
};

Category &category()
{
    // Lives until the process ends: widgets must not outlive the application's
    // destructor in a static's destructor.
    static Category *c = new Category;
    return *c;
}

void loadCategory(benchmark::State &state)
{
    Category &c = category();
    for (auto _ : state) {
        for (size_t i = 0; i < c.fields.size(); ++i)
            c.fields[i]->loadRtf(c.notes[i]);
        QApplication::processEvents(); // layout and paint of the shown fields
    }
    state.counters["fields"] = double(c.fields.size());
}

void saveEditedCategory(benchmark::State &state)
{
    Category &c = category();
    for (size_t i = 0; i < c.fields.size(); ++i) {
        c.fields[i]->loadRtf(c.notes[i]);
        QTextCursor(c.fields[i]->document()).insertText(QStringLiteral("x"));
    }
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (RichTextField *f : c.fields)
            bytes += f->saveRtf().size();
        benchmark::DoNotOptimize(bytes);
    }
}

long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// range(0) bytes of text in one field of 800 x 600: range(1) 1 for one
// paragraph without a blank, 0 for words and paragraphs.
void hugeNote(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    const bool unbroken = state.range(1) != 0;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 ";
    const QByteArray piece = unbroken ? QByteArray("QWxsZSBtZWluZSBFbnRjaGVuIHNjaHdpbW1lbiBhdWYgZGVtIFNlZQ")
                                      : QByteArray("Termin mit Frau Meier am Donnerstag um zehn Uhr. ");
    const qsizetype start = rtf.size();
    qsizetype sinceParagraph = 0;
    while (rtf.size() - start < size) {
        rtf += piece;
        sinceParagraph += piece.size();
        if (!unbroken && sinceParagraph > 2000) {
            rtf += "\\par ";
            sinceParagraph = 0;
        }
    }
    rtf += "\\par}";
    QWidget window;
    window.resize(820, 620);
    auto *field = new RichTextField(&window);
    field->setGeometry(10, 10, 800, 600);
    window.show();
    QApplication::processEvents();
    double growth = 0;
    double laidOutGrowth = 0;
    double laidOutSeconds = 0;
    for (auto _ : state) {
        const long before = residentKilobytes();
        field->loadRtf(rtf);
        field->viewport()->repaint();
        QApplication::processEvents();
        growth = (residentKilobytes() - before) * 1024.0 / double(size);
        state.PauseTiming();
        // The rest is laid out from the event loop: until the height settles.
        QElapsedTimer settling;
        settling.start();
        QAbstractTextDocumentLayout *layout = field->document()->documentLayout();
        double height = -1;
        while (settling.elapsed() < 60000) {
            QElapsedTimer quiet;
            quiet.start();
            while (quiet.elapsed() < 200)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            const double now = layout->documentSize().height();
            if (now == height)
                break;
            height = now;
        }
        laidOutSeconds = settling.elapsed() / 1000.0;
        laidOutGrowth = (residentKilobytes() - before) * 1024.0 / double(size);
        field->loadRtf(QByteArray());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["xText"] = growth;
    state.counters["xTextLaidOut"] = laidOutGrowth;
    state.counters["sLaidOut"] = laidOutSeconds;
    state.SetBytesProcessed(state.iterations() * size);
}

// One character typed in the middle of a huge paragraph without blanks
// (range(0) bytes), laid out and painted: what each keystroke costs.
void typeInHugeNote(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 ";
    while (rtf.size() < size)
        rtf += "QWxsZSBtZWluZSBFbnRjaGVuIHNjaHdpbW1lbiBhdWYgZGVtIFNlZQ";
    rtf += "\\par}";
    QWidget window;
    window.resize(820, 620);
    auto *field = new RichTextField(&window);
    field->setGeometry(10, 10, 800, 600);
    window.show();
    field->loadRtf(rtf);
    QTextCursor caret(field->document());
    caret.setPosition(field->document()->characterCount() / 2);
    field->setTextCursor(caret);
    field->ensureCursorVisible();
    field->viewport()->repaint();
    QApplication::processEvents();
    for (auto _ : state) {
        field->textCursor().insertText(QStringLiteral("x"));
        field->viewport()->repaint();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(typeInHugeNote)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(hugeNote)
    ->Args({1 << 20, 1})
    ->Args({5 << 20, 1})
    ->Args({20 << 20, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(loadCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(saveEditedCategory)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
