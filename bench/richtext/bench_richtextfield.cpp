// Filling the text fields of a large category: 450 fields of about 3 KB RTF on
// 45 pages of 10 fields, one page shown, are loaded into existing fields (the
// fields are reused from category to category), and saved back after one edit
// each.

#include "platform/richtext/RichTextField.h"

#include <QApplication>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

} // namespace

BENCHMARK(loadCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(saveEditedCategory)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
