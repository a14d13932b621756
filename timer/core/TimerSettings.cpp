#include "timer/core/TimerSettings.h"

#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"

#include <QStringDecoder>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

std::optional<int> lineNumber(const QString &line)
{
    bool ok = false;
    const int value = line.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString decodeSettings(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Written by hand without a byte-order mark: UTF-8 if it is valid, else the
    // Windows code page the older files used.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

int centred(int start, int length, int windowLength)
{
    return start + qRound(length / 2.0 - windowLength / 2.0);
}

} // namespace

TimerSettings parseTimerSettings(const QByteArray &bytes)
{
    TimerSettings settings;
    QString text = decodeSettings(bytes);
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    if (lines.isEmpty() || (lines.size() == 1 && lines[0].isEmpty()))
        return settings;
    settings.soundFile = lines[0];
    if (lines.size() >= 3) {
        const auto left = lineNumber(lines[1]);
        const auto top = lineNumber(lines[2]);
        if (left && top)
            settings.position = QPoint(*left, *top);
    }
    return settings;
}

QByteArray serializeTimerSettings(const QString &soundFile, const QPoint &position)
{
    // A path cannot hold a line break without breaking the file; such a name is not stored.
    const QString file = soundFile.contains(u'\n') || soundFile.contains(u'\r') ? QString() : soundFile;
    QByteArray bytes = "\xEF\xBB\xBF"_ba;
    bytes += file.toUtf8() + "\r\n";
    bytes += QByteArray::number(position.x()) + "\r\n";
    bytes += QByteArray::number(position.y()) + "\r\n";
    return bytes;
}

QPoint placeStoredWindow(const QPoint &stored, const QRect &desktop, const QRect &screen, const QSize &window)
{
    const int desktopRight = desktop.left() + desktop.width();
    const int desktopBottom = desktop.top() + desktop.height();
    QPoint placed = stored;
    if (!(stored.x() > desktop.left() - window.width() && stored.x() < desktopRight - 10))
        placed.setX(centred(screen.left(), screen.width(), window.width()));
    if (!(stored.y() > desktop.top() - window.height() && stored.y() < desktopBottom - 10))
        placed.setY(centred(screen.top(), screen.height(), window.height()));
    return placed;
}

QPoint firstStartPosition(const QRect &screen, const QSize &window)
{
    const int maxLeft = screen.left() + screen.width() - window.width();
    const int left = qMin(centred(screen.left(), screen.width(), window.width()) + 360, maxLeft);
    return {left, centred(screen.top(), screen.height(), window.height())};
}

bool writeTimerSettingsFile(FileSystem &fs, const QString &path, const QByteArray &bytes, QString *error)
{
    if (files::safeReplace(fs, path, bytes, files::RetryWait()))
        return true;
    if (error)
        *error = u"Cannot write the file "_s + path;
    return false;
}
