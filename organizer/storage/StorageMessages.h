#pragma once
// The texts of the load and save messages of the organizer's files. Each
// takes the file's full path.

#include <QString>

namespace storage {

QString loadErrorNotFound(const QString &path);
QString loadErrorDamaged(const QString &path);
QString loadErrorLocked(const QString &path);
QString saveErrorLocked(const QString &path);
// The question after a failed save; Yes tries again.
QString saveRetryQuestion(const QString &path);

} // namespace storage
