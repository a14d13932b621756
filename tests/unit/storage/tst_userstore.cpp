// Loading and saving the user settings: the start-up loads, the save only
// while something changed, and what happens after failed loads and saves.
#include "organizer/storage/UserFile.h"
#include "organizer/storage/UserStore.h"
#include "tests/support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

class TestUserStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedReporter m_reporter;
    FaultyFileSystem m_fs;
    std::unique_ptr<StorageContext> m_context;
    std::unique_ptr<UserStore> m_store;
    int m_emergencyExits = 0;

    QByteArray content() const
    {
        QFile file(m_store->path());
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }
    void writeUserFile(const QByteArray &bytes)
    {
        QFile file(m_store->path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TUser saved() const
    {
        TUser user;
        userfile::read(content(), user);
        return user;
    }

private Q_SLOTS:
    void init()
    {
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
        m_reporter = ScriptedReporter();
        m_fs.clearFailures();
        m_context = std::make_unique<StorageContext>(m_dir.path(), m_reporter, m_fs);
        m_emergencyExits = 0;
        m_context->emergencyExit = [this] { ++m_emergencyExits; };
        m_store = std::make_unique<UserStore>(*m_context);
    }

    void firstStartUsesTheDefaults()
    {
        QVERIFY(m_store->loadUserDataCreateParams());
        QCOMPARE(m_store->user().userSkinFolder, m_dir.path() + u"/Skins"_s);
        QCOMPARE(m_store->loadUserData(), USER_ERRORNOTEXISTS);
        QCOMPARE(m_store->user().userZoomWindowPercent, 90);
        QVERIFY(m_reporter.messages.isEmpty());
        QCOMPARE(m_emergencyExits, 0);

        // The first start saves the defaults.
        m_store->userDataChanged = true;
        QVERIFY(m_store->saveUserData());
        QVERIFY(!m_store->userDataChanged);
        TUser defaults;
        setDefaultUserData(m_context->programFolder(), defaults);
        QCOMPARE(content(), userfile::write(defaults));
        m_store->finishLoadUserData();
        QCOMPARE(m_store->fontMainWorkingCopy, u"Times New Roman"_s);
    }

    void loadReadsTheFile()
    {
        TUser user;
        setDefaultUserData(m_context->programFolder(), user);
        user.userHotkey = 33;
        user.userFontMain = u"Liberation Serif"_s;
        writeUserFile(userfile::write(user));
        QVERIFY(!m_store->loadUserDataCreateParams());
        QCOMPARE(m_store->fontMainWorkingCopy, u"Liberation Serif"_s);
        QCOMPARE(m_store->loadUserData(), USER_LOADSAVEOKAY);
        QCOMPARE(m_store->user(), user);
    }

    void failedLoads_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged") << false << int(USER_ERRORINDEX) << u"Load Error! File damaged:\r\n"_s;
        QTest::newRow("locked") << true << int(USER_ERRORLOCKED) << u"Load Error! File "_s;
    }
    // A file that failed to load is reported, ends the program, and is
    // never written over afterwards.
    void failedLoads()
    {
        QFETCH(bool, locked);
        QFETCH(int, state);
        QFETCH(QString, message);
        writeUserFile("<QuirewellUser>\r\n    <Layout>\r\n");
        const QByteArray before = content();
        if (locked)
            m_fs.fail(FaultyFileSystem::Read);

        QVERIFY(m_store->loadUserDataCreateParams());
        QCOMPARE(m_store->user().userHotkey, 12); // the defaults took its place
        QCOMPARE(int(m_store->loadUserData()), state);
        QCOMPARE(m_reporter.messages.size(), 1);
        QVERIFY(m_reporter.messages.at(0).text.startsWith(message + m_store->path()));
        QCOMPARE(m_emergencyExits, 1);
        QCOMPARE(m_reporter.waitedMilliseconds, 0); // this file gets no retry pause

        m_fs.clearFailures();
        m_store->userDataChanged = true;
        QVERIFY(!m_store->saveUserData());
        QVERIFY(m_store->writeBlocked());
        QCOMPARE(content(), before);
    }

    // A FIFO or a link to an endless device as User.xml: the start neither
    // hangs nor reads for ever; the file is damaged and ends the program.
    void specialFileIsDamaged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << u"fifo"_s;
        QTest::newRow("link to /dev/zero") << u"/dev/zero"_s;
    }
    void specialFileIsDamaged()
    {
        QFETCH(QString, kind);
        if (kind == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(m_store->path()).constData(), 0644), 0);
        else
            QVERIFY(QFile::link(kind, m_store->path()));
        QVERIFY(m_store->loadUserDataCreateParams());
        QCOMPARE(m_store->loadUserData(), USER_ERRORINDEX);
        QVERIFY(m_reporter.texts().last().startsWith(u"Load Error! File damaged:\r\n"_s + m_store->path()));
        QCOMPARE(m_emergencyExits, 1);
        QCOMPARE(m_reporter.waitedMilliseconds, 0);
        QFile::remove(m_store->path());
    }

    void nothingIsWrittenWhenNothingChanged()
    {
        const int writes = m_fs.calls(FaultyFileSystem::Write);
        QVERIFY(m_store->saveUserData());
        QCOMPARE(content(), QByteArray("<missing>"));
        QCOMPARE(m_fs.calls(FaultyFileSystem::Write), writes);
    }

    // Regression: every exit rewrote User.xml, so a full or write-protected
    // folder cost the ten-second pause and a question each time, even with
    // nothing changed. Settings that save to the same bytes write nothing.
    void unchangedSettingsAreNotRewritten()
    {
        m_store->userDataChanged = true;
        QVERIFY(m_store->saveUserData());
        const QByteArray first = content();
        m_fs.fail(FaultyFileSystem::Write);
        m_fs.fail(FaultyFileSystem::Rename);
        const int writes = m_fs.calls(FaultyFileSystem::Write);
        m_store->userDataChanged = true; // an exit marks the window's values as changed
        QVERIFY(m_store->saveUserData());
        QCOMPARE(m_fs.calls(FaultyFileSystem::Write), writes);
        QVERIFY(m_reporter.messages.isEmpty());
        QCOMPARE(m_reporter.waitedMilliseconds, 0);
        QVERIFY(!m_store->userDataChanged);
        QCOMPARE(content(), first);
    }

    void windowValuesAreTakenBeforeTheWrite()
    {
        m_store->userDataChanged = true;
        int captures = 0;
        QVERIFY(m_store->saveUserData([&](TUser &user) {
            ++captures;
            user.userFormPositionLeft = -120;
            user.userMenuBarVisible = false;
            user.userColumn(2).columnLastSelectedPage = 7;
        }));
        QCOMPARE(captures, 1);
        QCOMPARE(saved().userFormPositionLeft, -120);
        QCOMPARE(saved().userMenuBarVisible, false);
        QCOMPARE(saved().userColumn2.columnLastSelectedPage, 7);
    }

    // Regression: after one failed save the settings were never written again
    // in the same run. Now only the first failure asks and waits; later saves
    // try again silently, and the change stays pending until one works.
    void failedSaveKeepsTrying()
    {
        m_store->loadUserData();
        m_store->userDataChanged = true;
        m_fs.fail(FaultyFileSystem::Rename);
        m_reporter.answers = {Reporter::No};
        QVERIFY(!m_store->saveUserData());
        QCOMPARE(m_reporter.messages.size(), 1);
        QVERIFY(m_reporter.messages.at(0).text.startsWith(u"Could not save the file "_s + m_store->path()));
        QCOMPARE(m_reporter.waitedMilliseconds, 10000);
        QCOMPARE(m_store->user().userInternalLoadSaveState, USER_ERRORLOCKED);
        QVERIFY(m_context->saveFailureReported);
        QVERIFY(m_store->userDataChanged);

        const int renames = m_fs.calls(FaultyFileSystem::Rename);
        QVERIFY(!m_store->saveUserData());
        QVERIFY(m_fs.calls(FaultyFileSystem::Rename) > renames); // it did try
        QCOMPARE(m_reporter.messages.size(), 1);
        QCOMPARE(m_reporter.waitedMilliseconds, 10000);

        m_fs.clearFailures();
        m_store->user().userHotkey = 5;
        QVERIFY(m_store->saveUserData());
        QCOMPARE(saved().userHotkey, 5);
        QVERIFY(!m_context->saveFailureReported);
        QVERIFY(!m_store->userDataChanged);
        QCOMPARE(m_store->user().userInternalLoadSaveState, USER_LOADSAVEOKAY);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"User.xml"_s});
    }

    void retryAfterTheQuestion()
    {
        m_store->userDataChanged = true;
        m_fs.fail(FaultyFileSystem::Rename, {}, 2); // both attempts of the first write
        m_reporter.answers = {Reporter::Yes};
        int captures = 0;
        QVERIFY(m_store->saveUserData([&](TUser &) { ++captures; }));
        QCOMPARE(captures, 2);
        QVERIFY(!m_context->saveFailureReported);
        QVERIFY(content().startsWith("<?xml"));
    }

    void failedSaveOfAnotherFileSkipsThePauseHere()
    {
        m_context->saveFailureReported = true;
        m_store->userDataChanged = true;
        m_fs.fail(FaultyFileSystem::Rename);
        QVERIFY(!m_store->saveUserData());
        QVERIFY(m_reporter.messages.isEmpty());
        QCOMPARE(m_reporter.waitedMilliseconds, 0);
    }
};

QTEST_GUILESS_MAIN(TestUserStore)
#include "tst_userstore.moc"
