#include "platform/shell/Shell.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace shell {

namespace {
// Shows the busy cursor for the lifetime of the object (when there is a GUI).
class BusyCursor
{
public:
    BusyCursor() : m_active(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_active;
};

// A scheme of two or more letters, so that "C:\..." is not taken for one.
bool hasScheme(const QString &text)
{
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]+:"_s);
    return scheme.match(text).hasMatch();
}
} // namespace

QUrl urlForTarget(const QString &pathOrAddress)
{
    const QString text = pathOrAddress.trimmed();
    if (text.isEmpty())
        return {};
    if (hasScheme(text))
        return QUrl(text, QUrl::TolerantMode);
    if (text.startsWith(u"www."_s, Qt::CaseInsensitive))
        return QUrl(u"http://"_s + text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

bool isProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    const QFileInfo info(program);
    if (!info.isFile())
        return false;
    const QString folder = workingDirectory.isEmpty() ? info.absolutePath() : workingDirectory;
    return QProcess::startDetached(info.absoluteFilePath(), arguments, folder);
}

bool openWithShell(const QString &pathOrAddress)
{
    const BusyCursor busy;
    const QString text = pathOrAddress.trimmed();
    if (text.isEmpty())
        return false;
    // A program file starts directly; one that cannot be run (no program
    // format) is handed to the desktop like any other file.
    if (!hasScheme(text) && isProgram(text) && startProgram(text))
        return true;
    const QUrl url = urlForTarget(text);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

bool openUrl(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    const BusyCursor busy;
    return QDesktopServices::openUrl(url);
}

} // namespace shell
