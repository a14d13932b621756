#pragma once
// The question the organizer asks after a failed save of one of its files.
// (The load and save error texts are in organizer/diagnostics/ErrorMessages.h.)

#include <QString>

namespace storage {

// "Could not save the file <path>..."; Yes tries again.
QString saveRetryQuestion(const QString &path);

} // namespace storage
