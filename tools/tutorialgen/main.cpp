// tutorialgen: writes the tutorial categories from their sources.
//   tutorialgen SOURCE OUTPUT [SOURCE OUTPUT ...]
// Each SOURCE (tutorial/*.txt) becomes the category file OUTPUT, written by
// the organizer's own category writer. A fault in a source names its line and
// writes nothing for it; the exit code is then 1.

#include "organizer/storage/CategoryFile.h"
#include "tools/tutorialgen/TutorialSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

void complain(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

bool generate(const QString &sourcePath, const QString &outputPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        complain(sourcePath + u": cannot be read"_s);
        return false;
    }
    const tutorial::SourceResult result = tutorial::parseSource(QString::fromUtf8(source.readAll()));
    if (!result.ok()) {
        complain(sourcePath + u": "_s + result.error);
        return false;
    }
    QDir().mkpath(QFileInfo(outputPath).absolutePath());
    // Written through a temporary file and renamed, so a broken run never
    // leaves half a category in the program folder.
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(categoryfile::write(result.record)) < 0 ||
        !out.commit()) {
        complain(outputPath + u": cannot be written"_s);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() % 2 != 0) {
        complain(u"usage: tutorialgen SOURCE OUTPUT [SOURCE OUTPUT ...]"_s);
        return 2;
    }
    bool ok = true;
    for (qsizetype i = 0; i < args.size(); i += 2)
        ok = generate(args.at(i), args.at(i + 1)) && ok;
    return ok ? 0 : 1;
}
