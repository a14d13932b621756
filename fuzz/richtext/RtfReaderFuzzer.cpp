// Reads any bytes as RTF: no crash, no hang, and the promises of the codec hold:
// the fast plain text equals the document's text, the written RTF has no '<'
// and reads back to the same text.

#include "platform/richtext/rtf/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

QGuiApplication *application()
{
    static int argc = 1;
    static char name[] = "rtf_reader_fuzzer";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "minimal");
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    Rtf::read(bytes, &doc);
    const QString text = doc.toPlainText();
    if (Rtf::plainText(bytes) != text)
        std::abort();
    const QByteArrayList lines = Rtf::writeLines(doc);
    QByteArray written;
    for (const QByteArray &line : lines) {
        if (line.contains('<') || line.contains('\r') || line.contains('\n'))
            std::abort();
        written += line + "\r\n";
    }
    QTextDocument back;
    Rtf::read(written, &back);
    if (back.toPlainText() != text)
        std::abort();
    return 0;
}
