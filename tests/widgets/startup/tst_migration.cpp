// The conversion of a program folder of the older format at start-up, on a
// temporary copy of tests/fixtures/legacy: the files it writes byte for
// byte, the names the old files get, the question and the messages, and what
// happens when a file cannot be read, written or renamed.

#include "StartupFixture.h"

#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/ReminderFile.h"
#include "organizer/window/MigrationController.h"
#include "support/FaultyFileSystem.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(QW_FIXTURES_DIR) + u"/legacy/"_s + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList kFolder = {u"Config.kv3"_s, u"01 Site.kv3"_s, u"02 Site.KV3"_s};

void copyFolder(StartupFixture &f)
{
    for (const QString &name : kFolder)
        f.write(name, fixture(u"folder/"_s + name));
    // A shipped plug-in the old configuration names by its Windows path.
    f.write(u"Plugins/Chorepad"_s, "program");
}

QStringList textsOf(const ScriptedReporter &reporter, const QString &kind)
{
    return reporter.textsOf(kind);
}

bool anyContains(const QStringList &texts, const QString &part)
{
    for (const QString &text : texts) {
        if (text.contains(part))
            return true;
    }
    return false;
}

// A second start on the same folder.
void startAgain(StartupFixture &f)
{
    f.form.reset();
    f.reporter.messages.clear();
    f.notebook.calls.clear();
    f.startUp();
}

} // namespace

class TestMigration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureFolderConverts_data();
    void fixtureFolderConverts();
    void fixtureFolderMessages();
    void onlyTheLastCategory();
    void declined();
    void failedSaveKeepsTheOldFile();
    void failedRenameStops();
    void damagedCategory();
    void earlierDeprecatedFileSurvives();
    void exactCaseWins();
    void categoryWithNotesIsKept();
    void existingFilesAreKept();
    void unreadableConfiguration();
    void configurationPartlyWritten();
    void reminderConfiguration_data();
    void reminderConfiguration();
};

void TestMigration::fixtureFolderConverts_data()
{
    QTest::addColumn<QString>("written");
    for (const QString &name :
         {u"01-01-Category.qww"_s, u"01-02-Category.qww"_s, u"Column1.xml"_s, u"Column2.xml"_s,
          u"Column3.xml"_s, u"Backup.xml"_s, u"Plugins.xml"_s, u"Calendar.xml"_s, u"User.xml"_s})
        QTest::newRow(qPrintable(name)) << name;
}

void TestMigration::fixtureFolderConverts()
{
    QFETCH(QString, written);
    StartupFixture f;
    copyFolder(f);
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QVERIFY(!f.form->ended());

    QByteArray expected = fixture(u"expected/"_s + written);
    QVERIFY(!expected.isEmpty());
    // The settings name the program folder, which is a temporary one here.
    expected.replace("@FOLDER@", f.folder.toUtf8());
    QCOMPARE(f.read(written), expected);
}

void TestMigration::fixtureFolderMessages()
{
    StartupFixture f;
    copyFolder(f);
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QVERIFY(!f.form->ended());

    // The old files under their new names, with their bytes.
    QCOMPARE(f.read(u"-deprecated-Config.kv3"_s), fixture(u"folder/Config.kv3"_s));
    QCOMPARE(f.read(u"-deprecated-01 Site.KV3"_s), fixture(u"folder/01 Site.kv3"_s));
    QCOMPARE(f.read(u"-deprecated-02 Site.KV3"_s), fixture(u"folder/02 Site.KV3"_s));
    for (const QString &name : kFolder)
        QVERIFY2(!f.exists(name), qPrintable(name));

    const QStringList information = textsOf(f.reporter, u"information"_s);
    QCOMPARE(information.size(), 2);
    QVERIFY(information.at(0).contains(u"Column1.xml, Column2.xml, Column3.xml, Backup.xml, Plugins.xml, "
                                       u"Calendar.xml, User.xml"_s));
    QVERIFY(information.at(0).contains(u"-deprecated-Config.kv3"_s));
    QVERIFY(!information.at(0).contains(u"Kept"_s));
    QCOMPARE(information.at(1), MigrationController::successMessage());
    QCOMPARE(textsOf(f.reporter, u"question"_s), QStringList{MigrationController::conversionQuestion()});
    QVERIFY(textsOf(f.reporter, u"error"_s).isEmpty());
    QVERIFY(f.notebook.calls.contains(u"LoadCategory"_s));

    // Converted once: the next start asks nothing and writes nothing.
    const QMap<QString, QByteArray> before = f.snapshot();
    startAgain(f);
    QVERIFY(f.reporter.messages.isEmpty());
    QCOMPARE(f.snapshot(), before);
}

void TestMigration::onlyTheLastCategory()
{
    // No settings of the old format: a first start writes its empty category
    // files, which must not keep the old category from being converted.
    StartupFixture f;
    f.write(u"60 Site.kv3"_s, fixture(u"folder/01 Site.kv3"_s));
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QVERIFY(!f.form->ended());
    QCOMPARE(textsOf(f.reporter, u"question"_s), QStringList{MigrationController::conversionQuestion()});
    QVERIFY(f.exists(u"-deprecated-60 Site.KV3"_s));
    QVERIFY(!f.exists(u"60 Site.kv3"_s));
    const categoryfile::ReadResult converted = categoryfile::read(f.read(u"03-20-Category.qww"_s));
    QCOMPARE(converted.state, CATEGORY_LOADSAVEOKAY);
    QVERIFY(!converted.emptyMarker);
    QCOMPARE(converted.record.pages.size(), 6);
    QCOMPARE(converted.record.pages.at(0).name, u"Notizen"_s);
    // The first start's files are there as well.
    QVERIFY(categoryfile::read(f.read(u"01-20-Category.qww"_s)).emptyMarker);
}

void TestMigration::declined()
{
    StartupFixture f;
    f.write(u"20 Site.kv3"_s, fixture(u"folder/01 Site.kv3"_s));
    f.startUp(); // the question is answered No
    QVERIFY(f.form->ended());
    QCOMPARE(textsOf(f.reporter, u"information"_s), QStringList{MigrationController::declinedMessage()});
    QVERIFY(!f.notebook.calls.contains(u"LoadCategory"_s));
    QCOMPARE(f.read(u"20 Site.kv3"_s), fixture(u"folder/01 Site.kv3"_s));
    QVERIFY(categoryfile::read(f.read(u"01-20-Category.qww"_s)).emptyMarker);

    // Asked again at the next start.
    f.reporter.answers = {Reporter::Yes};
    startAgain(f);
    QVERIFY(!f.form->ended());
    QVERIFY(f.exists(u"-deprecated-20 Site.KV3"_s));
    QVERIFY(!categoryfile::read(f.read(u"01-20-Category.qww"_s)).emptyMarker);
}

void TestMigration::failedSaveKeepsTheOldFile()
{
    StartupFixture f;
    copyFolder(f);
    FaultyFileSystem faulty;
    faulty.fail(FaultyFileSystem::Write, u"01-02-Category"_s);
    f.files = &faulty;
    f.reporter.answers = {Reporter::Yes, Reporter::No}; // convert; do not try the save again
    f.startUp();
    QVERIFY(f.form->ended());

    const QString target = f.path(u"01-02-Category.qww"_s);
    const QStringList errors = textsOf(f.reporter, u"error"_s);
    QVERIFY(!errors.isEmpty());
    QVERIFY(errors.first().contains(target));
    QVERIFY(errors.first().contains(f.path(u"02 Site.KV3"_s)));
    QVERIFY(anyContains(textsOf(f.reporter, u"question"_s), target));
    QCOMPARE(f.read(u"02 Site.KV3"_s), fixture(u"folder/02 Site.KV3"_s));
    QVERIFY(!f.exists(u"01-02-Category.qww"_s));
    QVERIFY(!f.exists(u"-deprecated-02 Site.KV3"_s));
    // What was done before stays done.
    QVERIFY(f.exists(u"-deprecated-01 Site.KV3"_s));
    const QByteArray first = f.read(u"01-01-Category.qww"_s);
    QVERIFY(!categoryfile::read(first).emptyMarker);

    // With room on the disk the next start converts what is left, only that.
    f.files = &FileSystem::real();
    f.reporter.answers = {Reporter::Yes};
    startAgain(f);
    QVERIFY(!f.form->ended());
    QCOMPARE(f.read(u"01-02-Category.qww"_s), fixture(u"expected/01-02-Category.qww"_s));
    QCOMPARE(f.read(u"01-01-Category.qww"_s), first);
    QVERIFY(!f.exists(u"-deprecated-01 Site (2).KV3"_s));
    QCOMPARE(f.read(u"-deprecated-02 Site.KV3"_s), fixture(u"folder/02 Site.KV3"_s));
}

void TestMigration::failedRenameStops()
{
    StartupFixture f;
    copyFolder(f);
    FaultyFileSystem faulty;
    faulty.fail(FaultyFileSystem::RenameNoReplace, u"01 Site"_s);
    f.files = &faulty;
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QVERIFY(f.form->ended());
    QVERIFY(
        anyContains(textsOf(f.reporter, u"error"_s), u"could not be renamed to -deprecated-01 Site.KV3"_s));
    QCOMPARE(f.read(u"01 Site.kv3"_s), fixture(u"folder/01 Site.kv3"_s));
    QCOMPARE(f.read(u"01-01-Category.qww"_s), fixture(u"expected/01-01-Category.qww"_s));
    QVERIFY(f.exists(u"02 Site.KV3"_s));
}

void TestMigration::damagedCategory()
{
    StartupFixture f;
    copyFolder(f);
    f.write(u"03 Site.kv3"_s, fixture(u"damaged/03 Site.kv3"_s));
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QVERIFY(f.form->ended());
    const QString damaged = f.path(u"03 Site.kv3"_s);
    QVERIFY(anyContains(textsOf(f.reporter, u"error"_s), damaged));
    QVERIFY(!f.notebook.calls.contains(u"LoadCategory"_s));
    QCOMPARE(f.read(u"03 Site.kv3"_s), fixture(u"damaged/03 Site.kv3"_s));
    QVERIFY(!f.exists(u"01-03-Category.qww"_s));
    const QByteArray first = f.read(u"01-01-Category.qww"_s);
    const QByteArray second = f.read(u"01-02-Category.qww"_s);
    QCOMPARE(second, fixture(u"expected/01-02-Category.qww"_s));

    // Offered again; the ones done are not converted a second time.
    f.reporter.answers = {Reporter::Yes};
    startAgain(f);
    QVERIFY(f.form->ended());
    QVERIFY(anyContains(textsOf(f.reporter, u"error"_s), damaged));
    QCOMPARE(f.read(u"01-01-Category.qww"_s), first);
    QCOMPARE(f.read(u"01-02-Category.qww"_s), second);
    QVERIFY(!f.exists(u"-deprecated-01 Site (2).KV3"_s));
}

void TestMigration::earlierDeprecatedFileSurvives()
{
    StartupFixture f;
    copyFolder(f);
    f.write(u"-deprecated-01 Site.KV3"_s, "kept from before");
    f.write(u"-deprecated-Config.kv3"_s, "kept as well");
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QVERIFY(!f.form->ended());
    QCOMPARE(f.read(u"-deprecated-01 Site.KV3"_s), QByteArray("kept from before"));
    QCOMPARE(f.read(u"-deprecated-01 Site (2).KV3"_s), fixture(u"folder/01 Site.kv3"_s));
    QCOMPARE(f.read(u"-deprecated-Config.kv3"_s), QByteArray("kept as well"));
    QCOMPARE(f.read(u"-deprecated-Config (2).kv3"_s), fixture(u"folder/Config.kv3"_s));
}

void TestMigration::exactCaseWins()
{
    StartupFixture f;
    copyFolder(f);
    f.write(u"01 SITE.KV3"_s, fixture(u"folder/02 Site.KV3"_s));
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QCOMPARE(f.read(u"01-01-Category.qww"_s), fixture(u"expected/01-01-Category.qww"_s));
    QCOMPARE(f.read(u"01 SITE.KV3"_s), fixture(u"folder/02 Site.KV3"_s));
}

void TestMigration::categoryWithNotesIsKept()
{
    StartupFixture f;
    copyFolder(f);
    const QByteArray notes = fixture(u"expected/01-02-Category.qww"_s);
    f.write(u"01-01-Category.qww"_s, notes);
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QCOMPARE(f.read(u"01-01-Category.qww"_s), notes);
    QCOMPARE(f.read(u"01 Site.kv3"_s), fixture(u"folder/01 Site.kv3"_s));
    const QStringList information = textsOf(f.reporter, u"information"_s);
    QVERIFY(information.last().startsWith(MigrationController::successMessage()));
    QVERIFY(information.last().contains(u"01 Site.kv3"_s));

    // Nothing is left to ask about.
    startAgain(f);
    QVERIFY(textsOf(f.reporter, u"question"_s).isEmpty());
}

void TestMigration::existingFilesAreKept()
{
    StartupFixture f;
    copyFolder(f);
    // Files of the current format whose values differ from the old ones.
    const QList<std::pair<QString, std::pair<QByteArray, QByteArray>>> present = {
        {u"Column1.xml"_s, {"Garden", "Orchard"}},   {u"Backup.xml"_s, {"Sicherung", "Archiv"}},
        {u"Plugins.xml"_s, {"To-do list", "Tasks"}}, {u"Calendar.xml"_s, {"MONDAY", "FRIDAY"}},
        {u"User.xml"_s, {"= \"90\"", "= \"70\""}},
    };
    QStringList names;
    for (const auto &[name, change] : present) {
        QByteArray bytes = fixture(u"expected/"_s + name).replace("@FOLDER@", f.folder.toUtf8());
        QVERIFY(bytes.contains(change.first));
        f.write(name, bytes.replace(change.first, change.second));
        names << name;
    }
    QMap<QString, QByteArray> before;
    for (const QString &name : names)
        before.insert(name, f.read(name));
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    for (const QString &name : names)
        QCOMPARE(f.read(name), before.value(name));
    QCOMPARE(f.read(u"Column2.xml"_s), fixture(u"expected/Column2.xml"_s));
    QVERIFY(f.exists(u"-deprecated-Config.kv3"_s));
    const QString said = textsOf(f.reporter, u"information"_s).value(0);
    QVERIFY2(
        said.contains(u" into Column2.xml, Column3.xml.\r\nKept as they were, because they existed already: "
                      u"Column1.xml, Backup.xml, Plugins.xml, Calendar.xml, User.xml.\r\n"_s),
        qPrintable(said));
}

void TestMigration::unreadableConfiguration()
{
    StartupFixture f;
    const QByteArray truncated = fixture(u"folder/Config.kv3"_s).left(200);
    f.write(u"Config.kv3"_s, truncated);
    f.startUp();
    QVERIFY(!f.form->ended());
    QCOMPARE(f.read(u"Config.kv3"_s), truncated);
    QVERIFY(!f.exists(u"-deprecated-Config.kv3"_s));
    QVERIFY(anyContains(textsOf(f.reporter, u"error"_s), f.path(u"Config.kv3"_s)));
    // It starts as a first start does.
    QVERIFY(f.exists(u"User.xml"_s));
    QVERIFY(f.exists(u"03-20-Category.qww"_s));
}

void TestMigration::configurationPartlyWritten()
{
    StartupFixture f;
    copyFolder(f);
    FaultyFileSystem faulty;
    faulty.fail(FaultyFileSystem::Write, u"Backup.xml"_s);
    f.files = &faulty;
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    QVERIFY(!f.form->ended());
    // Said so, and kept under its name: the next start tries again.
    QVERIFY(anyContains(textsOf(f.reporter, u"error"_s), u"Backup.xml could not be written"_s));
    QCOMPARE(f.read(u"Config.kv3"_s), fixture(u"folder/Config.kv3"_s));
    QVERIFY(!f.exists(u"-deprecated-Config.kv3"_s));
    QVERIFY(!f.exists(u"Backup.xml"_s));
    QCOMPARE(f.read(u"Plugins.xml"_s), fixture(u"expected/Plugins.xml"_s));

    f.files = &FileSystem::real();
    startAgain(f);
    QCOMPARE(f.read(u"Backup.xml"_s), fixture(u"expected/Backup.xml"_s));
    QCOMPARE(f.read(u"-deprecated-Config.kv3"_s), fixture(u"folder/Config.kv3"_s));
    QVERIFY(
        textsOf(f.reporter, u"information"_s).value(0).contains(u" into Backup.xml.\r\nKept as they were"_s));
}

void TestMigration::reminderConfiguration_data()
{
    QTest::addColumn<QByteArray>("present");
    QTest::addColumn<bool>("rewritten");

    QTest::newRow("older layout") << fixture(u"folder/ReminderConfig.xml"_s) << true;
    QTest::newRow("current layout") << reminderfile::writeConfig(TReminderConfig{}) << false;
    // Neither layout: left for its load to report.
    QTest::newRow("damaged") << QByteArray("<?xml version=\"1.0\"?>\r\n<Quirewell>\r\n") << false;
}

void TestMigration::reminderConfiguration()
{
    QFETCH(QByteArray, present);
    QFETCH(bool, rewritten);

    StartupFixture f;
    copyFolder(f);
    f.write(u"ReminderConfig.xml"_s, present);
    f.reporter.answers = {Reporter::Yes};
    f.startUp();
    const QByteArray after = f.read(u"ReminderConfig.xml"_s);
    if (!rewritten) {
        QCOMPARE(after, present);
        return;
    }
    const TReminderConfig config = reminderfile::readConfig(after);
    QCOMPARE(config.reminderConfigInternalLoadSaveState, REMINDERCONFIG_LOADSAVEOKAY);
    // Placed by its old values, not the defaults.
    QVERIFY(config.reminderConfigMainReminderPosition !=
            TReminderConfig{}.reminderConfigMainReminderPosition);
}

QTEST_MAIN(TestMigration)
#include "tst_migration.moc"
