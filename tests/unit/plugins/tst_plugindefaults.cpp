// The default launcher slots and the mapping of old Windows paths, on a
// made-up disk: what a first start writes, that a second look changes
// nothing, and what the user's own choices keep.
#include "organizer/plugins/PluginDefaults.h"
#include "organizer/storage/PluginsFile.h"
#include "organizer/storage/PluginsStore.h"
#include "tests/support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString folder = u"/opt/Quirewell/"_s;

PluginEnvironment disk(const QStringList &existing)
{
    const QSet<QString> files(existing.begin(), existing.end());
    return {folder, [files](const QString &path) { return files.contains(path); }};
}

const QStringList shipped = {folder + u"Plugins/Chorepad"_s, folder + u"Plugins/Ovenchime-Timer"_s,
                             u"/usr/bin/gnome-calculator"_s, u"/usr/bin/nautilus"_s};

QByteArray fixture(const QString &path)
{
    QFile in(QStringLiteral(QW_FIXTURES_DIR "/") + path);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture file");
    return in.readAll();
}
} // namespace

class TestPluginDefaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The file a first start writes; looking again finds nothing to change
    // (the tray menu checks at every opening and must not rewrite the file).
    void firstStartDefaults()
    {
        TPluginList list;
        QVERIFY(plugins::applyPluginDefaults(list, disk(shipped)));
        QCOMPARE(pluginsfile::write(list), fixture(u"plugins/linux-defaults.xml"_s));
        const TPluginList once = list;
        QVERIFY(!plugins::applyPluginDefaults(list, disk(shipped)));
        QCOMPARE(list, once);
    }

    void slotRules_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("before"); // name, path, option
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("changed");

        QTest::newRow("cleared slot stays hidden")
            << 5 << QStringList{{}, u" - "_s, {}} << shipped << QStringList{{}, u" - "_s, {}} << false;
        QTest::newRow("own program kept")
            << 1 << QStringList{u"Calc"_s, u"/usr/bin/kcalc"_s, u"-x"_s} << shipped
            << QStringList{u"Calc"_s, u"/usr/bin/kcalc"_s, u"-x"_s} << false;
        QTest::newRow("calculator of the system")
            << 1 << QStringList{{}, {}, {}} << QStringList{u"/usr/bin/xcalc"_s}
            << QStringList{u"Sumwheel"_s, u"/usr/bin/xcalc"_s, {}} << true;
        QTest::newRow("own calculator first")
            << 1 << QStringList{{}, {}, {}}
            << QStringList{folder + u"Plugins/Sumwheel"_s, u"/usr/bin/xcalc"_s}
            << QStringList{u"Sumwheel"_s, u"Plugins/Sumwheel"_s, {}} << true;
        QTest::newRow("no calculator at all")
            << 1 << QStringList{{}, {}, {}} << QStringList{}
            << QStringList{u"Sumwheel"_s, u"Plugins/Sumwheel"_s, {}} << true;
        QTest::newRow("editor name removed, editor present")
            << 2 << QStringList{{}, u"/usr/bin/gedit"_s, {}} << QStringList{u"/usr/bin/gedit"_s}
            << QStringList{u"Notepad"_s, u"/usr/bin/gedit"_s, {}} << true;
        QTest::newRow("editor name removed, no editor")
            << 2 << QStringList{{}, u"/usr/bin/gedit"_s, {}} << QStringList{}
            << QStringList{{}, u"/usr/bin/gedit"_s, {}} << false;
        QTest::newRow("timer missing keeps the shipped name")
            << 3 << QStringList{{}, {}, {}} << QStringList{}
            << QStringList{u"Ovenchime-Timer"_s, u"Plugins/Ovenchime-Timer"_s, {}} << true;
        QTest::newRow("timer under an older name")
            << 3 << QStringList{{}, {}, {}} << QStringList{folder + u"Plugins/Ovenchime Timer"_s}
            << QStringList{u"Ovenchime-Timer"_s, u"Plugins/Ovenchime Timer"_s, {}} << true;
        QTest::newRow("to-do list beside the organizer")
            << 4 << QStringList{{}, {}, {}} << QStringList{folder + u"Chorepad"_s}
            << QStringList{u"Chorepad"_s, u"Chorepad"_s, {}} << true;
        QTest::newRow("no file manager keeps the path")
            << 8 << QStringList{{}, u"/opt/fm"_s, {}} << QStringList{}
            << QStringList{u"File Explorer"_s, u"/opt/fm"_s, u"\"/opt/Quirewell/Plugins\""_s} << true;
        QTest::newRow("outdated contact refilled")
            << 9 << QStringList{u"Mail us"_s, u"INFO@quirewell.example"_s, {}} << shipped
            << QStringList{u"E-mail to Quirewell Support"_s, u"support@quirewell.example"_s, {}} << true;
        QTest::newRow("own contact kept") << 9 << QStringList{u"Ann"_s, u"ann@example.org"_s, {}} << shipped
                                          << QStringList{u"Ann"_s, u"ann@example.org"_s, {}} << false;
        QTest::newRow("old Windows program mapped")
            << 4 << QStringList{u"Chorepad"_s, u"Plugins\\Chorepad.exe"_s, {}} << shipped
            << QStringList{u"Chorepad"_s, u"Plugins/Chorepad"_s, {}} << true;
        QTest::newRow("old Windows program not here")
            << 7 << QStringList{u"Tidyrack"_s, u"Plugins\\Tidyrack.exe"_s, {}} << shipped
            << QStringList{u"Tidyrack"_s, u"Plugins/Tidyrack.exe"_s, {}} << true;
        QTest::newRow("old Windows editor, editor present")
            << 2 << QStringList{u"Notepad"_s, u"C:\\WINDOWS\\Notepad.exe"_s, {}}
            << QStringList{u"/usr/bin/kate"_s} << QStringList{u"Notepad"_s, u"/usr/bin/kate"_s, {}} << true;
        QTest::newRow("old Windows file manager")
            << 8
            << QStringList{u"File Explorer"_s, u"C:\\WINDOWS\\Explorer.exe"_s,
                           u"/n, /e, C:\\Quirewell\\Plugins"_s}
            << shipped
            << QStringList{u"File Explorer"_s, u"/usr/bin/nautilus"_s, u"\"/opt/Quirewell/Plugins\""_s}
            << true;
        QTest::newRow("own Windows program only mapped")
            << 6 << QStringList{u"Paint"_s, u"C:\\WINDOWS\\mspaint.exe"_s, {}} << shipped
            << QStringList{u"Paint"_s, u"C:/WINDOWS/mspaint.exe"_s, {}} << true;
        QTest::newRow("address with a backslash left alone")
            << 10 << QStringList{u"Home"_s, u"https://example.org/a\\b"_s, {}} << shipped
            << QStringList{u"Home"_s, u"https://example.org/a\\b"_s, {}} << false;
    }
    void slotRules()
    {
        QFETCH(int, slot);
        QFETCH(QStringList, before);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, after);
        QFETCH(bool, changed);
        TPluginList list;
        plugins::applyPluginDefaults(list, disk(existing)); // the other slots filled first
        list.slot(slot) = {before[0], before[1], before[2]};
        QCOMPARE(plugins::applyPluginDefaults(list, disk(existing)), changed);
        const TPlugin &plugin = list.slot(slot);
        QCOMPARE((QStringList{plugin.pluginName, plugin.pluginPath, plugin.pluginOption}), after);
    }

    // checkAndSavePlugins at every menu opening writes the file once.
    void checkAndSaveWritesOnlyChanges()
    {
        QTemporaryDir dir;
        ScriptedReporter reporter;
        FaultyFileSystem fs;
        StorageContext context(dir.path(), reporter, fs);
        PluginsStore store(context);
        const PluginEnvironment environment = PluginEnvironment::onDisk(context.programFolder());
        QCOMPARE(store.loadPlugins(), PLUGINS_ERRORNOTEXISTS);
        QVERIFY(plugins::checkAndSavePlugins(store, environment));
        const int writes = fs.calls(FaultyFileSystem::Write);
        QVERIFY(writes > 0);
        for (int opening = 0; opening < 3; ++opening) {
            QCOMPARE(store.loadPlugins(), PLUGINS_LOADSAVEOKAY);
            QVERIFY(plugins::checkAndSavePlugins(store, environment));
        }
        QCOMPARE(fs.calls(FaultyFileSystem::Write), writes);
        QVERIFY(reporter.messages.isEmpty());
        QCOMPARE(store.list().slot(4).pluginName, u"Chorepad"_s);
    }
};

QTEST_GUILESS_MAIN(TestPluginDefaults)
#include "tst_plugindefaults.moc"
