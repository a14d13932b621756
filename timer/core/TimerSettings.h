#pragma once
// "Ovenchime-Timer.ini" beside the program: three lines in UTF-8 with a
// byte-order mark and CR LF ends (sound file path, window left, window top),
// and where a stored or first-start window goes on the desktop.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class FileSystem;

inline const QString kTimerSettingsFileName = QStringLiteral("Ovenchime-Timer.ini");

struct TimerSettings
{
    QString soundFile;
    // Both set only when lines 2 and 3 are whole numbers.
    std::optional<QPoint> position;
};

// Reads the file's bytes; missing lines or numbers leave the fields unset.
TimerSettings parseTimerSettings(const QByteArray &bytes);
// The three lines of the file, each ended by CR LF, after a UTF-8 byte-order mark.
QByteArray serializeTimerSettings(const QString &soundFile, const QPoint &position);

// Where a stored position puts the window: kept on each axis while some of the
// window stays on the desktop, otherwise centred on `screen` along that axis.
QPoint placeStoredWindow(const QPoint &stored, const QRect &desktop, const QRect &screen,
                         const QSize &window);
// The first start puts the window right of the screen's middle, within the screen.
QPoint firstStartPosition(const QRect &screen, const QSize &window);

// Writes the file through a synced temporary file renamed over the old one, so
// a failed write keeps the previous settings. False (with `error`) on failure.
bool writeTimerSettingsFile(FileSystem &fs, const QString &path, const QByteArray &bytes, QString *error);
