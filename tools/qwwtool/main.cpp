// qwwtool: shows what the organizer reads from a category file.
//   qwwtool --text FILE      the category as plain text: name, and per page its
//                            tab caption, title, design and each field's
//                            description and text
//   qwwtool --rewrite FILE   the file read and written back (to standard
//                            output); byte-identical for a file the organizer wrote
// A missing, unreadable or damaged file gives its load state and exit code 1.

#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryText.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int usage()
{
    std::fputs("usage: qwwtool --text|--rewrite FILE\n"
               "  --text     the category as plain text (UTF-8)\n"
               "  --rewrite  the file read and written back, to standard output\n",
               stderr);
    return 2;
}

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int fail(const QString &path, TCategoryLoadSaveState state, const QString &detail = {})
{
    QString text = u"qwwtool: "_s + path + u": "_s + categoryfile::stateName(state) + u" - "_s +
                   categoryfile::stateMessage(state);
    if (!detail.isEmpty())
        text += u" ("_s + detail + u')';
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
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
    if (mode != u"--text" && mode != u"--rewrite")
        return usage();
    const QString path = args[2];

    if (!QFileInfo::exists(path))
        return fail(path, CATEGORY_ERRORNOTEXISTS);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path, CATEGORY_ERRORLOCKED, file.errorString());
    const categoryfile::ReadResult result = categoryfile::read(file.readAll());
    if (result.state != CATEGORY_LOADSAVEOKAY)
        return fail(path, result.state, result.problem);

    if (mode == u"--text")
        writeOut(categoryfile::describe(result.record, [](const QByteArray &rtf) {
                     return Rtf::plainText(rtf);
                 }).toUtf8());
    else
        writeOut(categoryfile::write(result.record));
    return 0;
}
