#include "organizer/storage/CategoryStore.h"

#include "platform/files/FileOps.h"

using namespace Qt::Literals::StringLiterals;

namespace categorystore {

categoryfile::ReadResult readCategoryFile(StorageContext &context, const QString &path)
{
    FileSystem &fs = context.fs();
    categoryfile::ReadResult result;
    if (!fs.exists(path)) {
        result.state = CATEGORY_ERRORNOTEXISTS;
        return result;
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

SaveResult writeCategoryFile(StorageContext &context, const QString &path, const QByteArray &bytes)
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

    // The new content is safe in the temporary file; now swap it in.
    const bool targetExists = fs.exists(path);
    QString backup;
    if (targetExists) {
        if (fs.isReadOnly(path))
            fs.setReadOnly(path, false);
        backup = path + u"_ds_"_s + files::newGuidText() + u".tmp"_s;
        if (!fs.rename(path, backup)) {
            result.outcome = SaveOutcome::RenameFailed;
            result.message = u"Exception in SaveCategory: rename original category. But Your category may be "
                             u"saved correctly in this temporary file: "_s +
                             result.tempPath;
            return result;
        }
    }
    if (!fs.rename(result.tempPath, path)) {
        result.outcome = SaveOutcome::RenameFailed;
        result.message =
            u"Exception in SaveCategory: rename temp category. But your category may be saved correctly in "
            u"this file: "_s +
            result.tempPath;
        if (targetExists)
            fs.rename(backup, path);
        return result;
    }
    if (targetExists)
        fs.remove(backup);
    result.outcome = SaveOutcome::Saved;
    result.timestamp = files::fileTimestamp(fs, path);
    return result;
}

} // namespace categorystore
