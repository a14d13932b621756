#include "organizer/fields/LinkTokens.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace links {

namespace {

constexpr int kRightPartLength = 255;

// Where an absolute Linux path starts in the text: a "/" (not "//") or "~/"
// at the start or after a blank or TAB; -1 when there is none.
qsizetype linuxPathStart(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && text.at(i - 1) != u' ' && text.at(i - 1) != u'\t')
            continue;
        const QStringView rest = text.mid(i);
        if (rest.startsWith(u"~/") || (rest.startsWith(u'/') && !rest.startsWith(u"//")))
            return i;
    }
    return -1;
}

bool startsLink(QStringView token)
{
    return token.startsWith(u"WWW", Qt::CaseInsensitive) || token.startsWith(u"FTP", Qt::CaseInsensitive) ||
           token.startsWith(u"NEWS:", Qt::CaseInsensitive) || token.startsWith(u"HTTP", Qt::CaseInsensitive);
}

bool isPageLink(QStringView token)
{
    if (token.isEmpty())
        return false;
    const QChar open = token.at(0);
    const QChar close = open == u'(' ? u')' : open == u'[' ? u']' : QChar();
    if (close.isNull())
        return false;
    for (qsizetype i : {4, 5, 6})
        if (token.size() > i && token.at(i) == close)
            return true;
    return false;
}

// Runs the file test on its own thread and waits for it at most the time
// given: a hung mount keeps only that thread waiting.
bool existsWithin(const QString &text, bool folder, int timeoutMs)
{
    const QString path = localPath(text.trimmed());
    if (path.isEmpty())
        return false;
    struct State
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool exists = false;
    };
    auto state = std::make_shared<State>();
    std::thread([state, path, folder] {
        const QFileInfo info(path);
        const bool exists = folder ? info.isDir() : info.isFile();
        const std::lock_guard lock(state->mutex);
        state->exists = exists;
        state->finished = true;
        state->done.notify_all();
    }).detach();
    std::unique_lock lock(state->mutex);
    state->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state->finished; });
    return state->finished && state->exists;
}

} // namespace

QString getTokenFromLine(const QString &line, int position)
{
    position = std::clamp(position, 0, int(line.size()));
    QString left = line.left(position);
    QString right = line.mid(position, kRightPartLength);
    const bool pathMode = line.contains(u"\\\\"_s) || line.contains(u":\\"_s) || linuxPathStart(line) >= 0;
    const QString separator = pathMode ? u"  "_s : u" "_s;

    // Only what follows the last TAB, then the last separator, belongs to the word.
    const qsizetype tab = left.lastIndexOf(u'\t');
    if (tab >= 0)
        left = left.mid(tab + 1);
    qsizetype from = left.indexOf(separator);
    while (from >= 0) {
        left = left.mid(from + separator.size());
        from = left.indexOf(separator);
    }
    if (pathMode) {
        const qsizetype unc = left.indexOf(u"\\\\"_s);
        const qsizetype drive = left.indexOf(u":\\"_s);
        const qsizetype posixStart = linuxPathStart(left);
        if (unc >= 0)
            left = left.mid(unc);
        else if (drive >= 1)
            left = left.mid(drive - 1);
        else if (posixStart >= 0)
            left = left.mid(posixStart);
        left = left.trimmed();
    }
    const qsizetype rightTab = right.indexOf(u'\t');
    if (rightTab >= 0)
        right.truncate(rightTab);
    const qsizetype rightSeparator = right.indexOf(separator);
    if (rightSeparator >= 0)
        right.truncate(rightSeparator);
    return left + right;
}

LinkKind linkKindOf(const QString &token, bool withWeb)
{
    if (token.isEmpty())
        return LinkKind::None;
    if (withWeb && startsLink(token))
        return LinkKind::Web;
    if (token.startsWith(u"\\\\"_s))
        return LinkKind::NetworkPath;
    if (token.indexOf(u":\\"_s) == 1)
        return LinkKind::DrivePath;
    if (token.startsWith(u"~/"_s) || (token.startsWith(u'/') && !token.startsWith(u"//"_s)))
        return LinkKind::LocalPath;
    if (token.indexOf(u'@') >= 1)
        return LinkKind::Mail;
    if (isPageLink(token))
        return LinkKind::PageLink;
    return LinkKind::None;
}

QString cutPageLink(const QString &token)
{
    const qsizetype close = token.indexOf(token.startsWith(u'[') ? u']' : u')');
    return close >= 0 ? token.left(close + 1) : token;
}

QString localPath(const QString &token)
{
    if (token == u"~"_s)
        return QDir::homePath();
    if (token.startsWith(u"~/"_s))
        return QDir::homePath() + token.mid(1);
    return token;
}

QUrl urlForLink(const QString &token, LinkKind kind)
{
    const QString text = token.trimmed();
    switch (kind) {
    case LinkKind::Web: {
        static const QStringList schemes{u"http:"_s, u"https:"_s, u"ftp:"_s, u"news:"_s, u"ftps:"_s};
        for (const QString &scheme : schemes)
            if (text.startsWith(scheme, Qt::CaseInsensitive))
                return QUrl(text, QUrl::TolerantMode);
        if (text.startsWith(u"ftp."_s, Qt::CaseInsensitive))
            return QUrl(u"ftp://"_s + text, QUrl::TolerantMode);
        return QUrl(u"http://"_s + text, QUrl::TolerantMode);
    }
    case LinkKind::NetworkPath: {
        // \\server\share\path: the server is the host, the rest the path;
        // nothing of the path is taken for a query or fragment.
        const QString rest = text.mid(2);
        const qsizetype slash = rest.indexOf(u'\\');
        QUrl url;
        url.setScheme(u"smb"_s);
        url.setHost(slash < 0 ? rest : rest.left(slash));
        if (slash >= 0) {
            QString path = rest.mid(slash);
            path.replace(u'\\', u'/');
            url.setPath(path, QUrl::DecodedMode);
        }
        return url;
    }
    case LinkKind::DrivePath:
    case LinkKind::LocalPath:
        return QUrl::fromLocalFile(localPath(text));
    case LinkKind::Mail: {
        QString address = text;
        if (address.startsWith(u"mailto:"_s, Qt::CaseInsensitive))
            address = address.mid(7);
        QString query;
        const qsizetype question = address.indexOf(u'?');
        if (question >= 0) {
            query = address.mid(question + 1);
            address.truncate(question);
        }
        QUrl url;
        url.setScheme(u"mailto"_s);
        url.setPath(address, QUrl::DecodedMode);
        if (question >= 0)
            url.setQuery(query, QUrl::TolerantMode);
        return url;
    }
    case LinkKind::PageLink:
    case LinkKind::None:
        break;
    }
    return QUrl();
}

bool isExistingFile(const QString &text, int timeoutMs)
{
    return existsWithin(text, false, timeoutMs);
}

bool isExistingFolder(const QString &text, int timeoutMs)
{
    return existsWithin(text, true, timeoutMs);
}

bool isLaunchTarget(const QString &text)
{
    if (isExistingFile(text) || isExistingFolder(text))
        return true;
    const QString upper = text.toUpper();
    return text.contains(u'@') || upper.contains(u"HTTP"_s) || upper.contains(u"NEWS:"_s) ||
           upper.contains(u"WWW"_s) || text.contains(u"\\\\"_s) || text.contains(u"//"_s) ||
           upper.contains(u"FTP"_s);
}

} // namespace links
