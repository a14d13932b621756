#include "organizer/storage/CategoryStore.h"

#include "platform/files/FileOps.h"

#include <QDateTime>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace categorystore {

categoryfile::ReadResult readCategoryFile(StorageContext &context, const QString &path,
                                          CategoryReadAhead *ahead)
{
    FileSystem &fs = context.fs();
    categoryfile::ReadResult result;
    if (!fs.exists(path)) {
        result.state = CATEGORY_ERRORNOTEXISTS;
        return result;
    }
    if (!context.readableDataFile(path)) {
        result.state = CATEGORY_ERRORINDEX;
        return result;
    }
    if (ahead) {
        if (std::optional<categoryfile::ReadResult> read = ahead->take(path, files::fileStamp(fs, path)))
            return std::move(*read);
    }
    QByteArray bytes;
    if (!fs.readAll(path, bytes)) {
        context.reporter().waitForRetry(files::retryPauseMilliseconds);
        if (!fs.readAll(path, bytes)) {
            result.state = CATEGORY_ERRORLOCKED;
            return result;
        }
    }
    return categoryfile::read(bytes);
}

bool createMissingCategoryFile(StorageContext &context, const QString &path)
{
    return context.fs().writeAll(path, categoryfile::emptyForm(56));
}

namespace {

SaveResult writeChecked(StorageContext &context, const QString &path, const QByteArray &bytes,
                        std::optional<qint64> expectedStamp)
{
    FileSystem &fs = context.fs();
    SaveResult result;
    result.tempPath = files::makeTempFile(fs, path, context.retryWait());
    if (result.tempPath == files::tempFileError) {
        result.outcome = SaveOutcome::WriteFailed;
        result.tempPath.clear();
        return result;
    }
    if (!fs.writeAll(result.tempPath, bytes)) {
        fs.remove(result.tempPath);
        result.outcome = SaveOutcome::WriteFailed;
        return result;
    }

    if (expectedStamp) {
        // Checked as late as possible, so another instance's save is seen
        // even when it landed while this one wrote its temporary file.
        const qint64 stamp = files::fileStamp(fs, path);
        if (stamp != -1 && stamp != *expectedStamp) {
            fs.remove(result.tempPath);
            result.tempPath.clear();
            result.outcome = SaveOutcome::ChangedMeanwhile;
            return result;
        }
    }

    // The new content is safe in the temporary file; now swap it in. The
    // rename replaces the old file in one step, so there is never a moment
    // without a file under the category's name: a crash leaves the old or the
    // new category, and a second instance loading it meanwhile never finds it
    // missing (it would create an empty one in its place). The temporary file
    // is unmarked and the old one keeps this instance's marker up to the
    // rename, so nobody can take the category while this save is under way.
    if (!fs.rename(result.tempPath, path)) {
        result.outcome = SaveOutcome::RenameFailed;
        result.message =
            u"Exception in SaveCategory: rename temp category. But your category may be saved correctly in "
            u"this file: "_s +
            result.tempPath;
        return result;
    }
    result.outcome = SaveOutcome::Saved;
    result.timestamp = files::fileTimestamp(fs, path);
    return result;
}

} // namespace

SaveResult writeCategoryFile(StorageContext &context, const QString &path, const QByteArray &bytes)
{
    return writeChecked(context, path, bytes, std::nullopt);
}

SaveResult writeCategoryFile(StorageContext &context, const QString &path, const QByteArray &bytes,
                             qint64 expectedStamp)
{
    return writeChecked(context, path, bytes, expectedStamp);
}

QString sideCopyPath(FileSystem &fs, const QString &path, const QString &what, const QDateTime &now)
{
    const QString base = path + u'.' + what + u'-' + now.toString(u"yyyy-MM-dd-HHmmss"_s);
    QString candidate = base;
    for (int n = 2; fs.exists(candidate); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

} // namespace categorystore
