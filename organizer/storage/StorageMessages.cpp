#include "organizer/storage/StorageMessages.h"

using namespace Qt::Literals::StringLiterals;

namespace storage {

QString saveRetryQuestion(const QString &path)
{
    return u"Could not save the file "_s + path +
           QStringLiteral("\r\nThe possible reasons: The file is locked by a different process, the target "
                          "folder is full or write-protected, a network connection failed.\r\nDo you want to "
                          "try to save to it again?");
}

} // namespace storage
