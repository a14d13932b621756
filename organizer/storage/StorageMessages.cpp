#include "organizer/storage/StorageMessages.h"

#include <QDir>

namespace storage {

namespace {
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString loadErrorNotFound(const QString &path)
{
    return QStringLiteral(
               "Load Error! File not found:\r\n%1\r\nYou can try to reload the file or get a backup. If "
               "you are working in a network or from an USB stick, check the connection.")
        .arg(shown(path));
}

QString loadErrorDamaged(const QString &path)
{
    return QStringLiteral(
               "Load Error! File damaged:\r\n%1\r\n\r\nMaybe there is a file system problem. You can try "
               "to reload the file, get a backup or inspect the file with a text editor to recover some "
               "of the data.")
        .arg(shown(path));
}

QString loadErrorLocked(const QString &path)
{
    return QStringLiteral(
               "Load Error! File %1 is locked and could not be loaded!\r\nChanges to this file are not "
               "possible. Quirewell never locks files, so another\r\napplication does. Find out which and "
               "turn it off.")
        .arg(shown(path));
}

QString saveErrorLocked(const QString &path)
{
    return QStringLiteral(
               "Save Error! File %1 is locked and could not be saved! \r\nChanges to this file are not "
               "possible. Quirewell never locks files, so another\r\napplication does. Find out which and "
               "turn it off.")
        .arg(shown(path));
}

QString saveRetryQuestion(const QString &path)
{
    return QStringLiteral(
               "Could not save the file %1\r\nThe possible reasons: The file is locked by a different "
               "process, the target folder is full or write-protected, a network connection failed.\r\n"
               "Do you want to try to save to it again?")
        .arg(shown(path));
}

} // namespace storage
