#include "organizer/storage/SettingsFileIo.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "platform/files/FileOps.h"

namespace settingsio {

ReadResult readWithRetry(const StorageContext &context, const QString &path, QByteArray &bytes)
{
    FileSystem &fs = context.fs();
    if (!fs.exists(path))
        return ReadResult::Missing;
    if (fs.readAll(path, bytes))
        return ReadResult::Read;
    context.loadRetryWait()(files::retryPauseMilliseconds);
    if (fs.readAll(path, bytes))
        return ReadResult::Read;
    return fs.exists(path) ? ReadResult::Locked : ReadResult::Missing;
}

bool saveIfChanged(const StorageContext &context, const QString &path, const QByteArray &bytes)
{
    FileSystem &fs = context.fs();
    QByteArray current;
    if (fs.exists(path) && fs.readAll(path, current) && current == bytes)
        return true;
    return files::directRewrite(fs, path, bytes, context.retryWait());
}

void reportSaveFailure(StorageContext &context, const QString &path)
{
    if (!context.saveFailureReported) {
        diagnostics::showSaveErrorLocked(context.reporter(), path);
        context.saveFailureReported = true;
    }
    context.allowExitNoSave();
}

} // namespace settingsio
