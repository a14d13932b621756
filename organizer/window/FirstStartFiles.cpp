#include "organizer/window/FirstStartFiles.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "platform/files/AnsiText.h"
#include "platform/files/FileOps.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace firststart {

namespace {

const QString kTestText = u"This is a Quirewell Test!"_s;

// Whether `folder` holds a file of this name in any letter case: the names of
// older installations were written on a file system that ignores case.
bool holdsFileIgnoringCase(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + name))
        return true;
    const QStringList entries = QDir(folder).entryList({name}, QDir::Files | QDir::Hidden | QDir::System);
    return !entries.isEmpty();
}

bool isDirectory(const QString &path)
{
    return QFileInfo(path).isDir();
}

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(a).toUpper() == QDir::cleanPath(b).toUpper();
}

} // namespace

QByteArray emptyCategoryBytes()
{
    const QStringList lines = {
        u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s,
        u"<!-- Quirewell Category 1.0 - Do not change! -->"_s,
        u"<QuirewellCategory>"_s,
        u"<QuirewellCategoryIsEmpty> = \"TRUE\" </QuirewellCategoryIsEmpty>"_s,
        u"</QuirewellCategory>"_s,
        u" "_s,
        u" "_s,
        u" "_s,
        u" "_s,
        u" "_s,
        u" "_s,
    };
    return ansi::joinLines(lines);
}

bool testFolderRights(StorageContext &context)
{
    const TraceScope trace(u"testFolderRights"_s);
    FileSystem &fs = context.fs();
    Reporter &reporter = context.reporter();
    const QString folder = context.programFolder();

    const QString test = files::makeTempFile(fs, context.pathOf(u"Test.txt"_s), context.loadRetryWait());
    if (test == files::tempFileError || !fs.exists(test)) {
        reporter.showError(
            u"Error: Quirewell could not create any files in it's installation folder! Please "
            u"check if you have sufficient Windows User rights to create files in this folder:\r\n"_s +
            folder);
        return false;
    }

    const auto fail = [&](const QString &message) {
        reporter.showError(message + folder);
        fs.remove(test);
        return false;
    };

    if (!files::setReadOnly(fs, test, false) || !files::setReadOnly(fs, test, true) ||
        !files::setReadOnly(fs, test, false))
        return fail(u"Attributes: Problem at setting file readable/read-only! Please check if you have "
                    u"sufficient rights to change file settings in:\r\n"_s);

    if (!fs.writeAll(test, ansi::joinLines({kTestText})))
        return fail(
            u"Write: Problem to save to file! Please check if you have sufficient rights to save in files "
            u"in:\r\n"_s);

    QByteArray bytes;
    if (!fs.readAll(test, bytes))
        return fail(
            u"Read: Problem to read text from test file! Please check if you have sufficient rights to "
            u"read from files in:\r\n"_s);
    const QStringList lines = ansi::readLines(bytes);
    if (lines.isEmpty() || lines.first() != kTestText)
        return fail(
            u"Read: Problem to read exact text from test file! Please check if you have sufficient rights "
            u"to read from files in:\r\n"_s);

    if (!fs.remove(test) || fs.exists(test)) {
        reporter.showError(
            u"Delete: Cannot delete a exiting file! Please check if you have sufficient rights to "
            u"delete files in:\r\n"_s +
            folder);
        return false;
    }
    return true;
}

void copyTutorialFiles(StorageContext &context)
{
    const TraceScope trace(u"copyTutorialFiles"_s);
    FileSystem &fs = context.fs();
    const QString folder = context.programFolder();
    const QString tutorial = folder + u"Tutorial/"_s;
    struct Row
    {
        QString category;
        QString legacy;
    };
    const Row rows[] = {
        {u"01-01-Category.qww"_s, u"01 Site.KV3"_s},
        {u"01-02-Category.qww"_s, u"02 Site.KV3"_s},
        {u"01-03-Category.qww"_s, u"03 Site.KV3"_s},
    };
    bool first = true;
    for (const Row &row : rows) {
        const QString target = folder + row.category;
        const QString templ = tutorial + u't' + row.category;
        const QString intermediate = tutorial + row.category;
        const bool skip = fs.exists(target) || holdsFileIgnoringCase(folder, row.legacy) || !fs.exists(templ);
        if (!skip) {
            // A template kept read-only by the installation must still move.
            const bool moved = files::setReadOnly(fs, templ, false) && fs.rename(templ, intermediate) &&
                               fs.rename(intermediate, target);
            if (!moved)
                traceLine(first ? u"Exception in copyTutorialFiles(1)"_s
                                : u"Exception in copyTutorialFiles"_s);
        }
        first = false;
    }
    // Succeeds only when nothing is left in it.
    QDir(folder).rmdir(u"Tutorial"_s);
}

void completeAllMissingFiles(StorageContext &context, bool &completed, ColumnStore &columns)
{
    const TraceScope trace(u"completeAllMissingFiles"_s);
    if (completed)
        return;
    FileSystem &fs = context.fs();
    const QByteArray empty = emptyCategoryBytes();
    bool allWritten = true;
    for (int index = 1; index <= 60; ++index) {
        const QString path = context.pathOf(names::getCategoryFilenameFromIndex1to60(index));
        if (fs.exists(path))
            continue;
        if (!fs.writeAll(path, empty)) {
            traceLine(u"Exception in completeAllMissingFiles"_s);
            allWritten = false;
            break;
        }
    }
    if (allWritten)
        completed = true;

    // Skips the retry pause once a failed save was reported in this run.
    columns.writeMissingColumnFiles();
}

QStringList earlierDatabaseCandidates(const QString &programFolder)
{
    QDir parent(programFolder);
    parent.cdUp();
    const QString base = parent.absolutePath() + u'/';
    return {base + u"KV3/"_s, base + u"Quirewell/"_s};
}

bool scanForEarlierDatabases(StorageContext &context)
{
    const TraceScope trace(u"scanForEarlierDatabases"_s);
    const QString own = context.programFolder();
    const QString message =
        u"Attention! Quirewell detected a database of a previous installation in %1\r\nThis "
        u"database will not be imported automatically, but you can restore it if you need "
        u"it with the Restore Facillity (in the Configuraration -> Backup)."_s;
    for (const QString &candidate : earlierDatabaseCandidates(own)) {
        if (!isDirectory(candidate) || sameFolder(candidate, own))
            continue;
        if (holdsFileIgnoringCase(candidate, u"01-01-Category.qww"_s) ||
            holdsFileIgnoringCase(candidate, u"01 Site.KV3"_s)) {
            context.reporter().showInformation(message.arg(candidate));
            continue;
        }
        const QString backup = candidate + u"Backup/"_s;
        if (isDirectory(backup) && !sameFolder(backup, own) &&
            (holdsFileIgnoringCase(backup, u"01-01-Category.qww"_s) ||
             holdsFileIgnoringCase(backup, u"01 Site.KV3"_s)))
            context.reporter().showInformation(message.arg(backup));
    }
    return false;
}

QString rightsQuestion()
{
    return u"Quirewell needs full Windows User Rights in it's own folder to work properly!\r\n\r\nDo you "
           u"need some "
           u"tips how to possibly solve this problem?"_s;
}

QStringList rightsHints(const QString &programFolder)
{
    return {
        u"You can un-install Quirewell. Then install Quirewell in a folder where you have full access. For "
        u"example in your documents folder. Or a simple folder like C:\\Quirewell. Or a folder on your "
        u"desktop "
        u"you created."_s,
        u"Alternatively, you can give yourself enough User-Rights in the folder:\r\n"_s + programFolder,
        u"You can do this by right clicking on the folder, select Properties, select Security, and Edit the "
        u"User "
        u"Right of your logged in Username. Allow yourself Full control in this folder."_s,
        u"Also you can download the Zip file version of Quirewell from "_s + contact::webPage() +
            u" and then unzip the file to a location you want."_s,
        u"If you still have problems, please visit our forum: "_s + contact::forumPage() +
            u" or write us an Email at:\r\n"_s + contact::supportAddress() + u"    Thank you!"_s,
    };
}

} // namespace firststart
