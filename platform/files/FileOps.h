#pragma once
// File primitives of the organizer's data files: GUIDs, temporary files,
// the two safe ways of writing a file, read-only markers, write times and
// checksums. Every operation goes through a FileSystem so tests can inject
// failures; the retry pause goes through a RetryWait so tests stay instant.

#include "platform/files/FileSystem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace files {

// Blocks for the given milliseconds before a second attempt (the busy cursor
// is the caller's business). An empty RetryWait means "do not wait".
using RetryWait = std::function<void(int milliseconds)>;

constexpr int retryPauseMilliseconds = 10000;

// A new GUID, braced and upper case: {8E2F...} (38 characters).
QString newGuidText();

// The name of a temporary file beside `target`: target + "_" + GUID + ".tmp".
QString tempFileName(const QString &target);

// Creates the empty temporary file for a save of `target` and returns its
// path; on failure waits once and tries again, then answers "ERROR".
QString makeTempFile(FileSystem &fs, const QString &target, const RetryWait &wait);
inline const QString tempFileError = QStringLiteral("ERROR");

// Replaces `target` by `bytes` so that a crash or a full disk never leaves a
// half file: the bytes go completely to a synced temporary file first, which is
// then renamed over the target in one step. The temporary content is written
// twice at most (with the pause between). On failure the previous file stays
// as it was (with its read-only marker) and the temporary file is removed.
// Returns true on success.
bool safeReplace(FileSystem &fs, const QString &target, const QByteArray &bytes, const RetryWait &wait);

// The save of the small settings files: the same sequence as safeReplace, but
// a failure anywhere repeats the whole sequence once after the pause. The old
// file is never deleted before the new one has taken its name. A file that
// already holds exactly these bytes is not written at all.
bool directRewrite(FileSystem &fs, const QString &target, const QByteArray &bytes, const RetryWait &wait);

// The last-write time as a date-time number in local time: days since
// 30 December 1899, the time of day as fraction, milliseconds included;
// -1 if the file does not exist.
double fileTimestamp(FileSystem &fs, const QString &path);
double fileTimestamp(const QString &path);
double toDateTimeNumber(const QDateTime &time);
QDateTime fromDateTimeNumber(double number);

// The last-write time in UTC milliseconds since 1970, for telling whether
// another instance changed a file (no daylight-saving ambiguity); -1 if the
// file does not exist.
qint64 fileTime(FileSystem &fs, const QString &path);

// What an instance remembers of a file at its load or save to tell later
// whether somebody else wrote it: the write time together with the file's
// identity (device, inode) and size, so two saves within one tick of a coarse
// file-time clock (FAT, SMB: 1-2 s) are still told apart. Only for comparing
// with another stamp of the same run; -1 if the file does not exist.
qint64 fileStamp(FileSystem &fs, const QString &path);

// The MD5 digest of the file's bytes as upper-case hexadecimal; empty if the
// file cannot be read.
QString fileChecksum(FileSystem &fs, const QString &path);
QString fileChecksum(const QString &path);

// Sets or clears the read-only marker; false if the file does not exist or
// the change fails.
bool setReadOnly(FileSystem &fs, const QString &path, bool readOnly);
bool setReadOnly(const QString &path, bool readOnly);
bool isReadOnly(FileSystem &fs, const QString &path);
bool isReadOnly(const QString &path);

// Whether a data file may be read: only a regular file of a sane size, and
// a symbolic link only when it leads to a file inside the program folder.
enum class DataFile {
    Missing,
    Readable,
    // A FIFO, a device, a folder, a link that leads nowhere, or larger than
    // any data file: read as damaged, never opened (a FIFO would hang the
    // start, a link to /dev/zero read for ever).
    Damaged,
    // A link to a file outside the program folder: neither read nor changed.
    LinkOutside,
};
DataFile checkDataFile(FileSystem &fs, const QString &programFolder, const QString &path);

// The refusal of a data file that is a link leading out of the program folder.
QString linkOutsideText(const QString &path);

} // namespace files
