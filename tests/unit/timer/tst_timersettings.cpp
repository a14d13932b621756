#include "tests/support/FaultyFileSystem.h"
#include "timer/core/TimerSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestTimerSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void serializeIsByteExact();
    void roundTrip();
    void placeStoredWindow_data();
    void placeStoredWindow();
    void firstStartPosition_data();
    void firstStartPosition();
    void writeReplacesTheFile();
    void failedWriteKeepsTheOldSettings_data();
    void failedWriteKeepsTheOldSettings();
};

void TestTimerSettings::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("soundFile");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("as written") << "\xEF\xBB\xBF/home/ann/Music/bell.mp3\r\n1200\r\n300\r\n"_ba
                                << u"/home/ann/Music/bell.mp3"_s << true << QPoint(1200, 300);
    QTest::newRow("utf-8 path") << "\xEF\xBB\xBF/m/Gr\xC3\xBC\xC3\x9F"
                                   "e.mp3\r\n1\r\n2\r\n"_ba
                                << u"/m/Grüße.mp3"_s << true << QPoint(1, 2);
    QTest::newRow("no byte-order mark, LF ends")
        << "/a.wav\n-40\n12\n"_ba << u"/a.wav"_s << true << QPoint(-40, 12);
    QTest::newRow("old code page path") << "C:\\Gr\xFC\xDF"
                                           "e.mp3\r\n5\r\n6\r\n"_ba
                                        << u"C:\\Grüße.mp3"_s << true << QPoint(5, 6);
    QTest::newRow("lines beyond the third ignored")
        << "\xEF\xBB\xBF/a.mp3\r\n10\r\n20\r\nextra\r\n99\r\n"_ba << u"/a.mp3"_s << true << QPoint(10, 20);
    QTest::newRow("no sound file") << "\xEF\xBB\xBF\r\n10\r\n20\r\n"_ba << QString() << true
                                   << QPoint(10, 20);
    QTest::newRow("top missing") << "\xEF\xBB\xBF/a.mp3\r\n10\r\n"_ba << u"/a.mp3"_s << false << QPoint();
    QTest::newRow("left not a number") << "/a.mp3\r\nleft\r\n20\r\n"_ba << u"/a.mp3"_s << false << QPoint();
    QTest::newRow("empty file") << QByteArray() << QString() << false << QPoint();
    QTest::newRow("only a byte-order mark") << "\xEF\xBB\xBF"_ba << QString() << false << QPoint();
}

void TestTimerSettings::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, soundFile);
    QFETCH(bool, placed);
    QFETCH(QPoint, position);
    const TimerSettings s = parseTimerSettings(bytes);
    QCOMPARE(s.soundFile, soundFile);
    QCOMPARE(s.position.has_value(), placed);
    if (placed)
        QCOMPARE(*s.position, position);
}

void TestTimerSettings::serializeIsByteExact()
{
    QCOMPARE(serializeTimerSettings(u"/home/ann/Musik/Glöckchen.mp3"_s, QPoint(1075, -3)),
             "\xEF\xBB\xBF/home/ann/Musik/Gl\xC3\xB6"
             "ckchen.mp3\r\n1075\r\n-3\r\n"_ba);
    QCOMPARE(serializeTimerSettings(QString(), QPoint(0, 0)), "\xEF\xBB\xBF\r\n0\r\n0\r\n"_ba);
    // A name with a line break would shift the numbers into the wrong lines.
    QCOMPARE(serializeTimerSettings(u"/a\r\n7.mp3"_s, QPoint(1, 2)), "\xEF\xBB\xBF\r\n1\r\n2\r\n"_ba);
}

void TestTimerSettings::roundTrip()
{
    const QString file = u"/srv/Sounds/Ding – dong ♪.mp3"_s;
    const TimerSettings s = parseTimerSettings(serializeTimerSettings(file, QPoint(-120, 44)));
    QCOMPARE(s.soundFile, file);
    QCOMPARE(s.position.value_or(QPoint()), QPoint(-120, 44));
}

void TestTimerSettings::placeStoredWindow_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("placed");
    // Desktop and screen 1600 x 1000, window 171 x 238: centred is (715, 381).
    QTest::newRow("inside is kept") << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("left just inside the right edge") << QPoint(1589, 100) << QPoint(1589, 100);
    QTest::newRow("left at right edge - 10 centres horizontally") << QPoint(1590, 100) << QPoint(715, 100);
    QTest::newRow("partly off to the left is kept") << QPoint(-170, 100) << QPoint(-170, 100);
    QTest::newRow("fully off to the left centres") << QPoint(-171, 100) << QPoint(715, 100);
    QTest::newRow("top at bottom edge - 10 centres vertically") << QPoint(100, 990) << QPoint(100, 381);
    QTest::newRow("top fully above centres") << QPoint(100, -238) << QPoint(100, 381);
    QTest::newRow("both off") << QPoint(5000, -5000) << QPoint(715, 381);
}

void TestTimerSettings::placeStoredWindow()
{
    QFETCH(QPoint, stored);
    QFETCH(QPoint, placed);
    const QRect desktop(0, 0, 1600, 1000);
    QCOMPARE(::placeStoredWindow(stored, desktop, desktop, QSize(171, 238)), placed);
}

void TestTimerSettings::firstStartPosition_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("right of the middle") << QRect(0, 0, 1600, 1000) << QPoint(715 + 360, 381);
    QTest::newRow("kept inside a narrow screen") << QRect(0, 0, 800, 600) << QPoint(800 - 171, 181);
}

void TestTimerSettings::firstStartPosition()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, position);
    QCOMPARE(::firstStartPosition(screen, QSize(171, 238)), position);
}

void TestTimerSettings::writeReplacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kTimerSettingsFileName);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than the new one\r\n");
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner)); // read-only marker of a user who protected it
    const QByteArray bytes = serializeTimerSettings(u"/x.mp3"_s, QPoint(3, 4));
    QString error;
    QVERIFY(writeTimerSettingsFile(FileSystem::real(), path, bytes, &error));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{kTimerSettingsFileName});
}

void TestTimerSettings::failedWriteKeepsTheOldSettings_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("temporary file cannot be written") << int(FaultyFileSystem::Write);
    QTest::newRow("rename fails") << int(FaultyFileSystem::Rename);
}

void TestTimerSettings::failedWriteKeepsTheOldSettings()
{
    QFETCH(int, operation);
    QTemporaryDir dir;
    const QString path = dir.filePath(kTimerSettingsFileName);
    const QByteArray oldBytes = serializeTimerSettings(u"/old.mp3"_s, QPoint(10, 20));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(oldBytes);
    }
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Operation(operation));
    QString error;
    QVERIFY(!writeTimerSettingsFile(fs, path, serializeTimerSettings(u"/new.mp3"_s, QPoint(1, 2)), &error));
    QVERIFY(error.contains(kTimerSettingsFileName));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), oldBytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{kTimerSettingsFileName});
}

QTEST_GUILESS_MAIN(TestTimerSettings)
#include "tst_timersettings.moc"
