#pragma once
// Where the organizer's messages send users for help: one place for the
// support address, the web page and the forum page.

#include <QString>

namespace contact {

inline QString supportAddress()
{
    return QStringLiteral("support@quirewell.example");
}
inline QString webPage()
{
    return QStringLiteral("https://quirewell.example/");
}
// The online manual, opened when no manual file lies in the program folder.
inline QString manualPage()
{
    return QStringLiteral("https://quirewell.example/manual/");
}
inline QString forumPage()
{
    return QStringLiteral("https://quirewell.example/forum/");
}

} // namespace contact
