// rtfconv: shows what the organizer makes of a note's RTF.
//   rtfconv --text FILE   plain text (the fast path used by the search)
//   rtfconv --rtf FILE    RTF written anew through a document
//   rtfconv --html FILE   HTML of the document
// FILE "-" reads standard input.

#include "platform/richtext/rtf/Rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int usage()
{
    std::fputs("usage: rtfconv --text|--rtf|--html FILE\n"
               "  --text  plain text of the RTF (UTF-8)\n"
               "  --rtf   the RTF written anew through a document\n"
               "  --html  the document as HTML (UTF-8)\n"
               "FILE - reads standard input.\n",
               stderr);
    return 2;
}

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return usage();
    const QString mode = args[1];
    if (mode != u"--text" && mode != u"--rtf" && mode != u"--html")
        return usage();

    QFile file;
    bool opened;
    if (args[2] == u"-")
        opened = file.open(stdin, QIODevice::ReadOnly);
    else {
        file.setFileName(args[2]);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        std::fprintf(stderr, "rtfconv: cannot read %s: %s\n", qPrintable(args[2]),
                     qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    if (!Rtf::isRtf(bytes)) {
        std::fprintf(stderr, "rtfconv: %s is not RTF (it does not begin with {\\rtf)\n", qPrintable(args[2]));
        return 1;
    }

    if (mode == u"--text") {
        writeOut(Rtf::plainText(bytes).toUtf8());
        return 0;
    }
    QTextDocument doc;
    Rtf::read(bytes, &doc);
    if (mode == u"--rtf")
        writeOut(Rtf::write(doc));
    else
        writeOut(doc.toHtml().toUtf8());
    return 0;
}
