#pragma once
// Opening what a link or the plug-in list names: a program file is started
// directly with an argument list; anything else (documents, folders, web and
// mail addresses) goes to the desktop's associated application as a proper
// URL. Nothing ever passes through a shell command line.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace shell {

// Opens a path or address under the busy cursor; errors are ignored (the
// answer tells whether the start was accepted).
bool openWithShell(const QString &pathOrAddress);

// Opens a URL made by the caller (a link of a note) under the busy cursor.
bool openUrl(const QUrl &url);

// Starts a program file with its arguments, detached, in `workingDirectory`
// (its own folder if empty). The program is never looked up on PATH.
bool startProgram(const QString &program, const QStringList &arguments = {},
                  const QString &workingDirectory = {});

// A local file that can be run as a program (a regular file with an execute bit).
bool isProgram(const QString &path);

// The URL openWithShell hands to the desktop: an address with a scheme as
// it is ("https:", "mailto:", "file:"), "www." addresses as http, anything
// else as a local file (relative to the current folder).
QUrl urlForTarget(const QString &pathOrAddress);

} // namespace shell
