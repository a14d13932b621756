#pragma once
// What a click on a launcher slot does, decided without doing it: start a
// program with an argument list, or open a document, folder, mail or web
// address through the desktop. The caller carries the decision out.

#include "organizer/storage/Plugins.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// What the launcher needs to know about a local path.
struct LocalFileFacts
{
    bool exists = false;
    bool isFolder = false;
    bool executable = false; // the execute bit for this user
    QString mimeType;        // the content's MIME type name, e.g. "application/pdf"
};
using LocalFileProbe = std::function<LocalFileFacts(const QString &absolutePath)>;

// The real disk: QFileInfo and the MIME type from the file's content.
LocalFileFacts probeLocalFile(const QString &absolutePath);

struct LaunchDecision
{
    enum Kind {
        Nothing,      // an empty or cleared slot
        StartProgram, // program + arguments, working folder = the program folder
        OpenLocal,    // a document or folder: url (a file URL)
        OpenMail,     // a new mail: url (mailto:)
        OpenWeb,      // url
        NotFound,     // a path that is no file, address or program here
    };
    Kind kind = Nothing;
    QString program;
    QStringList arguments;
    QUrl url;
};

namespace plugins {

// Whether a MIME type is that of a program (a binary or a script) rather than
// a document. On vfat, NTFS or SMB mounts every file carries the execute bit,
// so the bit alone does not make a program.
bool isProgramMimeType(const QString &mimeType);

// The decision for slot `slot`. An option of "0" counts as empty; the option
// is split into arguments like a command line (quotes group words). A timer
// minute item (`timerMinutes`, slot 3, path naming the timer) passes "-t"
// followed by the minutes instead. Order: an existing local file or folder
// first (relative paths against the program folder), then mail (a path with
// "@"), then web ("WWW", "FTP", "NEWS:" or "HTTP" in any case), then a program
// name found on the search path.
LaunchDecision decideLaunch(const TPlugin &plugin, int slot, std::optional<int> timerMinutes,
                            const QString &programFolder, const LocalFileProbe &probe = probeLocalFile);

} // namespace plugins
