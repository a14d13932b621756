#include "organizer/storage/StorageMessages.h"

namespace storage {

QString saveRetryQuestion(const QString &path)
{
    return QStringLiteral("Could not save the file ") + path +
           QStringLiteral("\r\nThe possible reasons: The file is locked by a different process, the target "
                          "folder is full or write-protected, a network connection failed.\r\nDo you want to "
                          "try to save to it again?");
}

} // namespace storage
