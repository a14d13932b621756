// The alarm's sound, heard for real: a private PulseAudio server with a null
// sink takes the timer's output, and the sink's monitor is recorded to find
// the first sample that is not silence. The sound must start right when the
// countdown reaches zero, from its beginning, however long ago the file was
// opened.

#include "TimerTestSupport.h"

#include "timer/TFormOvenchimeTimer.h"
#include "timer/TimerApplication.h"
#include "tests/support/ManualClock.h"
#include "timer/core/TimerClock.h"
#include "timer/core/TimerSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QtMath>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRecordRate = 8000;

// A mono 16-bit WAV file: a 440 Hz tone, loud enough to stand out of silence.
QByteArray toneWav(int milliseconds, int rate = 22050)
{
    const int samples = rate * milliseconds / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian(qint16(12000 * qSin(2 * M_PI * 440 * i / rate)), data.data() + 2 * i);
    QByteArray wav = "RIFF";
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
    u32(36 + quint32(data.size()));
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(quint32(rate));
    u32(quint32(rate * 2));
    u16(2);
    u16(16);
    wav += "data";
    u32(quint32(data.size()));
    return wav + data;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Records the null sink's monitor and notes, by the clock of the test, when
// the first sample louder than silence arrived.
class SinkRecorder
{
public:
    bool start(const QString &server)
    {
        m_parec.setProgram(QStandardPaths::findExecutable(u"parec"_s));
        m_parec.setArguments({u"--server="_s + server, u"--device=qwnull.monitor"_s, u"--raw"_s,
                              u"--format=s16le"_s, u"--channels=1"_s,
                              u"--rate="_s + QString::number(kRecordRate), u"--latency-msec=10"_s});
        m_parec.setReadChannel(QProcess::StandardOutput);
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { take(); });
        m_parec.start();
        return m_parec.waitForStarted(5000);
    }
    void stop()
    {
        m_parec.kill();
        m_parec.waitForFinished(3000);
    }
    void reset()
    {
        take();
        m_firstSound.reset();
        m_pending.clear();
    }
    // Milliseconds on the test's clock when sound was first heard since reset().
    std::optional<qint64> firstSound() const { return m_firstSound; }
    const QElapsedTimer &clock() const { return m_clock; }

    QElapsedTimer m_clock;

private:
    void take()
    {
        const qint64 arrived = m_clock.elapsed();
        m_pending += m_parec.readAllStandardOutput();
        const qsizetype samples = m_pending.size() / 2;
        if (!m_firstSound) {
            for (qsizetype i = 0; i < samples; ++i) {
                if (std::abs(qFromLittleEndian<qint16>(m_pending.constData() + 2 * i)) > 1000) {
                    // The samples after this one in the chunk were played later.
                    m_firstSound = arrived - (samples - i) * 1000 / kRecordRate;
                    break;
                }
            }
        }
        m_pending.remove(0, samples * 2);
    }

    QProcess m_parec;
    QByteArray m_pending;
    std::optional<qint64> m_firstSound;
};

} // namespace

class TestTimerAlarmSound : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void soundStartsWhenTheCountdownEnds_data();
    void soundStartsWhenTheCountdownEnds();

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_address;
    SinkRecorder m_recorder;
};

void TestTimerAlarmSound::initTestCase()
{
    QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), "gstreamer"_ba);
    const QString pulseaudio = QStandardPaths::findExecutable(u"pulseaudio"_s);
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(u"parec"_s).isEmpty())
        QSKIP("PulseAudio is not installed (scripts/setup.sh installs it)");

    // A server of our own: its runtime and state folders in the test's folder,
    // so it runs as root too and never meets the desktop's own sound server.
    const QString runtime = m_dir.filePath(u"pulse"_s);
    QVERIFY(QDir().mkpath(runtime));
    m_address = u"unix:"_s + runtime + u"/native"_s;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, m_dir.path());
    env.insert(u"XDG_RUNTIME_DIR"_s, m_dir.path());
    env.insert(u"PULSE_RUNTIME_PATH"_s, runtime);
    env.insert(u"PULSE_STATE_PATH"_s, runtime);
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(pulseaudio,
                   {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                    u"--system=no"_s, u"--disable-shm"_s, u"--log-level=error"_s, u"-L"_s,
                    u"module-null-sink sink_name=qwnull"_s, u"-L"_s,
                    u"module-native-protocol-unix auth-anonymous=1 socket="_s + runtime + u"/native"_s});
    if (!m_server.waitForStarted(5000))
        QSKIP("PulseAudio cannot start here");
    if (!QTest::qWaitFor([&] { return QFile::exists(runtime + u"/native"_s); }, 10000) ||
        m_server.state() != QProcess::Running)
        QSKIP("PulseAudio does not run here");

    // The timer's player and the recorder both use this server only.
    qputenv("PULSE_SERVER", m_address.toLocal8Bit());
    m_recorder.m_clock.start();
    QVERIFY(m_recorder.start(m_address));
}

void TestTimerAlarmSound::cleanupTestCase()
{
    m_recorder.stop();
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
    }
}

void TestTimerAlarmSound::soundStartsWhenTheCountdownEnds_data()
{
    QTest::addColumn<int>("soundMs");
    QTest::addColumn<int>("waitMs");
    // Waiting longer than the sound lasts is what once delayed it by the wait.
    QTest::newRow("1.5-s sound, 5 s after opening") << 1500 << 5000;
    QTest::newRow("4-s sound, 6 s after opening") << 4000 << 6000;
}

void TestTimerAlarmSound::soundStartsWhenTheCountdownEnds()
{
    QFETCH(int, soundMs);
    QFETCH(int, waitMs);
    QTemporaryDir programFolder;
    const QString sound = programFolder.filePath(u"alarm.wav"_s);
    QVERIFY(writeFile(sound, toneWav(soundMs)));
    QVERIFY(writeFile(programFolder.filePath(kTimerSettingsFileName),
                      serializeTimerSettings(sound, QPoint(50, 50))));

    ScriptedReporter reporter;
    ManualClock clock(QDateTime::currentDateTime());
    TimerEnvironment env;
    env.arguments = {u"-t1"_s};
    env.programFolder = programFolder.path();
    env.clock = &clock;
    env.reporter = &reporter;
    env.useTray = false;
    auto window = std::make_unique<TFormOvenchimeTimer>(env);
    window->show();
    QVERIFY(window->mp3Opened());

    // The countdown runs; nothing may sound before its end.
    QTest::qWait(waitMs);
    m_recorder.reset();
    QTest::qWait(300);
    QVERIFY2(!m_recorder.firstSound(), "sound before the countdown ended");

    clock.advanceMs(61000);
    const qint64 zero = m_recorder.clock().elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(window->alarmRinging(), 2000);
    const qint64 rang = m_recorder.clock().elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder.firstSound(), waitMs + soundMs + 5000);
    // The window looks at the clock every 300 ms; the sound follows its alarm
    // within about 0.15 s here. A held-back pipeline waited as long as the
    // countdown had run, seconds; the bound leaves room for a busy machine.
    const qint64 delay = *m_recorder.firstSound() - rang;
    qInfo("sound started %lld ms after the alarm (%lld ms after zero)", delay,
          *m_recorder.firstSound() - zero);
    QVERIFY2(delay < 1000, qPrintable(u"the sound started %1 ms after the alarm"_s.arg(delay)));
    QVERIFY(reporter.textsOf(u"error"_s).isEmpty());

    // It plays from its beginning to its end: the whole sound is heard.
    const qint64 started = *m_recorder.firstSound();
    QTRY_VERIFY_WITH_TIMEOUT(!window->mp3Playing(), soundMs + 5000);
    const qint64 played = m_recorder.clock().elapsed() - started;
    QVERIFY2(played >= soundMs - 300, qPrintable(u"only %1 ms of the sound played"_s.arg(played)));
}

int main(int argc, char **argv)
{
    chooseMediaBackend();
    QApplication app(argc, argv);
    TestTimerAlarmSound test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timeralarmsound.moc"
