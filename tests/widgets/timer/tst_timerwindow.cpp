#include "TimerTestSupport.h"

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ManualClock.h"
#include "timer/TFormOvenchimeTimer.h"
#include "timer/core/TimerClock.h"
#include "timer/core/TimerSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kAlarmBackground(96, 115, 137);

// One timer window in a temporary program folder with a driven clock.
struct Fixture
{
    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(10, 5, 20))};
    FakeSoundPlayer player;
    ScriptedReporter reporter;
    FaultyFileSystem fs;
    QString chosenFile;
    std::function<QString(const QString &)> chooser; // when set, plays the file dialog
    QList<QUrl> opened;
    std::unique_ptr<TFormOvenchimeTimer> window;

    QString iniPath() const { return dir.filePath(kTimerSettingsFileName); }
    QString makeSound(const QString &name)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("not really a sound; the fake player does not care");
        return f.fileName();
    }
    void writeIni(const QByteArray &bytes)
    {
        QFile f(iniPath());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray readIni() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // A settings file with a sound, so that no first-start info dialog appears.
    QString withSound()
    {
        const QString sound = makeSound(u"bell.mp3"_s);
        writeIni(serializeTimerSettings(sound, QPoint(200, 150)));
        return sound;
    }
    TFormOvenchimeTimer *make(const QStringList &arguments = {})
    {
        TimerEnvironment env;
        env.arguments = arguments;
        env.programFolder = dir.path();
        env.clock = &clock;
        env.player = &player;
        env.reporter = &reporter;
        env.fileSystem = &fs;
        env.useTray = false;
        env.chooseFile = [this](const QString &start) { return chooser ? chooser(start) : chosenFile; };
        env.openUrl = [this](const QUrl &url) { opened << url; };
        window = std::make_unique<TFormOvenchimeTimer>(env);
        window->show();
        return window.get();
    }
    template<typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Waits for the start-up to enable the countdown, then takes the ticks in hand.
    bool takeOverTicks()
    {
        if (!QTest::qWaitFor([this] { return window->countdownRunning(); }, 10000))
            return false;
        child<QTimer>("tmrCountdown")->stop();
        window->tmrCountdownTimer(); // the first tick, if the program's timer had not run it yet
        return true;
    }
    void tick(qint64 ms)
    {
        clock.advanceMs(ms);
        window->tmrCountdownTimer();
    }
    QString shownTime() const
    {
        return child<QLineEdit>("edtTimeMinutes")->text() + u":"_s +
               child<QLineEdit>("edtTimeSeconds")->text();
    }
    QColor fieldBackground() const
    {
        return child<QLineEdit>("edtTimeMinutes")->palette().color(QPalette::Base);
    }
};

} // namespace

class TestTimerWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countdownReachesZero();
    void alarmBlinksWithoutSoundWhenPlayIsOff();
    void playbackButtons();
    void playbackCommandsNeedAFile();
    void soundFinishedEndsPlaying();
    void playerErrorShowsSelectMp3InRed();
    void missingStoredFileShowsSelectMp3();
    void startParameters_data();
    void startParameters();
    void wrongStartParameterIsReported();
    void outsideTextStaysPlain();
    void longTextsShrinkThenEndInAnEllipsis_data();
    void longTextsShrinkThenEndInAnEllipsis();
    void fileDialogSpeaksEnglish();
    void targetTimeAccepted();
    void targetTimeRefusedBeyond961Minutes();
    void remindMeLaterCountsToTheChosenTime();
    void targetTimeUnchangedKeepsTheCountdown();
    void plusMinusIgnoredWhileSelecting();
    void escapeInTheOpenListKeepsTheTimer();
    void typedMinutesSetTheTime();
    void presetMinutesStopTheAlarm();
    void firstStartShowsInfoAndWritesSettings();
    void storedPositionIsUsed_data();
    void storedPositionIsUsed();
    void unchangedSettingsAreNotWritten();
    void failedSaveKeepsOldSettingsAndReports();
    void droppedAndChosenFiles();
    void hoverPictures();
    void countdownPausesWhileChoosingAFile();
    void draggingMovesAndSnaps();
    void minimizeWithoutTrayKeepsTheWindowReachable();
    void menuEntries();
};

void TestTimerWindow::countdownReachesZero()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-t1"_s});
    QVERIFY(f.takeOverTicks());
    QVERIFY(w->mp3Opened());
    QVERIFY(w->playMP3Checked());
    QCOMPARE(f.shownTime(), u"01:00"_s);

    f.tick(30000);
    QCOMPARE(w->secondsLeft(), 30);
    f.tick(29400); // 59.4 s elapsed counts as 59
    QCOMPARE(w->secondsLeft(), 1);
    f.tick(600);
    QCOMPARE(w->secondsLeft(), 0);
    QCOMPARE(f.shownTime(), u"00:00"_s);
    QVERIFY(!w->alarmRinging()); // the alarm starts at the next tick
    f.player.calls.clear();

    f.tick(300);
    QVERIFY(w->alarmRinging());
    QVERIFY(w->mp3Playing());
    QCOMPARE(f.player.calls, (QStringList{u"rewind"_s, u"play"_s}));
    QVERIFY(w->stayingOnTop());
    QVERIFY(w->isVisible());
    QVERIFY(f.child<PictureButton>("btnPlay")->activeShown());

    // Two ticks in the normal colours, two in the alarm colours: a change every 600 ms.
    const QList<bool> blink = {false, true, true, false, false, true, true, false};
    const QList<int> phases = {3, 4, 1, 2, 3, 4, 1, 2};
    QCOMPARE(w->blinkPhase(), 2);
    QVERIFY(!f.child<QLabel>("imgBackgroundBlink")->isVisible());
    for (int i = 0; i < blink.size(); ++i) {
        f.tick(300);
        QCOMPARE(f.child<QLabel>("imgBackgroundBlink")->isVisible(), blink[i]);
        QCOMPARE(f.fieldBackground(), blink[i] ? kAlarmBackground : QColor(Qt::white));
        QCOMPARE(w->blinkPhase(), phases[i]);
    }
    QCOMPARE(f.player.calls.count(u"play"_s), 1); // started once, not at every tick

    // Minimizing is refused while the alarm rings.
    w->mnuMinimizeClick();
    QVERIFY(w->isVisible() && !w->isMinimized());

    // +1 stops the sound; the next tick counts again in the normal colours.
    f.player.calls.clear();
    w->btnPlusOneNormalClick();
    QCOMPARE(f.player.calls, (QStringList{u"stop"_s, u"rewind"_s}));
    QVERIFY(!w->mp3Playing());
    QVERIFY(!w->stayingOnTop());
    f.tick(300);
    QCOMPARE(w->secondsLeft(), 60);
    QVERIFY(!w->alarmRinging());
    QCOMPARE(w->blinkPhase(), 1);
    QCOMPARE(f.fieldBackground(), QColor(Qt::white));
}

void TestTimerWindow::alarmBlinksWithoutSoundWhenPlayIsOff()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-t0"_s});
    w->mnuPlayMP3OrNotClick(); // checked -> unchecked
    QVERIFY(!w->playMP3Checked());
    // The program's own timer drives this one.
    QTRY_VERIFY_WITH_TIMEOUT(w->alarmRinging(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(f.child<QLabel>("imgBackgroundBlink")->isVisible(), 10000);
    QVERIFY(!f.player.calls.contains(u"play"_s));
    QVERIFY(!w->mp3Playing());
}

void TestTimerWindow::playbackButtons()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    auto *play = f.child<PictureButton>("btnPlay");
    auto *pause = f.child<PictureButton>("btnPause");
    f.player.calls.clear();

    w->btnPlayNormalClick();
    QCOMPARE(f.player.calls, QStringList{u"play"_s});
    QVERIFY(w->mp3Playing() && play->activeShown());
    w->btnPlayNormalClick(); // already playing: nothing
    QCOMPARE(f.player.calls.size(), 1);

    w->btnPauseNormalClick();
    QCOMPARE(f.player.calls.last(), u"pause"_s);
    QVERIFY(!w->mp3Playing() && pause->activeShown() && !play->activeShown());
    w->btnPauseNormalClick(); // paused: resumes
    QCOMPARE(f.player.calls.last(), u"play"_s);
    QVERIFY(w->mp3Playing() && !pause->activeShown() && play->activeShown());

    w->btnStopNormalClick();
    QCOMPARE(f.player.calls.mid(f.player.calls.size() - 2), (QStringList{u"stop"_s, u"rewind"_s}));
    QVERIFY(!w->mp3Playing() && !play->activeShown());
}

void TestTimerWindow::playbackCommandsNeedAFile()
{
    Fixture f;
    f.writeIni(serializeTimerSettings(QString(), QPoint(10, 10)));
    TFormOvenchimeTimer *w = f.make();
    QVERIFY(!w->mp3Opened());
    f.player.calls.clear();
    w->btnPlayNormalClick();
    w->btnPauseNormalClick();
    w->btnStopNormalClick();
    QVERIFY(f.player.calls.isEmpty());
    QVERIFY(!w->mp3Playing());
    QCOMPARE(f.child<QLineEdit>("edtSecondTextLine")->text(), u"Select MP3"_s);
}

void TestTimerWindow::soundFinishedEndsPlaying()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    w->btnPlayNormalClick();
    f.player.end();
    QVERIFY(!w->mp3Playing());
    QVERIFY(!f.child<PictureButton>("btnPlay")->activeShown());
    w->btnPlayNormalClick(); // can be started again
    QVERIFY(w->mp3Playing());
}

void TestTimerWindow::playerErrorShowsSelectMp3InRed()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-t5"_s});
    QVERIFY(f.takeOverTicks());
    auto *line = f.child<QLineEdit>("edtSecondTextLine");
    QCOMPARE(line->text(), u" bell.mp3"_s);

    f.player.fail(u"Could not determine type of stream."_s);
    QVERIFY(!w->mp3Opened());
    QVERIFY(!w->playMP3Checked());
    QCOMPARE(line->text(), u"Select MP3"_s);
    QCOMPARE(line->palette().color(QPalette::Text), QColor(220, 0, 0));
    QCOMPARE(f.reporter.textsOf(u"error"_s).size(), 1);
    QVERIFY(f.reporter.textsOf(u"error"_s)[0].startsWith(
        u"An error occured:\r\nErrorCode: 0\r\nCould not determine type of stream.\r\n"_s));
    // The normal colours of every tick keep the warning red.
    f.tick(300);
    f.tick(300);
    QCOMPARE(line->palette().color(QPalette::Text), QColor(220, 0, 0));
    // A good file makes it black again.
    f.chosenFile = f.makeSound(u"other.mp3"_s);
    w->btnOpenMP3NormalClick();
    QCOMPARE(line->text(), u" other.mp3"_s);
    QCOMPARE(line->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(w->playMP3Checked());
}

void TestTimerWindow::missingStoredFileShowsSelectMp3()
{
    Fixture f;
    f.writeIni(serializeTimerSettings(f.dir.filePath(u"gone.mp3"_s), QPoint(10, 10)));
    TFormOvenchimeTimer *w = f.make();
    QVERIFY(!w->mp3Opened());
    QVERIFY(!w->playMP3Checked());
    QCOMPARE(f.child<QLineEdit>("edtSecondTextLine")->text(), u"Select MP3"_s);
    QCOMPARE(f.child<QLineEdit>("edtSecondTextLine")->palette().color(QPalette::Text), QColor(220, 0, 0));
    QVERIFY(!f.player.calls.contains(u"open"_s));
    QVERIFY(
        f.reporter.textsOf(u"error"_s).isEmpty()); // a stale setting is no reason for a box at every start
}

void TestTimerWindow::startParameters_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("firstTop");
    QTest::addColumn<bool>("secondShown");
    QTest::addColumn<int>("secondTop");
    QTest::addColumn<bool>("remindShown");
    QTest::addColumn<bool>("timeShown");
    QTest::newRow("none") << QStringList{} << u"12:00"_s << false << u"Ovenchime!"_s << 72 << true << 77
                          << false << true;
    QTest::newRow("tray preset") << QStringList{u"-t15"_s} << u"15:00"_s << false << u"Ovenchime!"_s << 72
                                 << true << 77 << false << true;
    QTest::newRow("reminder") << QStringList{u"-t0"_s, u"-sNow:_Dentist"_s} << u"00:00"_s << true
                              << u"Now: Dentist"_s << 77 << false << 83 << true << false;
    QTest::newRow("text with a countdown") << QStringList{u"-t8"_s, u"-sTea"_s} << u"08:00"_s << true
                                           << u"Tea"_s << 72 << true << 83 << false << true;
    QTest::newRow("second of other form") << QStringList{u"-t8"_s, u"Tea"_s} << u"08:00"_s << false
                                          << u"Ovenchime!"_s << 72 << true << 77 << false << true;
}

void TestTimerWindow::startParameters()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, time);
    QFETCH(bool, firstShown);
    QFETCH(QString, firstText);
    QFETCH(int, firstTop);
    QFETCH(bool, secondShown);
    QFETCH(int, secondTop);
    QFETCH(bool, remindShown);
    QFETCH(bool, timeShown);
    Fixture f;
    f.withSound();
    f.make(arguments);
    auto *first = f.child<QLineEdit>("edtFirstTextLine");
    auto *second = f.child<QLineEdit>("edtSecondTextLine");
    QCOMPARE(f.shownTime(), time);
    QCOMPARE(first->isVisible(), firstShown);
    QCOMPARE(first->text(), firstText);
    QCOMPARE(first->y(), firstTop);
    QCOMPARE(second->isVisible(), secondShown);
    QCOMPARE(second->y(), secondTop);
    QCOMPARE(f.child<QPushButton>("cbtTerminVerschieben")->isVisible(), remindShown);
    QCOMPARE(f.child<QPushButton>("cbtTerminVerschieben")->text(), u"Remind me later!"_s);
    QCOMPARE(f.child<QLineEdit>("edtTimeMinutes")->isVisible(), timeShown);
    QCOMPARE(f.child<QLineEdit>("edtTimeSeconds")->isVisible(), timeShown);
    QVERIFY(f.reporter.textsOf(u"error"_s).isEmpty());
}

void TestTimerWindow::wrongStartParameterIsReported()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-tabc"_s});
    QCOMPARE(f.reporter.textsOf(u"error"_s), QStringList{u"Wrong start parameter: abc"_s});
    QCOMPARE(w->secondsLeft(), 720);
}

void TestTimerWindow::outsideTextStaysPlain()
{
    Fixture f;
    f.withSound();
    f.make({u"-t0"_s, u"-s<b>Call</b>_<a_href='x'>Bob</a>"_s});
    auto *first = f.child<QLineEdit>("edtFirstTextLine");
    QVERIFY2(first->text().startsWith(u"<b>Call</b> <a"_s), qPrintable(first->text()));
    // The hint would be taken for markup if given as is; it must show the same characters.
    QVERIFY(first->toolTip().contains(u"&lt;b&gt;Call&lt;/b&gt;"_s));
    QVERIFY(!first->toolTip().contains(u"<b>"_s));
}

void TestTimerWindow::longTextsShrinkThenEndInAnEllipsis_data()
{
    QTest::addColumn<QString>("line"); // "reminder" or "file"
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole"); // fits, at the smallest size at worst
    QTest::newRow("short reminder") << u"reminder"_s << u"Tea"_s << true;
    QTest::newRow("reminder that needs a smaller font") << u"reminder"_s << u"Now: Dentist appoint"_s << true;
    QTest::newRow("reminder too long for any size")
        << u"reminder"_s << u"Now: Dentist appointment at the clinic in Hill Street"_s << false;
    QTest::newRow("short file") << u"file"_s << u"bell.mp3"_s << true;
    QTest::newRow("file name too long for any size")
        << u"file"_s << u"Morning Alarm With Birds And Rain.mp3"_s << false;
}

void TestTimerWindow::longTextsShrinkThenEndInAnEllipsis()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    Fixture f;
    f.withSound();
    QString expected = text;
    if (line == u"reminder"_s) {
        f.make({u"-t0"_s, u"-s"_s + QString(text).replace(u' ', u'_')});
    } else {
        const QString sound = f.makeSound(text);
        f.writeIni(serializeTimerSettings(sound, QPoint(200, 150)));
        f.make();
        expected = u" "_s + text;
    }
    auto *field = f.child<QLineEdit>(line == u"reminder"_s ? "edtFirstTextLine" : "edtSecondTextLine");
    const QFontMetrics metrics(field->font());
    const int room = field->width() - 4;
    // Never cut off by the line's edge: what is shown fits.
    QVERIFY2(metrics.horizontalAdvance(field->text()) <= room,
             qPrintable(u"%1: %2 pixels"_s.arg(field->text()).arg(metrics.horizontalAdvance(field->text()))));
    QVERIFY(field->font().pixelSize() >= 7 && field->font().pixelSize() <= 9);
    if (whole) {
        QCOMPARE(field->text(), expected);
        // A smaller size only where the next larger one does not fit.
        if (field->font().pixelSize() < 9) {
            QFont larger = field->font();
            larger.setPixelSize(larger.pixelSize() + 1);
            QVERIFY(QFontMetrics(larger).horizontalAdvance(expected) > room);
        }
    } else {
        // The smallest size first, then the ellipsis.
        QCOMPARE(field->font().pixelSize(), 7);
        QVERIFY2(field->text().contains(u'…'), qPrintable(field->text()));
        QCOMPARE(field->text().size() < expected.size(), true);
    }
    // The hint tells the whole text.
    QVERIFY2(field->toolTip().contains(text.toHtmlEscaped()), qPrintable(field->toolTip()));
}

void TestTimerWindow::fileDialogSpeaksEnglish()
{
    Fixture f;
    f.withSound();
    TimerEnvironment env;
    env.programFolder = f.dir.path();
    env.clock = &f.clock;
    env.player = &f.player;
    env.reporter = &f.reporter;
    env.useTray = false; // and no chooseFile: the real dialog opens
    TFormOvenchimeTimer window(env);
    window.show();
    QStringList filters;
    QTimer::singleShot(0, &window, [&filters] {
        (void)QTest::qWaitFor([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); });
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            filters = dialog->nameFilters();
            dialog->reject();
        }
    });
    window.btnOpenMP3NormalClick();
    QCOMPARE(filters, QStringList{u"Sound files (*.wav *.midi *.avi *.mp3 *.WAV *.MIDI *.AVI *.MP3)"_s});
}

void TestTimerWindow::targetTimeAccepted()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    QVERIFY(f.takeOverTicks());
    auto *box = f.child<QComboBox>("cmbEndTimeComboBox");

    // Through "Remind me later!"'s road: the colon of the display opens the selection too.
    QTest::mouseClick(f.child<QLineEdit>("edtTimeColon"), Qt::LeftButton);
    QVERIFY(w->selectingTargetTime());
    QVERIFY(!w->countdownRunning());
    QVERIFY(box->isVisible());
    QVERIFY(f.child<QPushButton>("cbtTimeSelectionOkay")->isVisible());
    QCOMPARE(f.child<QLabel>("edtHinweiseLabel")->text(), u"Select time:"_s);
    QVERIFY(!f.child<QLineEdit>("edtTimeMinutes")->isVisible());
    QVERIFY(!f.child<QLineEdit>("edtSecondTextLine")->isVisible());
    QVERIFY(f.child<PictureButton>("btnSetTime")->activeShown());
    QCOMPARE(box->currentText(), u"10:05"_s);
    QCOMPARE(box->count(), 63);
    QCOMPARE(box->itemText(0), u"10:15"_s);
    QCOMPARE(box->maxVisibleItems(), 14);

    box->setEditText(u"10:15"_s);
    w->btnSetTimeClick(); // with the OK button shown, the set-time picture accepts
    QVERIFY(!w->selectingTargetTime());
    QCOMPARE(w->secondsLeft(), 660);
    QCOMPARE(f.shownTime(), u"11:00"_s);
    QVERIFY(w->countdownRunning());
    QVERIFY(!box->isVisible());
    QVERIFY(f.child<QLineEdit>("edtTimeMinutes")->isVisible());
    QVERIFY(f.child<QLineEdit>("edtSecondTextLine")->isVisible());
    QVERIFY(!f.child<PictureButton>("btnSetTime")->activeShown());
    QVERIFY(f.reporter.textsOf(u"information"_s).isEmpty());

    // The time base starts again at accepting.
    f.child<QTimer>("tmrCountdown")->stop();
    f.tick(2000);
    QCOMPARE(w->secondsLeft(), 658);
}

void TestTimerWindow::targetTimeRefusedBeyond961Minutes()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    w->cbtSelectTimeclick();
    f.child<QComboBox>("cmbEndTimeComboBox")->setEditText(u"10:00"_s); // tomorrow: 1435 minutes
    w->cbtTimeSelectionOkayClick();
    QCOMPARE(f.reporter.textsOf(u"information"_s),
             QStringList{u"Please choose a target time that is less than 16 hours in the future!"_s});
    QCOMPARE(w->secondsLeft(), 720);
    QVERIFY(!w->selectingTargetTime());
}

void TestTimerWindow::remindMeLaterCountsToTheChosenTime()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-t0"_s, u"-sNow:_Dentist"_s});
    QVERIFY(f.takeOverTicks());
    f.tick(300);
    QVERIFY(w->alarmRinging() && w->mp3Playing());
    auto *remind = f.child<QPushButton>("cbtTerminVerschieben");
    QTest::mouseClick(remind, Qt::LeftButton);
    QVERIFY(w->selectingTargetTime());
    QVERIFY(!w->mp3Playing()); // choosing a time silences the alarm
    QVERIFY(!remind->isVisible());
    f.child<QComboBox>("cmbEndTimeComboBox")->setEditText(u"10:30"_s);
    QTest::mouseClick(f.child<QPushButton>("cbtTimeSelectionOkay"), Qt::LeftButton);
    QCOMPARE(w->secondsLeft(), 25 * 60 + 60);
    // The time shows again with the reminder's text; the button stays away.
    QVERIFY(f.child<QLineEdit>("edtTimeMinutes")->isVisible());
    QVERIFY(f.child<QLineEdit>("edtFirstTextLine")->isVisible());
    QVERIFY(!f.child<QLineEdit>("edtSecondTextLine")->isVisible());
    QVERIFY(!remind->isVisible());
    f.child<QTimer>("tmrCountdown")->stop();
    f.tick(300);
    QVERIFY(!w->alarmRinging());
    QVERIFY(!w->stayingOnTop());
}

void TestTimerWindow::targetTimeUnchangedKeepsTheCountdown()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-t3"_s});
    w->cbtSelectTimeclick();
    w->cbtSelectTimeclick();        // already selecting: nothing more
    w->cbtTimeSelectionOkayClick(); // the box still shows the time it opened with
    QCOMPARE(w->secondsLeft(), 180);
    QVERIFY(f.reporter.textsOf(u"information"_s).isEmpty());
}

void TestTimerWindow::plusMinusIgnoredWhileSelecting()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    w->cbtSelectTimeclick();
    w->btnPlusOneNormalClick();
    w->btnPlusFiveNormalClick();
    w->btnMinusOneNormalClick();
    w->btnMinusFiveNormalClick();
    QCOMPARE(w->secondsLeft(), 720);
    w->cbtTimeSelectionOkayClick();
    w->btnMinusFiveNormalClick();
    QCOMPARE(w->secondsLeft(), 420);
}

void TestTimerWindow::escapeInTheOpenListKeepsTheTimer()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    QSignalSpy closed(w, &TFormOvenchimeTimer::closed);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->cbtSelectTimeclick();
    auto *box = f.child<QComboBox>("cmbEndTimeComboBox");
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!box->view()->isVisible());
    QVERIFY(w->isVisible());
    QCOMPARE(closed.count(), 0);
    QVERIFY(w->selectingTargetTime());
    // With the list closed, Escape ends the timer, also from the box.
    QTest::keyClick(box->lineEdit(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
}

void TestTimerWindow::typedMinutesSetTheTime()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-t5"_s});
    QVERIFY(f.takeOverTicks());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *minutes = f.child<QLineEdit>("edtTimeMinutes");
    minutes->setFocus();
    QVERIFY(minutes->hasFocus());
    QCOMPARE(f.child<QLabel>("edtHinweiseLabel")->text(), u"Enter minutes:"_s);
    QVERIFY(!w->countdownRunning());
    minutes->selectAll();
    QTest::keyClicks(minutes, u"4x2"_s); // letters are not taken
    QCOMPARE(minutes->text(), u"42"_s);
    QTest::keyClick(minutes, Qt::Key_Return); // Enter leaves the field
    QVERIFY(!minutes->hasFocus());
    QCOMPARE(w->secondsLeft(), 42 * 60);
    QVERIFY(!f.child<QLabel>("edtHinweiseLabel")->isVisible());
    QVERIFY(w->countdownRunning());

    auto *seconds = f.child<QLineEdit>("edtTimeSeconds");
    seconds->setFocus();
    QCOMPARE(f.child<QLabel>("edtHinweiseLabel")->text(), u"Enter seconds:"_s);
    seconds->selectAll();
    QTest::keyClicks(seconds, u"75"_s);
    QTest::keyClick(seconds, Qt::Key_Return);
    QCOMPARE(w->secondsLeft(), 42 * 60 + 59);
}

void TestTimerWindow::presetMinutesStopTheAlarm()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make({u"-t0"_s});
    QVERIFY(f.takeOverTicks());
    f.tick(300);
    QVERIFY(w->alarmRinging() && w->mp3Playing());
    w->mnuSetClick(15);
    QCOMPARE(w->secondsLeft(), 900);
    QVERIFY(!w->mp3Playing());
    f.tick(300);
    QVERIFY(!w->alarmRinging());
    QVERIFY(!w->stayingOnTop());
}

void TestTimerWindow::firstStartShowsInfoAndWritesSettings()
{
    Fixture f;
    TFormOvenchimeTimer *w = f.make();
    QVERIFY(w->showInfoAtStart());
    QVERIFY(w->settingsChanged());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w->pos(), firstStartPosition(screen, w->size()));
    QTRY_VERIFY_WITH_TIMEOUT(w->infoDialog() && w->infoDialog()->isVisible(), 10000);
    QCOMPARE(w->infoDialog()->windowTitle(), u"Ovenchime Timer Version 2.6"_s);
    QVERIFY(!w->showInfoAtStart());

    QVERIFY(w->close());
    QCOMPARE(f.readIni(), serializeTimerSettings(QString(), firstStartPosition(screen, w->size())));
    QVERIFY(!w->settingsChanged());
}

void TestTimerWindow::storedPositionIsUsed_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("kept");
    QTest::newRow("on the desktop") << QPoint(200, 150) << true;
    QTest::newRow("off the right edge") << QPoint(100000, 150) << false;
}

void TestTimerWindow::storedPositionIsUsed()
{
    QFETCH(QPoint, stored);
    QFETCH(bool, kept);
    Fixture f;
    f.writeIni(serializeTimerSettings(f.makeSound(u"a.wav"_s), stored));
    TFormOvenchimeTimer *w = f.make();
    QVERIFY(!w->showInfoAtStart());
    QVERIFY(!w->settingsChanged());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint expected =
        placeStoredWindow(stored, QGuiApplication::primaryScreen()->virtualGeometry(), screen, w->size());
    QCOMPARE(w->pos(), expected);
    QCOMPARE(w->pos() == stored, kept);
    QCOMPARE(f.child<QLineEdit>("edtSecondTextLine")->text(), u" a.wav"_s);
}

void TestTimerWindow::unchangedSettingsAreNotWritten()
{
    Fixture f;
    const QByteArray handWritten = "/nothing/here.mp3\n300\n200\nmy own note\n"_ba;
    f.writeIni(handWritten);
    TFormOvenchimeTimer *w = f.make();
    w->btnPlusFiveNormalClick();
    QVERIFY(w->close());
    QCOMPARE(f.readIni(), handWritten);
    QCOMPARE(f.fs.calls(FaultyFileSystem::Rename), 0);
}

void TestTimerWindow::failedSaveKeepsOldSettingsAndReports()
{
    Fixture f;
    f.withSound();
    const QByteArray before = f.readIni();
    TFormOvenchimeTimer *w = f.make();
    w->dropFiles({f.makeSound(u"new.mp3"_s)});
    QVERIFY(w->settingsChanged());
    f.fs.fail(FaultyFileSystem::Rename);
    QVERIFY(w->close()); // the program still ends
    QCOMPARE(f.readIni(), before);
    QCOMPARE(f.reporter.textsOf(u"error"_s).size(), 1);
    QVERIFY(f.reporter.textsOf(u"error"_s)[0].startsWith(
        u"An error occured during saving of the settings:\r\n"_s));
    QVERIFY(w->settingsChanged()); // nothing was saved
    // Only the settings file is left: the temporary one was cleaned up.
    QCOMPARE(QDir(f.dir.path()).entryList({u"*.ini*"_s}, QDir::Files), QStringList{kTimerSettingsFileName});
}

void TestTimerWindow::droppedAndChosenFiles()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    const QString dropped = f.makeSound(u"A Rather Long Name For A Little Kitchen Bell Sound.mp3"_s);
    w->btnPlayNormalClick();
    f.player.calls.clear();
    w->dropFiles({dropped, f.makeSound(u"ignored.mp3"_s)});
    QCOMPARE(f.player.calls, (QStringList{u"close"_s, u"open"_s}));
    QCOMPARE(f.player.fileName(), dropped);
    QVERIFY(!w->mp3Playing());
    QVERIFY(w->settingsChanged());
    // Shortened to 35 characters, then to what the line holds; the hint has the whole name.
    auto *line = f.child<QLineEdit>("edtSecondTextLine");
    QVERIFY2(line->text().startsWith(u" A Rather"_s) && line->text().endsWith(u"Sound.mp3"_s),
             qPrintable(line->text()));
    QVERIFY(line->toolTip().contains(u"A Rather Long Name For A Little Kitchen Bell Sound.mp3"_s));

    // Cancelling the file dialog changes nothing.
    f.player.calls.clear();
    f.chosenFile.clear();
    w->btnOpenMP3NormalClick();
    QVERIFY(f.player.calls.isEmpty());
    QVERIFY(w->countdownRunning());

    QVERIFY(w->close());
    QCOMPARE(parseTimerSettings(f.readIni()).soundFile, dropped);
}

void TestTimerWindow::countdownPausesWhileChoosingAFile()
{
    Fixture f;
    f.withSound();
    const QString chosen = f.makeSound(u"chosen.wav"_s);
    bool runningInDialog = true;
    bool activeInDialog = false;
    QString startFolder;
    f.chooser = [&](const QString &start) {
        runningInDialog = f.window->countdownRunning();
        activeInDialog = f.child<PictureButton>("btnOpenMP3")->activeShown();
        startFolder = start;
        return chosen;
    };
    TFormOvenchimeTimer *w = f.make({u"-t5"_s});
    QVERIFY(QTest::qWaitFor([w] { return w->countdownRunning(); }, 10000));
    // A click on the file name line opens the dialog like the eject picture.
    QTest::mouseClick(f.child<QLineEdit>("edtSecondTextLine"), Qt::LeftButton);
    QVERIFY(!runningInDialog);
    QVERIFY(activeInDialog);
    QCOMPARE(startFolder, f.dir.path() + u"/"_s);
    QVERIFY(w->countdownRunning());
    QVERIFY(!f.child<PictureButton>("btnOpenMP3")->activeShown());
    QCOMPARE(f.player.fileName(), chosen);
    QCOMPARE(f.child<QLineEdit>("edtSecondTextLine")->text(), u" chosen.wav"_s);
    QVERIFY(w->settingsChanged());
}

void TestTimerWindow::draggingMovesAndSnaps()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    QVERIFY(!w->settingsChanged());
    const QRect area = w->screen()->availableGeometry();
    w->move(area.left() + 200, area.top() + 200);
    // The pointer's screen position follows the hand, not the window under it.
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    const auto send = [w, origin](QEvent::Type type, const QPoint &local, Qt::MouseButton button,
                                  Qt::MouseButtons buttons) {
        const QPoint global = origin + local;
        QMouseEvent ev(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons,
                       Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    };
    // The background between the display and the buttons.
    const QPoint grip(85, 116);
    QVERIFY(!w->childAt(grip) || w->childAt(grip)->testAttribute(Qt::WA_TransparentForMouseEvents));
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), area.topLeft() + QPoint(230, 240));
    // Close to the screen's left edge, it snaps onto it.
    send(QEvent::MouseMove, grip + QPoint(-194, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), QPoint(area.left(), area.top() + 240));
    send(QEvent::MouseButtonRelease, grip + QPoint(-194, 40), Qt::LeftButton, Qt::NoButton);
    QVERIFY(w->settingsChanged());
    QVERIFY(w->close());
    QCOMPARE(parseTimerSettings(f.readIni()).position.value_or(QPoint()), w->pos());
}

void TestTimerWindow::hoverPictures()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    auto *plus = f.child<PictureButton>("btnPlusOne");
    auto *minus = f.child<PictureButton>("btnMinusOne");
    auto *play = f.child<PictureButton>("btnPlay");
    w->btnPlayNormalClick();
    QTest::mouseMove(plus, plus->rect().center());
    QTRY_VERIFY(plus->hoverShown());
    QTest::mouseMove(minus, minus->rect().center());
    QTRY_VERIFY(minus->hoverShown());
    QVERIFY(!plus->hoverShown());
    QVERIFY(play->activeShown()); // the playing mode keeps its picture
    QTest::mousePress(minus, Qt::LeftButton, {}, minus->rect().center());
    QVERIFY(minus->activeShown());
    QTest::mouseRelease(minus, Qt::LeftButton, {}, minus->rect().center());
    QCOMPARE(w->secondsLeft(), 660);
    QVERIFY(!minus->activeShown());
}

void TestTimerWindow::minimizeWithoutTrayKeepsTheWindowReachable()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    QVERIFY(w->windowType() != Qt::Tool); // a taskbar entry, since no tray holds the timer
    QVERIFY(!w->trayIcon());
    w->mnuMinimizeClick();
    QVERIFY(w->isMinimized());
    QVERIFY(!w->isHidden());
    w->mnuRestoreClick();
    QVERIFY(!w->isMinimized());
}

void TestTimerWindow::menuEntries()
{
    Fixture f;
    f.withSound();
    TFormOvenchimeTimer *w = f.make();
    QMenu *menu = w->popupMenu();
    QStringList captions;
    const auto actions = menu->actions();
    for (QAction *a : actions) {
        if (!a->isSeparator())
            captions << a->text();
    }
    QCOMPARE(captions, (QStringList{u"&Set time"_s, u"Play MP3"_s, u"&Info"_s, u"Visit &Quirewell"_s,
                                    u"&Minimize"_s, u"&Restore"_s, u"E&xit"_s}));
    QStringList presets;
    const auto setActions = actions.first()->menu()->actions();
    for (QAction *a : setActions) {
        if (!a->isSeparator())
            presets << a->text();
    }
    QCOMPARE(presets, (QStringList{u"&5"_s, u"&8"_s, u"1&2"_s, u"&15"_s, u"2&0"_s, u"&30"_s, u"&60"_s,
                                   u"&Set target time directly"_s}));
    setActions.at(2)->trigger();
    QCOMPARE(w->secondsLeft(), 12 * 60);
    w->mnuVisitQuirewellClick();
    QCOMPARE(f.opened, QList<QUrl>{QUrl(u"https://quirewell.example/"_s)});
}

QTEST_MAIN(TestTimerWindow)
#include "tst_timerwindow.moc"
