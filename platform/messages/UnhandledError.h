#pragma once
// What the last net of every program shows for an error no operation caught.

#include <QString>

namespace messages {

// "An unknown error occured:\r\n" + message + " (" + className + ")".
inline QString unhandledErrorText(const QString &message, const QString &className)
{
    return QStringLiteral("An unknown error occured:\r\n") + message + QStringLiteral(" (") + className +
           QStringLiteral(")");
}

} // namespace messages
