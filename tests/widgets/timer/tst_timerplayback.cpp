// Real playback on the GStreamer backend, also on machines without a sound
// card: GStreamer's automatic audio sink then falls back to a fake sink that
// takes the samples in real time, so a sound still plays to its end.

#include "TimerTestSupport.h"

#include "tests/support/ManualClock.h"
#include "timer/TFormOvenchimeTimer.h"
#include "timer/TimerApplication.h"
#include "timer/core/TimerClock.h"
#include "timer/core/TimerSettings.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QtMath>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A mono 16-bit WAV file with a sine tone.
QByteArray sineWav(int milliseconds, int frequency = 440, int rate = 22050)
{
    const int samples = rate * milliseconds / 1000;
    QByteArray data;
    data.resize(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(9000 * qSin(2 * M_PI * frequency * i / rate));
        qToLittleEndian(v, data.data() + 2 * i);
    }
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    const auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav += "RIFF";
    u32(36 + data.size());
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(data.size());
    wav += data;
    return wav;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestTimerPlayback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void playsToTheEnd_data();
    void playsToTheEnd();
    void unreadableFilesGiveThePlayersError_data();
    void unreadableFilesGiveThePlayersError();
    void windowShowsSelectMp3ForANonSoundFile_data();
    void windowShowsSelectMp3ForANonSoundFile();
    void alarmPlaysTheChosenSound();

private:
    QTemporaryDir m_dir;
    QString m_mp3;
    QString m_wav;
};

void TestTimerPlayback::initTestCase()
{
    QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), "gstreamer"_ba);
    m_wav = m_dir.filePath(u"tone.wav"_s);
    m_mp3 = m_dir.filePath(u"tone.mp3"_s);
    QVERIFY(writeFile(m_wav, sineWav(800)));
    const QString lame = QStandardPaths::findExecutable(u"lame"_s);
    QVERIFY2(!lame.isEmpty(), "lame encodes the test's MP3 (scripts/setup.sh installs it)");
    QProcess encoder;
    encoder.start(lame, {u"--quiet"_s, m_wav, m_mp3});
    QVERIFY(encoder.waitForFinished(30000));
    QCOMPARE(encoder.exitCode(), 0);
    QVERIFY(QFileInfo(m_mp3).size() > 1000);
}

void TestTimerPlayback::playsToTheEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("mp3") << u"tone.mp3"_s;
    QTest::newRow("wav") << u"tone.wav"_s;
}

void TestTimerPlayback::playsToTheEnd()
{
    QFETCH(QString, name);
    MediaSoundPlayer player;
    QSignalSpy errors(&player, &TimerSoundPlayer::errorOccurred);
    QSignalSpy finished(&player, &TimerSoundPlayer::finished);
    // The longest duration the player reported, and the furthest position it
    // reached: under load GStreamer may learn an MP3's duration late (or report
    // 0 again once the stream ended), while the position still shows how far
    // the sound really played.
    qint64 longest = 0;
    qint64 furthest = 0;
    connect(player.mediaPlayer(), &QMediaPlayer::durationChanged, this,
            [&longest](qint64 d) { longest = std::max(longest, d); });
    connect(player.mediaPlayer(), &QMediaPlayer::positionChanged, this,
            [&furthest](qint64 p) { furthest = std::max(furthest, p); });
    player.open(m_dir.filePath(name));
    // Give the pipeline the time to learn the duration before it plays.
    (void)QTest::qWaitFor([&] { return std::max(longest, player.mediaPlayer()->duration()) > 0; }, 5000);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(player.mediaPlayer()->mediaStatus(), QMediaPlayer::EndOfMedia);
    QCOMPARE(player.mediaPlayer()->error(), QMediaPlayer::NoError);
    qint64 duration = std::max(longest, player.mediaPlayer()->duration());
    if (duration <= 0)
        duration = furthest;
    QVERIFY2(duration > 600 && duration < 1300,
             qPrintable(u"duration %1, position reached %2"_s.arg(longest).arg(furthest)));
    QVERIFY(errors.isEmpty());

    // Rewound, it plays again.
    player.rewind();
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
    QVERIFY(errors.isEmpty());
}

void TestTimerPlayback::unreadableFilesGiveThePlayersError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file named .mp3") << u"text"_s;
    QTest::newRow("missing file") << u"missing"_s;
    QTest::newRow("folder") << u"folder"_s;
}

void TestTimerPlayback::unreadableFilesGiveThePlayersError()
{
    QFETCH(QString, kind);
    QString path = m_dir.filePath(u"notes-"_s + kind + u".mp3"_s);
    if (kind == u"text"_s)
        QVERIFY(writeFile(path, "These are my notes, not a song.\n"));
    else if (kind == u"folder"_s)
        QVERIFY(QDir().mkpath(path));
    MediaSoundPlayer player;
    QSignalSpy errors(&player, &TimerSoundPlayer::errorOccurred);
    QSignalSpy raw(player.mediaPlayer(), &QMediaPlayer::errorOccurred);
    player.open(path);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 15000);
    QVERIFY(!errors.first().first().toString().isEmpty());
    // The first of the player's texts tells the cause; later ones only echo the failure.
    QCOMPARE(errors.first().first().toString(), raw.first().at(1).toString());
    QTest::qWait(300);
    QCOMPARE(errors.size(), 1); // one report, however often GStreamer repeats itself
}

void TestTimerPlayback::windowShowsSelectMp3ForANonSoundFile_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("dropped non-sound file") << false;
    QTest::newRow("dropped folder") << true;
}

void TestTimerPlayback::windowShowsSelectMp3ForANonSoundFile()
{
    QFETCH(bool, folder);
    QTemporaryDir programFolder;
    writeFile(programFolder.filePath(kTimerSettingsFileName), serializeTimerSettings(m_mp3, QPoint(50, 50)));
    const QString dropped = programFolder.filePath(folder ? u"Music"_s : u"letter.mp3"_s);
    if (folder)
        QVERIFY(QDir().mkpath(dropped));
    else
        QVERIFY(writeFile(dropped, "Dear Ann, ...\n"));

    ScriptedReporter reporter;
    ManualClock clock(QDateTime::currentDateTime());
    TimerEnvironment env;
    env.programFolder = programFolder.path();
    env.clock = &clock;
    env.reporter = &reporter;
    env.useTray = false;
    auto window = std::make_unique<TFormOvenchimeTimer>(env);
    window->show();
    auto *line = window->findChild<QLineEdit *>(u"edtSecondTextLine"_s);
    QCOMPARE(line->text(), u" tone.mp3"_s);
    QTest::qWait(500);
    QVERIFY(reporter.textsOf(u"error"_s).isEmpty()); // the good file opened without complaint

    auto *player = qobject_cast<MediaSoundPlayer *>(window->player());
    QVERIFY(player);
    QSignalSpy raw(player->mediaPlayer(), &QMediaPlayer::errorOccurred);
    window->dropFiles({dropped});
    QTRY_COMPARE_WITH_TIMEOUT(reporter.textsOf(u"error"_s).size(), 1, 15000);
    const QString playerText = raw.first().at(1).toString();
    QVERIFY(!playerText.isEmpty());
    QVERIFY2(reporter.textsOf(u"error"_s)[0].startsWith(u"An error occured:\r\nErrorCode: 0\r\n"_s +
                                                        playerText + u"\r\n"_s),
             qPrintable(reporter.textsOf(u"error"_s)[0]));
    QCOMPARE(line->text(), u"Select MP3"_s);
    QCOMPARE(line->palette().color(QPalette::Text), QColor(220, 0, 0));
    QVERIFY(!window->playMP3Checked());
    QVERIFY(!window->mp3Opened());
}

void TestTimerPlayback::alarmPlaysTheChosenSound()
{
    QTemporaryDir programFolder;
    writeFile(programFolder.filePath(kTimerSettingsFileName), serializeTimerSettings(m_mp3, QPoint(50, 50)));
    ScriptedReporter reporter;
    TimerEnvironment env;
    env.arguments = {u"-t0"_s, u"-sNow:_Tea"_s};
    env.programFolder = programFolder.path();
    env.reporter = &reporter;
    env.useTray = false;
    auto window = std::make_unique<TFormOvenchimeTimer>(env);
    window->show();
    auto *player = qobject_cast<MediaSoundPlayer *>(window->player());
    QTRY_VERIFY_WITH_TIMEOUT(window->alarmRinging(), 5000);
    // A loaded machine (a full parallel test run) can take many seconds to
    // bring up an audio pipeline without a sound server: wait, never race.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 40000);
    QVERIFY(window->mp3Playing());
    QTRY_COMPARE_WITH_TIMEOUT(player->mediaPlayer()->mediaStatus(), QMediaPlayer::EndOfMedia, 40000);
    QTRY_VERIFY(!window->mp3Playing());
    QVERIFY(reporter.textsOf(u"error"_s).isEmpty());
}

int main(int argc, char **argv)
{
    chooseMediaBackend();
    QApplication app(argc, argv);
    TestTimerPlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timerplayback.moc"
