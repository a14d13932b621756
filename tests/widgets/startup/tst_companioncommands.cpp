// The backup and configuration commands around the companion library:
// everything is saved before a dialog opens, the reminder timer holds still
// while it is open, and the returned action reloads exactly its parts.
#include "StartupFixture.h"

#include "organizer/window/CompanionCommands.h"

#include <QKeyEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

class DialogCompanion : public RecordingCompanion
{
public:
    void backup(const QString &programFolder, const QString &, bool, QWidget *) override
    {
        calls << u"backup "_s + programFolder;
        if (whileOpen)
            whileOpen();
    }
    QString configIt(const QString &version, const QString &, const QString &page, QWidget *) override
    {
        calls << u"configIt "_s + version + u' ' + page;
        if (whileOpen)
            whileOpen();
        return action;
    }
    QStringList calls;
    QString action;
    std::function<void()> whileOpen;
};

class PausingDates : public RecordingDates
{
public:
    void pauseReminderTimer(bool paused) override { calls << (paused ? u"pause"_s : u"resume"_s); }
    void showDatePreview() override { calls << u"showDatePreview"_s; }
    // A plain load does nothing once the files were read in the run.
    void reloadCalendar() override { calls << u"reloadCalendar"_s; }
    void reloadReminder() override { calls << u"reloadReminder"_s; }
};

struct CommandsFixture : StartupFixture
{
    DialogCompanion dialogs;
    PausingDates pausing;

    TForm1 &startWindow()
    {
        StartOptions options;
        options.programFolder = folder;
        options.reporter = &reporter;
        options.app = &control;
        options.companion = &dialogs;
        options.files = files;
        options.notebook = &notebook;
        options.dates = &pausing;
        options.secondStageDelayMs = 0;
        form = std::make_unique<TForm1>(options);
        return startUp();
    }

    void press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &event);
    }
};

} // namespace

class TestCompanionCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reloadTable_data();
    void reloadTable();
    void backupSavesEverythingFirstAndPausesReminders();
    void configurationOpensItsPageAndReloads_data();
    void configurationOpensItsPageAndReloads();
    void restoreRestartsWithoutWritingAnything();
};

void TestCompanionCommands::reloadTable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected"); // the reloads, in the struct's order
    QTest::newRow("Restore") << u"Restore"_s << u"restartWithoutSaving"_s;
    QTest::newRow("Restart") << u"Restart"_s
                             << u"restartWithoutSaving readUserSettings completeMissingFiles"_s;
    QTest::newRow("LoadAll")
        << u"LoadAll"_s
        << u"readUserSettings applyConfiguration applyLayout columnButtons calendar reminders"_s;
    QTest::newRow("Configs") << u"Configs"_s << u"readUserSettings applyConfiguration columnButtons"_s;
    QTest::newRow("Layout") << u"Layout"_s << u"readUserSettings applyLayout columnButtons wordWrap"_s;
    QTest::newRow("Calendar") << u"Calendar"_s << u"calendar"_s;
    QTest::newRow("Reminder") << u"Reminder"_s << u"reminders"_s;
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("unknown word") << u"restore"_s << QString();
}

void TestCompanionCommands::reloadTable()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    const ConfigReload r = reloadForAction(action);
    QStringList got;
    const std::pair<bool, const char16_t *> flags[] = {{r.restartWithoutSaving, u"restartWithoutSaving"},
                                                       {r.readUserSettings, u"readUserSettings"},
                                                       {r.completeMissingFiles, u"completeMissingFiles"},
                                                       {r.applyConfiguration, u"applyConfiguration"},
                                                       {r.applyLayout, u"applyLayout"},
                                                       {r.columnButtons, u"columnButtons"},
                                                       {r.wordWrap, u"wordWrap"},
                                                       {r.calendar, u"calendar"},
                                                       {r.reminders, u"reminders"}};
    for (const auto &[on, name] : flags) {
        if (on)
            got << QString::fromUtf16(name);
    }
    QCOMPARE(got.join(u' '), expected);
}

void TestCompanionCommands::backupSavesEverythingFirstAndPausesReminders()
{
    CommandsFixture f;
    f.startWindow();
    QVERIFY(!f.form->ended());
    f.notebook.calls.clear();
    f.pausing.calls.clear();
    QStringList seenWhileOpen;
    f.dialogs.whileOpen = [&] { seenWhileOpen = f.notebook.calls + f.pausing.calls; };
    f.press(Qt::Key_F9);
    QCOMPARE(f.dialogs.calls, QStringList{u"backup "_s + f.folder});
    QVERIFY2(seenWhileOpen.contains(u"SaveCategory"_s), qPrintable(seenWhileOpen.join(u", "_s)));
    QVERIFY(seenWhileOpen.contains(u"saveReminder"_s));
    QVERIFY(seenWhileOpen.contains(u"saveCalendar"_s));
    QCOMPARE(seenWhileOpen.last(), u"pause"_s);
    QCOMPARE(f.pausing.calls.last(), u"resume"_s);
    QVERIFY(f.exists(u"User.xml"_s));
}

void TestCompanionCommands::configurationOpensItsPageAndReloads_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("reloads");
    QTest::newRow("Calendar") << u"Calendar"_s << QStringList{u"reloadCalendar"_s};
    QTest::newRow("Reminder") << u"Reminder"_s << QStringList{u"reloadReminder"_s, u"showDatePreview"_s};
    QTest::newRow("LoadAll") << u"LoadAll"_s
                             << QStringList{u"reloadCalendar"_s, u"reloadReminder"_s, u"showDatePreview"_s};
    QTest::newRow("Layout") << u"Layout"_s << QStringList{};
    QTest::newRow("cancelled") << QString() << QStringList{};
}

void TestCompanionCommands::configurationOpensItsPageAndReloads()
{
    QFETCH(QString, action);
    QFETCH(QStringList, reloads);
    CommandsFixture f;
    f.startWindow();
    f.dialogs.action = action;
    f.dialogs.whileOpen = [&f] { f.pausing.calls.clear(); };
    f.press(Qt::Key_F10);
    QCOMPARE(f.dialogs.calls, QStringList{u"configIt 1.9.2 Info"_s});
    f.pausing.calls.removeAll(u"resume"_s);
    QCOMPARE(f.pausing.calls, reloads);
    QVERIFY(f.control.started.isEmpty());
}

void TestCompanionCommands::restoreRestartsWithoutWritingAnything()
{
    CommandsFixture f;
    f.startWindow();
    f.notebook.changed = true;
    QMap<QString, QByteArray> restored;
    f.dialogs.action = u"Restore"_s;
    f.dialogs.whileOpen = [&f, &restored] {
        // The dialog puts the backup's files in place.
        f.write(u"User.xml"_s, "restored settings");
        f.write(u"01-01-Category.qww"_s, "restored category");
        restored = f.snapshot();
    };
    f.press(Qt::Key_F10);
    QCOMPARE(f.control.started, QStringList{u"/opt/quirewell/qw"_s});
    QCOMPARE(f.snapshot(), restored);
}

QTEST_MAIN(TestCompanionCommands)
#include "tst_companioncommands.moc"
