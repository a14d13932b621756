#pragma once
// The file side of loading and saving the actual category: reading with the
// retry, creating a missing file, and writing through a temporary file that is
// renamed over the old one in a single step, so a crash never leaves half a
// category, nor none. Messages go through the context's reporter; the window
// decides what to do with the outcome (controls, flags, exits).

#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryReadAhead.h"
#include "organizer/storage/StorageContext.h"

#include <QDateTime>
#include <QString>

namespace categorystore {

// Reads the file: CATEGORY_ERRORNOTEXISTS for a missing one, one retry after
// the pause for a file that cannot be read, then CATEGORY_ERRORLOCKED. With
// `ahead`, a file that is still the one it read ahead is taken from it instead
// of being read again.
categoryfile::ReadResult readCategoryFile(StorageContext &context, const QString &path,
                                          CategoryReadAhead *ahead = nullptr);

// A missing category file is created at once with the empty form and 56
// blank lines, written directly. False if that failed.
bool createMissingCategoryFile(StorageContext &context, const QString &path);

enum class SaveOutcome {
    Saved,
    // The temporary file could not be made or written; the old file is
    // untouched and the temporary file removed. The caller asks whether to
    // try again and keeps the edits (a full disk must not cost them).
    WriteFailed,
    // The final rename failed; the old file is untouched. The message names
    // the file that holds the new content; the caller shows it and ends
    // through the emergency exit.
    RenameFailed,
    // Another instance replaced the file since this one loaded or last saved
    // it: nothing was written over it and the temporary file is removed.
    ChangedMeanwhile,
};

struct SaveResult
{
    SaveOutcome outcome = SaveOutcome::WriteFailed;
    QString tempPath;
    QString message; // for RenameFailed
    // The saved file's write time (categoryTimestamp), -1 if unknown.
    double timestamp = -1;
};

// Writes `bytes` as the category file at `path`: temporary file (made with the
// pause-and-retry), renamed over the old, still marked one, so the marker goes
// in the same step as the old content. A file that does not exist (yet) is
// simply created.
SaveResult writeCategoryFile(StorageContext &context, const QString &path, const QByteArray &bytes);
// The same, but the file is replaced only while it still carries `expectedStamp`
// (files::fileStamp at this instance's load or last save), checked right before
// the rename; a file that is gone by then is simply created.
SaveResult writeCategoryFile(StorageContext &context, const QString &path, const QByteArray &bytes,
                             qint64 expectedStamp);

// The name of a file beside `path` that keeps something of it (a conflict copy,
// the original of a file with more than the reader keeps): path + "." + what +
// "-" + the local date and time, with a number added while that name is taken.
QString sideCopyPath(FileSystem &fs, const QString &path, const QString &what, const QDateTime &now);

} // namespace categorystore
