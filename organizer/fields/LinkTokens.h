#pragma once
// Words of a note that act as links: cutting the word around the caret out
// of a line, telling what kind of link it is and the address it opens. Pure
// text functions (the existence tests aside), so they are tested by tables.

#include <QString>
#include <QUrl>

namespace links {

// getTokenFromLine: the word around the 1-based character position. A line
// holding a path ("\\", ":\" or an absolute Linux path) is split only at
// TABs and at pairs of blanks, so a path with single blanks stays whole;
// other lines at TABs and blanks. At most 255 characters after the position.
QString getTokenFromLine(const QString &line, int position);

enum class LinkKind {
    None,
    Web,         // "www.", "ftp.", "news:", "http…" (line fields only)
    NetworkPath, // \\server\share\path
    DrivePath,   // C:\path
    LocalPath,   // /path or ~/path
    Mail,        // an "@" after the first character
    PageLink,    // (12/3) or [12/3]
};

// The kind of a token, tested in that order. Web addresses count only where
// the field does not detect them itself (`withWeb`).
LinkKind linkKindOf(const QString &token, bool withWeb);

// A page link cut after its closing bracket ("(12/3)." -> "(12/3)").
QString cutPageLink(const QString &token);

// The address the desktop is asked to open for a token of that kind: web
// addresses with their scheme ("ftp." -> ftp://, "www." -> http://), a
// network path as smb://server/share/path, a mail address as a mailto: URL
// whose "?" stays the query, paths as file URLs ("~" is the home folder).
// Tokens are never split further: ";", "$(…)", quotes and blanks stay part
// of the one path or address they are written in.
QUrl urlForLink(const QString &token, LinkKind kind);

// A path as a local file name: "~/" expanded, a drive path left alone.
QString localPath(const QString &token);

// isExistingFile / isExistingFolder: the trimmed text names an existing file
// or folder. A test that hangs (a network mount that does not answer) counts
// as "does not exist" after `timeoutMs`; the window never waits longer.
bool isExistingFile(const QString &text, int timeoutMs = 1500);
bool isExistingFolder(const QString &text, int timeoutMs = 1500);

// isLaunchTarget: an existing file or folder, or a text that looks like an
// address ("@", "http", "news:", "www", "ftp", two backslashes or "//").
bool isLaunchTarget(const QString &text);

} // namespace links
