// The launcher's entries in the tray menu, on a real program folder: what
// shows, what a click starts or opens, and that opening the menu leaves an
// unchanged Plugins.xml alone and survives a file that cannot be read.
#include "organizer/plugins/menu/PluginMenu.h"
#include "organizer/storage/PluginsFile.h"
#include "organizer/storage/PluginsStore.h"
#include "organizer/storage/StorageContext.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

class RecordingStarter : public PluginStarter
{
public:
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        calls << u"start "_s + program + u' ' + arguments.join(u'|');
        return true;
    }
    bool openUrl(const QUrl &url) override
    {
        calls << u"open "_s + url.toString();
        return true;
    }
    QStringList calls;
};

struct MenuFixture
{
    QTemporaryDir dir;
    QString folder = dir.path() + u'/';
    ScriptedReporter reporter;
    FaultyFileSystem fs;
    StorageContext context{folder, reporter, fs};
    PluginsStore store{context};
    RecordingStarter starter;
    QMenu menu;
    QAction *exit = menu.addAction(u"E&xit"_s);
    std::unique_ptr<PluginMenu> plugins;

    void file(const QString &name, const QByteArray &bytes, bool program = false)
    {
        QDir().mkpath(QFileInfo(folder + name).absolutePath());
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (program)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    void list(const QList<TPlugin> &slots)
    {
        TPluginList plugins;
        for (int i = 1; i <= numberOfPlugins; ++i)
            plugins.slot(i) = i <= slots.size() ? slots.at(i - 1) : TPlugin{{}, clearedPluginPath, {}};
        file(u"Plugins.xml"_s, pluginsfile::write(plugins));
    }
    PluginMenu &make()
    {
        plugins =
            std::make_unique<PluginMenu>(&menu, exit, store, PluginEnvironment::onDisk(folder), starter);
        plugins->loadAtStart();
        plugins->refresh();
        return *plugins;
    }
};

const QByteArray elfHeader = QByteArray("\x7f"
                                        "ELF\x02\x01\x01",
                                        7) +
                             QByteArray(60, '\0');

} // namespace

class TestPluginMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clickLaunches_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected"); // %1 = the program folder
        QTest::newRow("mail address") << u"a@b.c"_s << QString() << u"open mailto:a@b.c"_s;
        QTest::newRow("web address") << u"www.x.org"_s << QString() << u"open http://www.x.org"_s;
        QTest::newRow("shipped program with its options")
            << u"Plugins/Chorepad"_s << u"-x \"two words\""_s << u"start %1Plugins/Chorepad -x|two words"_s;
        QTest::newRow("option 0 counts as empty")
            << u"Plugins/Chorepad"_s << u"0"_s << u"start %1Plugins/Chorepad "_s;
        QTest::newRow("document with the execute bit opens")
            << u"Docs/report.pdf"_s << QString() << u"open file://%1Docs/report.pdf"_s;
        QTest::newRow("program whose folder holds http")
            << u"http-tools/Chorepad"_s << QString() << u"start %1http-tools/Chorepad "_s;
        QTest::newRow("folder") << u"Docs"_s << QString() << u"open file://%1Docs"_s;
    }
    void clickLaunches()
    {
        QFETCH(QString, path);
        QFETCH(QString, option);
        QFETCH(QString, expected);
        MenuFixture f;
        f.file(u"Plugins/Chorepad"_s, elfHeader, true);
        f.file(u"http-tools/Chorepad"_s, elfHeader, true);
        // As on a vfat or SMB mount: every file carries the execute bit.
        f.file(u"Docs/report.pdf"_s, "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n", true);
        f.list({{u"Slot"_s, path, option}});
        f.make();
        QVERIFY(f.plugins->entry(1)->isVisible());
        QCOMPARE(f.plugins->entry(1)->text(), u"Slot"_s);
        f.plugins->entry(1)->trigger();
        QCOMPARE(f.starter.calls, QStringList{expected.arg(f.folder)});
    }

    void clearedAndUnlaunchableSlotsAreHidden()
    {
        MenuFixture f;
        f.list({{u"Gone"_s, u"Plugins/Nothing-here"_s, {}}, {{}, clearedPluginPath, {}}});
        f.make();
        for (int slot = 1; slot <= numberOfPlugins; ++slot)
            QVERIFY2(!f.plugins->entry(slot)->isVisible(), qPrintable(QString::number(slot)));
    }

    void timerEntryIsASubmenuOfMinutes()
    {
        MenuFixture f;
        f.file(u"Plugins/Ovenchime-Timer"_s, elfHeader, true);
        f.list({{}, {}, {u"Ovenchime-Timer"_s, u"Plugins/Ovenchime-Timer"_s, u"--ignored"_s}});
        f.make();
        QAction *timer = f.plugins->entry(3);
        QVERIFY(timer->isVisible());
        QCOMPARE(timer->menu(), f.plugins->timerMenu());
        QStringList names;
        for (QAction *item : f.plugins->timerMenu()->actions())
            names << item->objectName() + u'=' + item->text();
        QCOMPARE(names, (QStringList{u"mnuOvenchime5=5"_s, u"mnuOvenchime8=8"_s, u"mnuOvenchime12=12"_s,
                                     u"mnuOvenchime15=15"_s, u"mnuOvenchime20=20"_s, u"mnuOvenchime30=30"_s,
                                     u"mnuOvenchime60=60"_s}));
        for (QAction *item : f.plugins->timerMenu()->actions())
            if (item->objectName() == u"mnuOvenchime15"_s)
                item->trigger();
        QCOMPARE(f.starter.calls, QStringList{u"start %1Plugins/Ovenchime-Timer -t15"_s.arg(f.folder)});

        // A slot that no longer names a timer launches as an ordinary entry.
        f.file(u"Plugins/Clock"_s, elfHeader, true);
        f.list({{}, {}, {u"Clock"_s, u"Plugins/Clock"_s, {}}});
        f.plugins->refresh();
        QCOMPARE(timer->menu(), nullptr);
        QVERIFY(timer->icon().isNull());
    }

    void unchangedFileIsNotRewrittenAtOpening()
    {
        MenuFixture f;
        f.list({{u"Mail"_s, u"a@b.c"_s, {}}});
        f.make();
        const int writes = f.fs.calls(FaultyFileSystem::Write) + f.fs.calls(FaultyFileSystem::WriteNew);
        // The defaults filled the empty slots once; later openings change nothing.
        const QByteArray saved = [&f] {
            QFile file(f.folder + u"Plugins.xml"_s);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        for (int i = 0; i < 3; ++i)
            f.plugins->refresh();
        QCOMPARE(f.fs.calls(FaultyFileSystem::Write) + f.fs.calls(FaultyFileSystem::WriteNew), writes);
        QFile file(f.folder + u"Plugins.xml"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
    }

    void unreadableFileAfterStartKeepsTheListAndTellsOnce()
    {
        MenuFixture f;
        bool ended = false;
        f.context.emergencyExit = [&ended] { ended = true; };
        f.list({{u"Mail"_s, u"a@b.c"_s, {}}});
        f.make();
        f.fs.replaceReads(u"Plugins.xml"_s, "<?xml damaged");
        f.reporter.messages.clear();
        f.plugins->refresh();
        f.plugins->refresh();
        QVERIFY(!ended);
        QCOMPARE(f.reporter.messages.size(), 1);
        QVERIFY(f.plugins->entry(1)->isVisible());
        QCOMPARE(f.plugins->entry(1)->text(), u"Mail"_s);
    }
};

QTEST_MAIN(TestPluginMenu)
#include "tst_pluginmenu.moc"
