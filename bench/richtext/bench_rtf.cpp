// RTF codec speed: plain-text extraction (the search reads every field of a
// category with it), reading into a QTextDocument and writing, for a typical
// 3 KB note and a 1 MB note. Targets: plain text at least 200 MB/s. Also the
// memory a note of many pictures that cannot be drawn takes once read
// (counter "MB": the growth of the resident set while the document lives).

#include "platform/richtext/rtf/Rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// A note as a rich-edit control writes it: a font and colour table, short
// formatted runs, accented letters, a bullet list and a link, repeated until
// the size is reached.
QByteArray makeNote(qsizetype size)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    const QByteArray para =
        "Termin mit \\b Frau M\\'fcller\\b0  am Donnerstag um 10 Uhr, \\cf1 bitte Unterlagen mitbringen\\cf0 "
        ".\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360 "
        "Gr\\'f6\\'dfe 42, Preis 12,50 \\'80\\par\r\n"
        "\\pard Siehe {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/notiz\"}}{\\fldrslt{\\ul\\cf2 "
        "die Seite}}}\\f0\\fs20  und \\i die Notizen von gestern\\i0 ; \\u8211? weiter im Text mit etwas "
        "mehr Inhalt, damit der Absatz eine typische L\\'e4nge hat.\\par\r\n";
    while (rtf.size() + para.size() < size)
        rtf += para;
    rtf += "}\r\n";
    return rtf;
}

const QByteArray &note(qsizetype size)
{
    static const QByteArray small = makeNote(3 * 1024);
    static const QByteArray large = makeNote(1024 * 1024);
    return size <= 3 * 1024 ? small : large;
}

void plainText(benchmark::State &state)
{
    const QByteArray &rtf = note(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Rtf::plainText(rtf));
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void load(benchmark::State &state)
{
    const QByteArray &rtf = note(state.range(0));
    for (auto _ : state) {
        QTextDocument doc;
        Rtf::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void write(benchmark::State &state)
{
    const QByteArray &rtf = note(state.range(0));
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray out = Rtf::write(doc);
        written = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * written);
}

long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// range(0) metafile pictures of about 20 x 20 cm each, as a note pasted from
// an office program holds them.
void undrawablePictures(benchmark::State &state)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < state.range(0); ++i)
        rtf += "{\\pict\\wmetafile8\\picw20000\\pich20000\\picwgoal11340\\pichgoal11340 "
               "0100090000035a0000000000100000000000050000000902000000000400000002010100}\\par ";
    rtf += "}";
    double grownMb = 0;
    for (auto _ : state) {
        const long before = residentKilobytes();
        QTextDocument doc;
        Rtf::read(rtf, &doc);
        grownMb = (residentKilobytes() - before) / 1024.0;
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.counters["MB"] = grownMb;
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

} // namespace

BENCHMARK(undrawablePictures)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(plainText)->Arg(3 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(load)->Arg(3 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(write)->Arg(3 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
