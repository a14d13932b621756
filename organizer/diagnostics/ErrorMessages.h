#pragma once
// The organizer's standard error texts: the undiscovered-bug family, the four
// load and save errors and the text of the last-resort handler. Header-only
// and GUI-free, so the storage layer can use them through a Reporter.

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/Reporter.h"
#include "platform/messages/UnhandledError.h"

#include <QString>

namespace diagnostics {

// The tail every undiscovered-bug message ends with: the request to report it
// to the configured support address.
inline QString bugReportRequest()
{
    return QStringLiteral(
               "This is - likely - an undiscovered bug!\r\nPlease report the bug to the Quirewell team "
               "at:\r\n") +
           contact::supportAddress() + QStringLiteral("    Thank you!");
}

// prefix + ": This is - likely - an undiscovered bug!\r\n..." for a prefix such
// as "Exception in SaveCategory".
inline QString undiscoveredBugText(const QString &prefix)
{
    return prefix + QStringLiteral(": ") + bugReportRequest();
}

// For prefixes that already carry a detail and its punctuation
// ("Exception in SaveCategory: Already saving!"): prefix + " This is - likely -...".
inline QString undiscoveredBugTextAfterDetail(const QString &prefixWithDetail)
{
    return prefixWithDetail + QStringLiteral(" ") + bugReportRequest();
}

// "Exception in " + operation + ": This is - likely - an undiscovered bug!..."
inline QString exceptionInText(const QString &operation)
{
    return undiscoveredBugText(QStringLiteral("Exception in ") + operation);
}

// "Error in " + operation + ": This is - likely - an undiscovered bug!..."
inline QString errorInText(const QString &operation)
{
    return undiscoveredBugText(QStringLiteral("Error in ") + operation);
}

// Shows exceptionInText(operation) as an error; the caller runs on.
inline void showExceptionIn(Reporter &reporter, const QString &operation)
{
    reporter.showError(exceptionInText(operation));
}

// Shows errorInText(operation) as an error; the caller runs on.
inline void showErrorIn(Reporter &reporter, const QString &operation)
{
    reporter.showError(errorInText(operation));
}

// The four load and save errors; `file` is the file's full path.
inline QString loadErrorNotFoundText(const QString &file)
{
    return QStringLiteral("Load Error! File not found:\r\n") + file +
           QStringLiteral(
               "\r\nYou can try to reload the file or get a backup. If you are working in a network or "
               "from an USB stick, check the connection.");
}

inline QString loadErrorDamagedText(const QString &file)
{
    return QStringLiteral("Load Error! File damaged:\r\n") + file +
           QStringLiteral(
               "\r\n\r\nMaybe there is a file system problem. You can try to reload the file, get a "
               "backup or inspect the file with a text editor to recover some of the data.");
}

inline QString loadErrorLockedText(const QString &file)
{
    return QStringLiteral("Load Error! File ") + file +
           QStringLiteral(
               " is locked and could not be loaded!\r\nChanges to this file are not possible. "
               "Quirewell never locks files, so another\r\napplication does. Find out which and turn "
               "it off.");
}

inline QString saveErrorLockedText(const QString &file)
{
    return QStringLiteral("Save Error! File ") + file +
           QStringLiteral(
               " is locked and could not be saved! \r\nChanges to this file are not possible. "
               "Quirewell never locks files, so another\r\napplication does. Find out which and turn "
               "it off.");
}

inline void showLoadErrorNotFound(Reporter &reporter, const QString &file)
{
    reporter.showError(loadErrorNotFoundText(file));
}
inline void showLoadErrorDamaged(Reporter &reporter, const QString &file)
{
    reporter.showError(loadErrorDamagedText(file));
}
inline void showLoadErrorLocked(Reporter &reporter, const QString &file)
{
    reporter.showError(loadErrorLockedText(file));
}
inline void showSaveErrorLocked(Reporter &reporter, const QString &file)
{
    reporter.showError(saveErrorLockedText(file));
}

// What the last-resort handler shows for an error no operation caught.
using messages::unhandledErrorText;

} // namespace diagnostics
