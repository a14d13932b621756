// Every way out of the organizer on a real program folder: which files each
// exit writes, which it leaves alone, which read-only markers it releases,
// and the order of the restart.

#include "ExpectedFiles.h"
#include "StartupFixture.h"
#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/ErrorLogGeometry.h"
#include "organizer/diagnostics/ErrorLogPanel.h"
#include "organizer/diagnostics/SessionLog.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/TrayController.h"
#include "platform/files/FileOps.h"
#include "tests/support/FaultyFileSystem.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A folder as an earlier run left it, started up and running.
TForm1 &startOnNotebook(StartupFixture &f)
{
    expected::writeStartedFolder(f);
    TForm1 &form = f.startUp();
    f.notebook.calls.clear();
    f.dates.calls.clear();
    return form;
}

// Column 2 renamed by this instance: locked, so its file carries the marker.
void changeColumn2(TForm1 &form)
{
    form.context().columns().column(2).category(5).categoryName = u"Renamed"_s;
    form.context().columns().locked(2) = true;
    QVERIFY(files::setReadOnly(form.context().columns().path(2), true));
}

// The actual category changed by this instance: its file carries the marker.
void changeCategory(StartupFixture &f)
{
    f.notebook.changed = true;
    QVERIFY(files::setReadOnly(f.path(u"01-01-Category.qww"_s), true));
}

QStringList makeScratchFiles(TForm1 &form, StartupFixture &f)
{
    ScratchFiles &scratch = form.context().scratch();
    const QStringList names = {scratch.GetOutListFileName(), scratch.GetOutTextFileName(),
                               scratch.GetRenameFileName()};
    for (const QString &name : names)
        f.write(name, "scratch");
    return names;
}

QString fatalErrorText()
{
    return u"A Fatal File Error has occured! Quirewell will exit immediately to prevent loss of "
           u"data.\r\nPlease "
           u"report this bug to the Quirewell team at:\r\n"_s +
           contact::supportAddress() + u"    Thank you!"_s;
}

} // namespace

class TestExits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exitSavesEverythingAndEnds();
    void exitWithFailingSavesAsksOnceAndEnds();
    void exitWithUnsavedCategoryAsks_data();
    void exitWithUnsavedCategoryAsks();
    void exitKeepsWatchingADueReminder();
    void closeRequestExitsEvenWhileWatching();
    void formCloseGuardsEachStep_data();
    void formCloseGuardsEachStep();
    void formCloseAfterRestoreSavesNothing();
    void exitNoSaveWritesSettingsOnly();
    void emergencyExitReleasesTheMarkersItHeld_data();
    void emergencyExitReleasesTheMarkersItHeld();
    void restartSavesBeforeTheNewProcess();
    void zoomRestartGoesToTheMonitorCorner_data();
    void zoomRestartGoesToTheMonitorCorner();
    void errorLogKey();
    void minimize_data();
    void minimize();
    void keys_data();
    void keys();
};

void TestExits::exitSavesEverythingAndEnds()
{
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    changeColumn2(form);
    changeCategory(f);
    const QStringList scratch = makeScratchFiles(form, f);
    form.move(33, 44);
    const auto before = f.snapshot();

    form.exits().ExitQuirewell(false);

    QVERIFY(form.ended());
    QCOMPARE(f.control.quits, 1);
    QVERIFY(f.control.log.contains(u"release"_s));
    QCOMPARE(f.reporter.texts(), QStringList());
    for (const QString &name : scratch)
        QVERIFY(!f.exists(name));
    QCOMPARE(f.read(u"User.xml"_s), expected::defaultUserFile(f.folder, 33, 44));
    QVERIFY(f.read(u"Column2.xml"_s).contains("<CategoryName>  = \"Renamed\" </CategoryName>"));
    QVERIFY(!files::isReadOnly(f.path(u"Column2.xml"_s)));
    QVERIFY(!form.context().columns().locked(2));
    // Files this instance did not change stay byte for byte.
    QCOMPARE(f.read(u"Column1.xml"_s), before.value(u"Column1.xml"_s));
    QCOMPARE(f.read(u"Column3.xml"_s), before.value(u"Column3.xml"_s));
    QCOMPARE(f.snapshot().size(), before.size() - scratch.size());
    QCOMPARE(f.notebook.calls, QStringList({u"finishRename"_s, u"leaveFieldModes"_s, u"SaveCategory"_s}));
    QCOMPARE(f.dates.calls, QStringList({u"saveReminder"_s, u"saveCalendar"_s}));

    // A second exit request finds the program ending and does nothing.
    form.exits().ExitQuirewell(false);
    QCOMPARE(f.control.quits, 1);
}

void TestExits::exitWithFailingSavesAsksOnceAndEnds()
{
    StartupFixture f;
    FaultyFileSystem fs;
    f.files = &fs;
    TForm1 &form = startOnNotebook(f);
    changeColumn2(form);
    changeCategory(f);
    form.move(33, 44);
    const auto before = f.snapshot();
    // The medium refuses every new file from now on.
    fs.fail(FaultyFileSystem::Write, u".tmp"_s);
    f.notebook.saveFails = true;
    f.reporter.answers = {Reporter::No};

    form.exits().ExitQuirewell(false);

    // The first failure asks once; the later settings stay silent and wait no
    // more, but the category's unsaved notes are never given up without a word.
    QCOMPARE(f.reporter.texts().size(), 2);
    QCOMPARE(f.reporter.texts().first(),
             u"Could not save the file "_s + f.path(u"Column2.xml"_s) +
                 u"\r\nThe possible reasons: The file is locked by a different process, the target "
                 u"folder is full or write-protected, a network connection failed.\r\nDo you want to "
                 u"try to save to it again?"_s);
    QCOMPARE(f.reporter.messages.last().kind, u"choice"_s);
    QVERIFY(f.reporter.messages.last().text.contains(u"\"Ideas\""_s));
    QVERIFY(form.context().storage().saveFailureReported);
    QVERIFY(f.notebook.calls.contains(u"SaveCategory"_s));
    QCOMPARE(f.control.quits, 1);
    // The previous files stay whole, and none keeps this instance's marker.
    QCOMPARE(f.snapshot(), before);
    QVERIFY(!files::isReadOnly(f.path(u"Column2.xml"_s)));
    QVERIFY(!files::isReadOnly(f.path(u"01-01-Category.qww"_s)));
}

void TestExits::exitWithUnsavedCategoryAsks_data()
{
    // The answers to the exit's question (0 Retry, 1 Save a copy, 2 Exit
    // without saving), the file names chosen, and whether a retry works.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("fileNames");
    QTest::addColumn<bool>("retryWorks");
    QTest::addColumn<bool>("copyWorks");
    QTest::addColumn<QStringList>("notebookCalls"); // after leaveFieldModes
    QTest::addColumn<int>("questions");
    const QString save = u"SaveCategory"_s;
    QTest::newRow("exit without saving")
        << QList<int>{2} << QStringList() << false << true << QStringList{save} << 1;
    QTest::newRow("retry works") << QList<int>{0} << QStringList() << true << true << QStringList{save, save}
                                 << 1;
    QTest::newRow("retry fails, then give up")
        << QList<int>{0, 2} << QStringList() << false << true << QStringList{save, save} << 2;
    QTest::newRow("copy elsewhere") << QList<int>{1} << QStringList{u"/elsewhere/Ideas.qww"_s} << false
                                    << true << QStringList{save, u"saveCategoryCopy /elsewhere/Ideas.qww"_s}
                                    << 1;
    QTest::newRow("file dialog cancelled asks again")
        << QList<int>{1, 2} << QStringList() << false << true << QStringList{save} << 2;
    QTest::newRow("copy fails asks again")
        << QList<int>{1, 2} << QStringList{u"/full/Ideas.qww"_s} << false << false
        << QStringList{save, u"saveCategoryCopy /full/Ideas.qww"_s} << 2;
}

void TestExits::exitWithUnsavedCategoryAsks()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, fileNames);
    QFETCH(bool, retryWorks);
    QFETCH(bool, copyWorks);
    QFETCH(QStringList, notebookCalls);
    QFETCH(int, questions);
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    changeCategory(f);
    // The save at the exit fails; a retry then works or not.
    f.notebook.saveFails = true;
    f.notebook.failingSaves = retryWorks ? 1 : -1;
    f.notebook.copyWorks = copyWorks;
    f.reporter.answers = answers;
    f.reporter.fileNames = fileNames;

    form.exits().ExitQuirewell(false);

    QStringList choices;
    for (const ScriptedReporter::Message &m : f.reporter.messages) {
        QVERIFY2(m.kind == u"choice"_s || m.kind == u"file"_s || m.kind == u"error"_s, qPrintable(m.text));
        if (m.kind == u"choice"_s)
            choices << m.text;
    }
    QCOMPARE(choices.size(), questions);
    QVERIFY(choices.first().contains(u"\"Ideas\""_s));
    QVERIFY(choices.first().contains(u"01-01-Category.qww"_s));
    QCOMPARE(f.reporter.choiceButtons,
             QStringList({u"Retry"_s, u"Save a copy elsewhere\u2026"_s, u"Exit without saving"_s}));
    QCOMPARE(f.reporter.textsOf(u"error"_s).size(), copyWorks ? 0 : 1);
    const QStringList calls = f.notebook.calls.mid(f.notebook.calls.indexOf(u"leaveFieldModes"_s) + 1);
    QCOMPARE(calls, notebookCalls);
    QCOMPARE(f.control.quits, 1);
    // The exit ends with the marker released whatever was chosen.
    QVERIFY(!files::isReadOnly(f.path(u"01-01-Category.qww"_s)));
}

void TestExits::exitKeepsWatchingADueReminder()
{
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    f.dates.keepWatching = true;
    form.exits().ExitQuirewell(false);
    QVERIFY(!form.ended());
    QCOMPARE(f.control.quits, 0);
    QVERIFY(form.isMinimized());
}

void TestExits::closeRequestExitsEvenWhileWatching()
{
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    f.dates.keepWatching = true;
    form.close();
    QVERIFY(form.ended());
    QCOMPARE(f.control.quits, 1);
    QVERIFY(f.notebook.calls.contains(u"SaveCategory"_s));
}

void TestExits::formCloseGuardsEachStep_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("reminders") << u"saveReminder"_s;
    QTest::newRow("calendar") << u"saveCalendar"_s;
    QTest::newRow("field modes") << u"leaveFieldModes"_s;
}

void TestExits::formCloseGuardsEachStep()
{
    QFETCH(QString, failing);
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    f.dates.throwInSaveReminder = failing == u"saveReminder"_s;
    f.dates.throwInSaveCalendar = failing == u"saveCalendar"_s;
    f.notebook.throwInLeaveFieldModes = failing == u"leaveFieldModes"_s;
    changeColumn2(form);
    form.move(51, 52);

    form.exits().ExitQuirewell(false);

    // One failing step does not cost the ones after it.
    QVERIFY(f.notebook.calls.contains(u"SaveCategory"_s));
    QVERIFY(f.read(u"Column2.xml"_s).contains("\"Renamed\""));
    QCOMPARE(f.read(u"User.xml"_s), expected::defaultUserFile(f.folder, 51, 52));
    QCOMPARE(f.control.quits, 1);
}

void TestExits::formCloseAfterRestoreSavesNothing()
{
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    changeColumn2(form);
    form.move(51, 52);
    form.context().state().skipSaveOnClose = true;
    const auto before = f.snapshot();
    form.exits().ExitQuirewell(false);
    QCOMPARE(f.snapshot(), before);
    QCOMPARE(f.control.quits, 1);
    QVERIFY(!f.notebook.calls.contains(u"SaveCategory"_s));
}

void TestExits::exitNoSaveWritesSettingsOnly()
{
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    changeColumn2(form);
    changeCategory(f);
    const QStringList scratch = makeScratchFiles(form, f);
    form.move(61, 62);
    form.context().setUserDataChanged();
    const QByteArray column2 = f.read(u"Column2.xml"_s);

    form.exits().ExitNoSaveClick();

    QCOMPARE(f.control.quits, 1);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.read(u"User.xml"_s), expected::defaultUserFile(f.folder, 61, 62));
    QCOMPARE(f.read(u"Column2.xml"_s), column2); // the rename is lost, as asked
    QCOMPARE(f.read(u"01-01-Category.qww"_s), expected::emptyCategory());
    QVERIFY(!files::isReadOnly(f.path(u"Column2.xml"_s)));
    QVERIFY(!files::isReadOnly(f.path(u"01-01-Category.qww"_s)));
    for (const QString &name : scratch)
        QVERIFY(!f.exists(name));
    QVERIFY(!f.notebook.calls.contains(u"SaveCategory"_s));
    QCOMPARE(f.dates.calls, QStringList({u"saveReminderConfig"_s}));
}

void TestExits::emergencyExitReleasesTheMarkersItHeld_data()
{
    QTest::addColumn<bool>("alreadyReported");
    QTest::newRow("first fatal error") << false;
    QTest::newRow("after a reported save failure") << true;
}

void TestExits::emergencyExitReleasesTheMarkersItHeld()
{
    QFETCH(bool, alreadyReported);
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    changeColumn2(form);
    changeCategory(f);
    form.move(61, 62);
    form.context().setUserDataChanged();
    form.context().storage().saveFailureReported = alreadyReported;
    const auto before = f.snapshot();

    form.exits().NotfallExitNixSpeichern();

    QCOMPARE(f.reporter.texts(), alreadyReported ? QStringList() : QStringList({fatalErrorText()}));
    QVERIFY(form.context().storage().saveFailureReported);
    QCOMPARE(f.control.quits, 1);
    // Nothing is written, but no file keeps this instance's marker.
    QCOMPARE(f.snapshot(), before);
    QVERIFY(!files::isReadOnly(f.path(u"Column2.xml"_s)));
    QVERIFY(!files::isReadOnly(f.path(u"01-01-Category.qww"_s)));
    QVERIFY(!form.context().columns().locked(2));
    QVERIFY(!f.notebook.changed);
    QVERIFY(f.dates.calls.contains(u"clearChangeFlags"_s));

    // Reported once per process.
    form.exits().NotfallExitNixSpeichern();
    QCOMPARE(f.reporter.texts().size(), alreadyReported ? 0 : 1);
}

void TestExits::restartSavesBeforeTheNewProcess()
{
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    form.move(71, 72);
    QByteArray userAtStart;
    f.control.onStart = [&] { userAtStart = f.read(u"User.xml"_s); };

    form.exits().Restart();

    QCOMPARE(form.windowTitle(), u"QWExit"_s);
    QCOMPARE(f.control.started, QStringList({u"/opt/quirewell/qw"_s}));
    QCOMPARE(f.control.startedArguments, QStringList());
    QCOMPARE(userAtStart, expected::defaultUserFile(f.folder, 71, 72));
    // The guard is given up before the new process starts, which then runs.
    const QStringList &log = f.control.log;
    QVERIFY(log.indexOf(u"release"_s) >= 0);
    QVERIFY(log.indexOf(u"release"_s) < log.indexOf(u"start"_s));
    QVERIFY(form.ended());
}

void TestExits::zoomRestartGoesToTheMonitorCorner_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("inset");
    QTest::newRow("full screen") << 100 << 0;
    QTest::newRow("smaller window") << 70 << 20;
}

void TestExits::zoomRestartGoesToTheMonitorCorner()
{
    QFETCH(int, zoom);
    QFETCH(int, inset);
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    form.context().user().userZoomWindowPercent = std::uint8_t(zoom);
    form.move(150, 160);

    form.context().state().startingUp = true;
    form.exits().applyNewZoomLevelAndRestart();
    QVERIFY(f.control.started.isEmpty()); // no restart while starting up
    form.context().state().startingUp = false;

    form.exits().applyNewZoomLevelAndRestart();
    const QRect screen = form.screen()->geometry();
    QCOMPARE(form.pos(), QPoint(screen.x() + inset, screen.y() + inset));
    QCOMPARE(f.control.started.size(), 1);
    const QByteArray user = f.read(u"User.xml"_s);
    const QByteArray zoomLine = "<userZoomWindowPercent>     = \"" + QByteArray::number(zoom) + "\"";
    const QByteArray leftLine =
        "<userFormPositionLeft>      = \"" + QByteArray::number(screen.x() + inset) + "\"";
    QVERIFY(user.contains(zoomLine));
    QVERIFY(user.contains(leftLine));
}

void TestExits::errorLogKey()
{
    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    // Hidden until asked for, so the start does not build it.
    QVERIFY(!form.findChild<QWidget *>(u"rtfErrorLog"_s));
    diagnostics::SessionLog::instance().addError(u"Reported before the log was opened"_s);
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    auto *panel = form.findChild<ErrorLogPanel *>(u"rtfErrorLog"_s);
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    // It lists what came before it and opens at the notebook of the window's layout.
    QVERIFY(panel->lines()->toPlainText().contains(u"Error: Reported before the log was opened"_s));
    const WindowScaling::Layout &layout = form.startup().layout();
    diagnostics::ErrorLogFrame frame;
    frame.notebookLeft = layout.notebook.left();
    frame.notebookWidth = layout.notebook.width();
    frame.titleLineTop = layout.notebook.top() + layout.page1Title.top();
    frame.scrollBarTop = layout.scrollBar.top();
    QCOMPARE(panel->geometry(), diagnostics::errorLogOpenGeometry(frame));
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!panel->isVisible());
    // The same panel comes back, with a line logged while it was closed.
    diagnostics::SessionLog::instance().addError(u"Reported while it was closed"_s);
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(form.findChildren<ErrorLogPanel *>().size(), 1);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->lines()->toPlainText().contains(u"Error: Reported while it was closed"_s));
}

void TestExits::minimize_data()
{
    QTest::addColumn<bool>("trayMode");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("fieldMode");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("task bar") << false << true << false << false;
    QTest::newRow("tray") << true << true << false << true;
    QTest::newRow("tray mode without a tray") << true << false << false << false;
    QTest::newRow("maximized field keeps the category unsaved") << false << true << true << false;
}

void TestExits::minimize()
{
    QFETCH(bool, trayMode);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, fieldMode);
    QFETCH(bool, hidden);

    StartupFixture f;
    f.control.tray = trayAvailable;
    TForm1 &form = startOnNotebook(f);
    form.context().user().userShowInstance = trayMode ? TRAYSYMBOL : TASKBAR;
    f.notebook.fieldMode = fieldMode;
    form.move(81, 82);

    form.exits().minimizeQuirewell();

    QCOMPARE(form.context().user().userFormPositionLeft, 81);
    QVERIFY(f.read(u"User.xml"_s).contains("<userFormPositionLeft>      = \"81\""));
    QCOMPARE(f.notebook.calls.contains(u"SaveCategory"_s), !fieldMode);
    QCOMPARE(form.isVisible(), !hidden);
    if (!hidden)
        QVERIFY(form.isMinimized());
    QVERIFY(!form.ended());

    form.exits().mnuRestoreClick();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
}

void TestExits::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closingWithEsc");
    QTest::addColumn<bool>("startingUp");
    QTest::addColumn<QString>("outcome"); // "exit", "minimize", "save" or "none"

    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << alt << false << false << u"exit"_s;
    QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << ctrl << false << false << u"exit"_s;
    QTest::newRow("Alt+F4 while starting up") << int(Qt::Key_F4) << alt << false << true << u"exit"_s;
    QTest::newRow("F4 alone") << int(Qt::Key_F4) << 0 << false << false << u"none"_s;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << false << false << u"minimize"_s;
    QTest::newRow("Esc minimizes") << int(Qt::Key_Escape) << 0 << false << false << u"minimize"_s;
    QTest::newRow("Esc exits when set so") << int(Qt::Key_Escape) << 0 << true << false << u"exit"_s;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << false << false << u"save"_s;
    QTest::newRow("Alt+S") << int(Qt::Key_S) << alt << false << false << u"save"_s;
    QTest::newRow("Ctrl+S waits for the start-up") << int(Qt::Key_S) << ctrl << false << true << u"none"_s;
}

void TestExits::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closingWithEsc);
    QFETCH(bool, startingUp);
    QFETCH(QString, outcome);

    StartupFixture f;
    TForm1 &form = startOnNotebook(f);
    form.context().user().userClosingWithESC = closingWithEsc;
    form.context().state().startingUp = startingUp;
    QTest::keyClick(&form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.ended(), outcome == u"exit"_s);
    QCOMPARE(f.control.quits, outcome == u"exit"_s ? 1 : 0);
    QCOMPARE(form.isMinimized(), outcome == u"minimize"_s);
    // Exiting and minimizing save the category too; only Ctrl+S saves alone.
    if (outcome == u"save"_s || outcome == u"none"_s)
        QCOMPARE(f.notebook.calls.contains(u"SaveCategory"_s), outcome == u"save"_s);
}

QTEST_MAIN(TestExits)
#include "tst_exits.moc"
