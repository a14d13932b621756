#include "organizer/plugins/LaunchDecision.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

LocalFileFacts probeLocalFile(const QString &absolutePath)
{
    const QFileInfo info(absolutePath);
    LocalFileFacts facts;
    facts.exists = info.exists();
    if (!facts.exists)
        return facts;
    facts.isFolder = info.isDir();
    facts.executable = info.isExecutable();
    if (!facts.isFolder)
        facts.mimeType = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent).name();
    return facts;
}

namespace plugins {

namespace {

LaunchDecision openUrl(LaunchDecision::Kind kind, const QUrl &url)
{
    LaunchDecision decision;
    decision.kind = kind;
    decision.url = url;
    return decision;
}

LaunchDecision startProgram(const QString &program, const QStringList &arguments)
{
    LaunchDecision decision;
    decision.kind = LaunchDecision::StartProgram;
    decision.program = program;
    decision.arguments = arguments;
    return decision;
}

QUrl mailUrl(QString address)
{
    if (address.startsWith(u"mailto:"_s, Qt::CaseInsensitive))
        address = address.mid(7);
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(address.trimmed());
    return url;
}

bool looksLikeWeb(const QString &path)
{
    const QString upper = path.toUpper();
    return upper.contains(u"WWW"_s) || upper.contains(u"FTP"_s) || upper.contains(u"NEWS:"_s) ||
           upper.contains(u"HTTP"_s);
}

// Only addresses the browser is meant for; anything else (a file: or script
// address that happens to hold one of the words) opens nothing.
std::optional<QUrl> webUrl(const QString &path)
{
    const QUrl url = QUrl::fromUserInput(path.trimmed());
    static const QStringList schemes = {u"http"_s, u"https"_s, u"ftp"_s, u"news"_s};
    if (!url.isValid() || !schemes.contains(url.scheme().toLower()))
        return std::nullopt;
    return url;
}

} // namespace

bool isProgramMimeType(const QString &mimeType)
{
    static const QStringList programTypes = {
        u"application/x-executable"_s,
        u"application/x-pie-executable"_s,
        u"application/x-sharedlib"_s,
        u"application/x-shellscript"_s,
        u"application/x-perl"_s,
        u"text/x-python"_s,
        u"text/x-python3"_s,
        u"application/vnd.appimage"_s,
        u"application/x-iso9660-appimage"_s,
    };
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    for (const QString &program : programTypes) {
        if (mimeType == program || (type.isValid() && type.inherits(program)))
            return true;
    }
    return false;
}

LaunchDecision decideLaunch(const TPlugin &plugin, int slot, std::optional<int> timerMinutes,
                            const QString &programFolder, const LocalFileProbe &probe)
{
    const QString path = plugin.pluginPath;
    if (path.trimmed().isEmpty() || path == clearedPluginPath)
        return {};
    const QString option = plugin.pluginOption == u"0"_s ? QString() : plugin.pluginOption;

    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir(programFolder).filePath(path);
    const LocalFileFacts facts = probe(absolute);
    if (facts.exists) {
        const QString clean = QDir::cleanPath(absolute);
        if (facts.isFolder || !facts.executable || !isProgramMimeType(facts.mimeType))
            return openUrl(LaunchDecision::OpenLocal, QUrl::fromLocalFile(clean));
        if (slot == 3 && timerMinutes && path.contains(u"Ovenchime"_s))
            return startProgram(clean, {u"-t"_s + QString::number(*timerMinutes)});
        return startProgram(clean, QProcess::splitCommand(option));
    }
    if (path.contains(u'@'))
        return openUrl(LaunchDecision::OpenMail, mailUrl(path));
    if (looksLikeWeb(path)) {
        if (const auto url = webUrl(path))
            return openUrl(LaunchDecision::OpenWeb, *url);
        return {LaunchDecision::NotFound, {}, {}, {}};
    }
    // A bare program name ("gnome-calculator") is looked up on the search path.
    if (!path.contains(u'/')) {
        const QString found = QStandardPaths::findExecutable(path);
        if (!found.isEmpty() && isProgramMimeType(probe(found).mimeType))
            return startProgram(found, QProcess::splitCommand(option));
    }
    return {LaunchDecision::NotFound, {}, {}, {}};
}

} // namespace plugins
