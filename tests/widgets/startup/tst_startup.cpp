// The organizer's start-up on a real program folder: the first start and the
// files it writes, the files it must never overwrite, the failing rights
// test, damaged, locked and missing settings and column files, the companion
// library check, "-m", and the search for an earlier installation.

#include "ExpectedFiles.h"
#include "StartupFixture.h"
#include "organizer/artwork/ApplicationIcon.h"
#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/FirstStartFiles.h"
#include "organizer/window/ScratchFiles.h"
#include "organizer/window/TrayController.h"
#include "platform/files/FileOps.h"
#include "tests/support/FaultyFileSystem.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString fatalErrorText()
{
    return u"A Fatal File Error has occured! Quirewell will exit immediately to prevent loss of "
           u"data.\r\nPlease "
           u"report this bug to the Quirewell team at:\r\n"_s +
           contact::supportAddress() + u"    Thank you!"_s;
}

// A folder as an earlier run left it: settings, columns and categories.
void writeNotebook(StartupFixture &f)
{
    expected::writeStartedFolder(f);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartWritesEveryMissingFile();
    void firstStartNeverOverwrites();
    void missingFilesStopAtAFailedWrite();
    void tutorialRows_data();
    void tutorialRows();
    void rightsFailure_data();
    void rightsFailure();
    void brokenFileEndsWithNothingWritten_data();
    void brokenFileEndsWithNothingWritten();
    void companionCheck_data();
    void companionCheck();
    void startMinimized_data();
    void startMinimized();
    void trayIconIsTheProgramIcon();
    void titleFollowsOneInstanceSetting_data();
    void titleFollowsOneInstanceSetting();
    void positionOffEveryScreenComesBack();
    void stayOnTopStepsAsideForDialogs();
    void earlierDatabases_data();
    void earlierDatabases();
    void scratchFileNames();
    void notebookPlugsInAfterTheWindow();
};

void TestStartup::firstStartWritesEveryMissingFile()
{
    StartupFixture f;
    f.write(u"Tutorial/t01-01-Category.qww"_s, "tutorial one");
    f.write(u"Tutorial/t01-02-Category.qww"_s, "tutorial two");
    TForm1 &form = f.startUp();

    QVERIFY(!form.ended());
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.companion.welcomes, 1);
    QVERIFY(form.context().state().firstStart);
    QVERIFY(!form.context().state().startingUp);
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowTitle(), u"Quirewell 1.9.2"_s);
    QCOMPARE(f.control.instanceTitle, u"Quirewell 1.9.2"_s);
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));

    QCOMPARE(f.read(u"01-01-Category.qww"_s), QByteArray("tutorial one"));
    QCOMPARE(f.read(u"01-02-Category.qww"_s), QByteArray("tutorial two"));
    QVERIFY(!f.exists(u"Tutorial"_s)); // emptied, so removed
    for (int index = 3; index <= 60; ++index)
        QCOMPARE(f.read(expected::categoryFileName(index)), expected::emptyCategory());
    QCOMPARE(f.read(u"Column1.xml"_s), expected::firstStartColumn1());
    QCOMPARE(f.read(u"Column2.xml"_s), expected::firstStartColumn(u"Column two"_s, u"GREEN"_s));
    QCOMPARE(f.read(u"Column3.xml"_s), expected::firstStartColumn(u"Column three"_s, u"YELLOW"_s));
    QCOMPARE(f.read(u"User.xml"_s), expected::defaultUserFile(f.folder));
    // Nothing else: no rights-test file, no temporary file left behind.
    QCOMPARE(f.snapshot().size(), 64);
}

void TestStartup::firstStartNeverOverwrites()
{
    StartupFixture f;
    f.write(u"02-05-Category.qww"_s, "my notes");
    const QByteArray column2 = expected::firstStartColumn(u"Travel"_s, u"BLUE"_s);
    f.write(u"Column2.xml"_s, column2);
    f.startUp();

    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.read(u"02-05-Category.qww"_s), QByteArray("my notes"));
    QCOMPARE(f.read(u"Column2.xml"_s), column2);
    QCOMPARE(f.read(u"02-06-Category.qww"_s), expected::emptyCategory());
    QCOMPARE(f.read(u"Column3.xml"_s), expected::firstStartColumn(u"Column three"_s, u"YELLOW"_s));
}

void TestStartup::missingFilesStopAtAFailedWrite()
{
    StartupFixture f;
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Write, u"02-10-Category.qww"_s, 1);
    StorageContext context(f.folder, f.reporter, fs);
    ColumnStore columns(context);
    bool completed = false;

    firststart::completeAllMissingFiles(context, completed, columns);
    QVERIFY(!completed);
    QCOMPARE(f.read(u"02-09-Category.qww"_s), expected::emptyCategory());
    QVERIFY(!f.exists(u"02-10-Category.qww"_s));
    QVERIFY(!f.exists(u"03-20-Category.qww"_s));
    // The column files do not depend on the categories.
    QCOMPARE(f.read(u"Column3.xml"_s), expected::firstStartColumn(u"Column three"_s, u"YELLOW"_s));

    // The next call completes what is missing, and after that does nothing.
    firststart::completeAllMissingFiles(context, completed, columns);
    QVERIFY(completed);
    QCOMPARE(f.snapshot().size(), 63);
    QFile::remove(f.path(u"01-01-Category.qww"_s));
    firststart::completeAllMissingFiles(context, completed, columns);
    QVERIFY(!f.exists(u"01-01-Category.qww"_s));
    QVERIFY(f.reporter.texts().isEmpty());
}

void TestStartup::tutorialRows_data()
{
    QTest::addColumn<QString>("present"); // a file that exists before the start
    QTest::addColumn<bool>("readOnlyTemplate");
    QTest::addColumn<QByteArray>("category"); // 01-01-Category.qww afterwards
    QTest::addColumn<bool>("templateStays");

    QTest::newRow("template moved into place") << QString() << false << QByteArray("template") << false;
    QTest::newRow("read-only template still moves") << QString() << true << QByteArray("template") << false;
    QTest::newRow("existing category kept")
        << u"01-01-Category.qww"_s << false << QByteArray("present") << true;
    QTest::newRow("legacy file blocks") << u"01 Site.KV3"_s << false << expected::emptyCategory() << true;
    QTest::newRow("legacy file in other case blocks")
        << u"01 site.kv3"_s << false << expected::emptyCategory() << true;
}

void TestStartup::tutorialRows()
{
    QFETCH(QString, present);
    QFETCH(bool, readOnlyTemplate);
    QFETCH(QByteArray, category);
    QFETCH(bool, templateStays);

    StartupFixture f;
    f.write(u"Tutorial/t01-01-Category.qww"_s, "template");
    if (readOnlyTemplate)
        QVERIFY(files::setReadOnly(f.path(u"Tutorial/t01-01-Category.qww"_s), true));
    if (!present.isEmpty())
        f.write(present, "present");
    f.startUp();

    QCOMPARE(f.read(u"01-01-Category.qww"_s), category);
    QCOMPARE(f.exists(u"Tutorial/t01-01-Category.qww"_s), templateStays);
    QCOMPARE(f.exists(u"Tutorial"_s), templateStays);
    QCOMPARE(f.read(u"01-02-Category.qww"_s), expected::emptyCategory());
}

void TestStartup::rightsFailure_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("nth");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("tips");

    const int write = FaultyFileSystem::Write;
    QTest::newRow("cannot create")
        << write << 0
        << u"Error: Quirewell could not create any files in it's installation folder! "
           u"Please check if you have sufficient Windows User rights to create files "
           u"in this folder:\r\n"_s
        << true;
    QTest::newRow("cannot mark read-only") << int(FaultyFileSystem::SetReadOnly) << 2
                                           << u"Attributes: Problem at setting file readable/read-only! "
                                              u"Please check if you have sufficient rights "
                                              u"to change file settings in:\r\n"_s
                                           << false;
    QTest::newRow("cannot write")
        << write << 2
        << u"Write: Problem to save to file! Please check if you have sufficient rights "
           u"to save in files in:\r\n"_s
        << true;
    QTest::newRow("cannot read") << int(FaultyFileSystem::Read) << 0
                                 << u"Read: Problem to read text from test file! Please check if you have "
                                    u"sufficient rights to read from files in:\r\n"_s
                                 << false;
    QTest::newRow("reads other text")
        << -1 << 0
        << u"Read: Problem to read exact text from test file! Please check if you "
           u"have sufficient rights to read from files in:\r\n"_s
        << false;
    QTest::newRow("cannot delete")
        << int(FaultyFileSystem::Remove) << 0
        << u"Delete: Cannot delete a exiting file! Please check if you have sufficient "
           u"rights to delete files in:\r\n"_s
        << true;
}

void TestStartup::rightsFailure()
{
    QFETCH(int, operation);
    QFETCH(int, nth);
    QFETCH(QString, message);
    QFETCH(bool, tips);

    StartupFixture f;
    FaultyFileSystem fs;
    if (operation < 0)
        fs.replaceReads(u"Test.txt"_s, "This is a Quirewell Test?\r\n");
    else if (nth == 0)
        fs.fail(FaultyFileSystem::Operation(operation), u"Test.txt"_s);
    else
        fs.failNth(FaultyFileSystem::Operation(operation), u"Test.txt"_s, nth);
    f.files = &fs;
    f.reporter.answers = {tips ? Reporter::Yes : Reporter::No};
    TForm1 &form = f.startUp();

    QStringList expectedTexts = {message + f.folder, firststart::rightsQuestion()};
    if (tips)
        expectedTexts += firststart::rightsHints(f.folder);
    QCOMPARE(f.reporter.texts(), expectedTexts);
    QVERIFY(form.ended());
    QCOMPARE(f.control.quits, 1);
    QVERIFY(!form.isVisible());
    QCOMPARE(f.companion.welcomes, 0);
    // Nothing of the notebook and no settings were written.
    const QStringList left = f.snapshot().keys();
    for (const QString &name : left)
        QVERIFY2(name.startsWith(u"Test.txt_"_s) && operation == FaultyFileSystem::Remove, qPrintable(name));
}

void TestStartup::brokenFileEndsWithNothingWritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage"); // "missing", "damaged", "locked"
    QTest::addColumn<QString>("message");

    QTest::newRow("settings damaged")
        << u"User.xml"_s << u"damaged"_s
        << u"Load Error! File damaged:\r\n%1\r\n\r\n"
           u"Maybe there is a file system problem. You can try to reload the file, "
           u"get a backup or inspect the file with a text editor to recover some of "
           u"the data."_s;
    QTest::newRow("settings locked")
        << u"User.xml"_s << u"locked"_s
        << u"Load Error! File %1 is locked and could not be loaded!\r\nChanges to this "
           u"file are not possible. Quirewell never locks files, so another\r\n"
           u"application does. Find out which and turn it off."_s;
    QTest::newRow("column missing")
        << u"Column2.xml"_s << u"missing"_s
        << u"Load Error! File not found:\r\n%1\r\nYou can try to reload the file or "
           u"get a backup. If you are working in a network or from an USB stick, check "
           u"the connection."_s;
    QTest::newRow("column damaged")
        << u"Column3.xml"_s << u"damaged"_s
        << u"Load Error! File damaged:\r\n%1\r\n\r\nMaybe there is a file system "
           u"problem. You can try to reload the file, get a backup or inspect the file "
           u"with a text editor to recover some of the data."_s;
    QTest::newRow("column locked")
        << u"Column1.xml"_s << u"locked"_s
        << u"Load Error! File %1 is locked and could not be loaded!\r\nChanges to this "
           u"file are not possible. Quirewell never locks files, so another\r\n"
           u"application does. Find out which and turn it off."_s;
}

void TestStartup::brokenFileEndsWithNothingWritten()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QString, message);

    StartupFixture f;
    writeNotebook(f);
    FaultyFileSystem fs;
    if (damage == u"missing"_s) {
        QFile::remove(f.path(file));
    } else if (damage == u"damaged"_s) {
        // A file that lost one anchor line: the settings' fonts group, or the column's end.
        QByteArray bytes = f.read(file);
        bytes.replace(file == u"User.xml"_s ? "    <Fonts>\r\n" : "</QuirewellColumn>\r\n", "");
        f.write(file, bytes);
    } else {
        fs.fail(FaultyFileSystem::Read, file);
    }
    f.files = &fs;
    const auto before = f.snapshot();
    TForm1 &form = f.startUp();

    QCOMPARE(f.reporter.texts(), QStringList({message.arg(f.path(file)), fatalErrorText()}));
    QVERIFY(form.ended());
    QCOMPARE(f.control.quits, 1);
    QVERIFY(!form.isVisible());
    QCOMPARE(f.snapshot(), before);
    QVERIFY(!f.notebook.calls.contains(u"LoadCategory"_s));
    QVERIFY(!f.notebook.calls.contains(u"SaveCategory"_s));
}

void TestStartup::companionCheck_data()
{
    QTest::addColumn<bool>("compatible");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<bool>("reported");

    QTest::newRow("compatible") << true << false << false;
    QTest::newRow("incompatible") << false << false << true;
    QTest::newRow("raises an error") << true << true << true;
}

void TestStartup::companionCheck()
{
    QFETCH(bool, compatible);
    QFETCH(bool, throws);
    QFETCH(bool, reported);

    StartupFixture f;
    writeNotebook(f);
    f.companion.compatible = compatible;
    f.companion.throws = throws;
    TForm1 &form = f.startUp();

    QCOMPARE(f.companion.congruencyArguments, QStringList({u"1.9.2"_s, u"ENGLISCH"_s}));
    const QStringList messages = {
        u"Attention! The used DLL is not compatible!\r\nThis can happen when the installation has been "
        u"incomplete.\r\nTo solve this error, please close Quirewell with the menu\r\nentry \"Exit\" and "
        u"execute "
        u"the setup again."_s};
    QCOMPARE(f.reporter.texts(), reported ? messages : QStringList());
    QVERIFY(!form.ended()); // the program runs on
    QCOMPARE(f.companion.welcomes, 0);
    QVERIFY(f.notebook.calls.contains(u"LoadCategory"_s));
}

void TestStartup::trayIconIsTheProgramIcon()
{
    // The tray shows the icon the program gave its windows at start, not one
    // drawn a second time; where no icon was set it still shows the program's.
    const QIcon before = QGuiApplication::windowIcon();
    for (const bool programIconSet : {true, false}) {
        QGuiApplication::setWindowIcon(programIconSet ? applicationIcon() : QIcon());
        TrayController tray(true);
        auto *icon = tray.findChild<QSystemTrayIcon *>(u"QWTrayIcon"_s);
        QVERIFY(icon);
        QVERIFY(!icon->icon().isNull());
        if (programIconSet)
            QCOMPARE(icon->icon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
        QCOMPARE(icon->icon().availableSizes(), applicationIcon().availableSizes());
    }
    QGuiApplication::setWindowIcon(before);
}

void TestStartup::startMinimized_data()
{
    QTest::addColumn<bool>("trayMode");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("shownMinimized"); // else hidden in the tray

    QTest::newRow("task bar") << false << true << true;
    QTest::newRow("tray") << true << true << false;
    QTest::newRow("tray mode without a tray minimizes") << true << false << true;
}

void TestStartup::startMinimized()
{
    QFETCH(bool, trayMode);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, shownMinimized);

    StartupFixture f;
    writeNotebook(f);
    if (trayMode) {
        QByteArray user = f.read(u"User.xml"_s);
        user.replace("\"TASKBAR\"", "\"TRAYSYMBOL\"");
        f.write(u"User.xml"_s, user);
    }
    f.control.tray = trayAvailable;
    f.arguments = {u"-m"_s};
    f.create();
    f.form->start();
    f.form->startup().tmrAnwendungsStartOnTimer();
    QVERIFY(!f.form->isVisible()); // never flashes up before the last stage
    f.form->startup().tmrAnwendungStartOneSecondTimer();

    TForm1 &form = *f.form;
    QVERIFY(form.context().state().startMinimized);
    QCOMPARE(form.isVisible(), shownMinimized);
    if (shownMinimized)
        QVERIFY(form.isMinimized());
    QCOMPARE(form.tray().isVisible(), trayMode && trayAvailable);

    form.exits().mnuRestoreClick();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(!form.context().state().startMinimized);
    QVERIFY(f.notebook.calls.contains(u"focusFirstField"_s));
    QCOMPARE(form.pos(), QPoint(20, 20));
}

void TestStartup::titleFollowsOneInstanceSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("title");
    QTest::newRow("one instance") << QByteArray("TRUE") << u"Quirewell 1.9.2"_s;
    QTest::newRow("several instances") << QByteArray("FALSE") << u"Quirewell Organizer"_s;
}

void TestStartup::titleFollowsOneInstanceSetting()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, title);
    StartupFixture f;
    writeNotebook(f);
    QByteArray user = f.read(u"User.xml"_s);
    user.replace("<userStartOneInstance> = \"TRUE\"",
                 QByteArray(QByteArray("<userStartOneInstance> = \"") + setting + "\""));
    f.write(u"User.xml"_s, user);
    TForm1 &form = f.startUp();
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(f.control.instanceTitle, title);
}

void TestStartup::positionOffEveryScreenComesBack()
{
    StartupFixture f;
    writeNotebook(f);
    f.write(u"User.xml"_s, expected::defaultUserFile(f.folder, 9999, -1990));
    TForm1 &form = f.startUp();
    const QRect screen = form.screen()->geometry();
    QCOMPARE(form.context().user().userFormPositionLeft, screen.x() + 20);
    QCOMPARE(form.context().user().userFormPositionTop, screen.y() + 20);
    QCOMPARE(form.pos(), QPoint(screen.x() + 20, screen.y() + 20));
    QVERIFY(form.context().userDataChanged());
}

void TestStartup::stayOnTopStepsAsideForDialogs()
{
    StartupFixture f;
    writeNotebook(f);
    QByteArray user = f.read(u"User.xml"_s);
    user.replace("<userWindowStayOnTop>  = \"FALSE\"", "<userWindowStayOnTop>  = \"TRUE\"");
    f.write(u"User.xml"_s, user);
    TForm1 &form = f.startUp();
    const auto onTop = [&form] { return form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
    QVERIFY(form.context().shownTopmost());
    QVERIFY(onTop());
    form.context().leaveTopmostForDialog();
    QVERIFY(!onTop());
    form.context().returnTopmostAfterDialog();
    QVERIFY(onTop());
    QVERIFY(form.isVisible());
}

void TestStartup::earlierDatabases_data()
{
    QTest::addColumn<QString>("file"); // below the parent folder
    QTest::addColumn<QString>("reported");

    QTest::newRow("notebook beside") << u"KV3/01-01-Category.qww"_s << u"KV3/"_s;
    QTest::newRow("legacy notebook beside") << u"Quirewell/01 Site.KV3"_s << u"Quirewell/"_s;
    QTest::newRow("backup beside") << u"KV3/Backup/01 Site.KV3"_s << u"KV3/Backup/"_s;
    QTest::newRow("folder without a notebook") << u"KV3/readme.txt"_s << QString();
    QTest::newRow("own folder is never reported") << u"Organizer/01-01-Category.qww"_s << QString();
}

void TestStartup::earlierDatabases()
{
    QFETCH(QString, file);
    QFETCH(QString, reported);

    QTemporaryDir parent;
    const QString base = parent.path() + u'/';
    QDir().mkpath(base + u"Organizer"_s);
    QDir().mkpath(QFileInfo(base + file).absolutePath());
    QFile touch(base + file);
    QVERIFY(touch.open(QIODevice::WriteOnly));
    touch.close();

    ScriptedReporter reporter;
    StorageContext context(base + u"Organizer/"_s, reporter);
    QVERIFY(!firststart::scanForEarlierDatabases(context));
    QStringList messages;
    if (!reported.isEmpty())
        messages
            << u"Attention! Quirewell detected a database of a previous installation in "_s + base +
                   reported +
                   u"\r\nThis database will not be imported automatically, but you can restore it if you "
                   u"need it with the Restore Facillity (in the Configuraration -> Backup)."_s;
    QCOMPARE(reporter.texts(), messages);
}

void TestStartup::scratchFileNames()
{
    ScriptedReporter reporter;
    ScratchFiles scratch(reporter, &files::newGuidText);
    const QString guid = u"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"_s;
    QVERIFY(QRegularExpression(u"^OutList_"_s + guid + u"\\.m3u$"_s)
                .match(scratch.GetOutListFileName())
                .hasMatch());
    QVERIFY(QRegularExpression(u"^OutText_"_s + guid + u"\\.tmp$"_s)
                .match(scratch.GetOutTextFileName())
                .hasMatch());
    QVERIFY(QRegularExpression(u"^Rename_"_s + guid + u"\\.tmp$"_s)
                .match(scratch.GetRenameFileName())
                .hasMatch());
    // The same name for the whole process.
    QCOMPARE(scratch.GetRenameFileName(), scratch.GetRenameFileName());
    QVERIFY(reporter.texts().isEmpty());

    ScratchFiles failing(reporter, [] { return QString(); });
    QCOMPARE(failing.GetOutListFileName(), u"OutList.m3u"_s);
    QCOMPARE(failing.GetOutTextFileName(), u"OutText.tmp"_s);
    QCOMPARE(failing.GetRenameFileName(), u"Rename.tmp"_s);
    QCOMPARE(reporter.texts().size(), 3);
    QVERIFY(reporter.texts().at(2).startsWith(
        u"Exception in GetRenameFileName: This is - likely - an undiscovered bug!\r\nPlease report the bug"_s));
}

void TestStartup::notebookPlugsInAfterTheWindow()
{
    StartupFixture f;
    writeNotebook(f);
    TForm1 &window = f.create();
    // A notebook made with the window as its parent joins before the start-up.
    RecordingNotebook late;
    window.context().setNotebook(late);
    f.startUp();
    QCOMPARE(late.calls.mid(0, 2), QStringList({u"applyLayout"_s, u"LoadCategory"_s}));
    QCOMPARE(late.notebookRect, window.startup().layout().notebook);
    QVERIFY(late.notebookRect.width() > 0);
    QVERIFY(f.notebook.calls.isEmpty());
    window.exits().ExitQuirewell(false);
    QVERIFY(late.calls.contains(u"SaveCategory"_s));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
