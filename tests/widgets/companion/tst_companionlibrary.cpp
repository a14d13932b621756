// The organizer's way into System/libqw.so: nothing loads it until the first
// call, which opens it by its full path in the program folder and reaches the
// dialogs through its table; a library that is missing, is no library, or was
// built with other calls is not used, and every call then does what it does
// without a library. This test does not link the library.

#include "companion/CompanionTable.h"
#include "companion/loader/CompanionLibrary.h"
#include "organizer/window/CompanionCalls.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString realFolder = QStringLiteral(QW_PROGRAM_DIR);

bool loaded(const QString &libraryFile)
{
    void *handle = dlopen(QFile::encodeName(libraryFile).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Cancels every modal dialog that opens while it lives and remembers which.
class ModalCanceller
{
public:
    ModalCanceller()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            seen << dialog->objectName();
            dialog->reject();
        });
        m_poll.start();
    }
    QStringList seen;

private:
    QTimer m_poll;
};

} // namespace

class TestCompanionLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensTheLibraryOnTheFirstCall();
    void callsReachTheirDialogs();
    void withoutAUsableLibrary_data();
    void withoutAUsableLibrary();
    void theProgramsOwnIsBesideIt();

private:
    QTemporaryDir m_temp;
    QString m_previousCurrent;
};

void TestCompanionLibrary::initTestCase()
{
    QVERIFY(m_temp.isValid());
    QVERIFY(QFile::exists(realFolder + u"/System/libqw.so"_s));
    QVERIFY(QDir(m_temp.path()).mkpath(u"missing"_s));
    QVERIFY(QDir(m_temp.path()).mkpath(u"text/System"_s));
    QFile text(m_temp.filePath(u"text/System/libqw.so"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();
    // A working library in the current folder, which a relative program
    // folder would reach.
    QVERIFY(QDir(m_temp.path()).mkpath(u"current/System"_s));
    QVERIFY(QFile::copy(realFolder + u"/System/libqw.so"_s, m_temp.filePath(u"current/System/libqw.so"_s)));
    QVERIFY(QDir::setCurrent(m_temp.filePath(u"current"_s)));
}

void TestCompanionLibrary::opensTheLibraryOnTheFirstCall()
{
    const QString file = realFolder + u"/System/libqw.so"_s;
    QVERIFY(!loaded(file));
    companion::Library library(realFolder);
    LibraryCompanionCalls calls(library);
    QCOMPARE(library.path(), QDir(realFolder).filePath(u"System/libqw.so"_s));
    QVERIFY(!loaded(file));

    QVERIFY(calls.testCongruency(u"1.9.2"_s, u"ENGLISCH"_s));
    QVERIFY(loaded(file));
    QVERIFY(library.failure().isEmpty());
    // The library itself still decides what fits.
    QVERIFY(!calls.testCongruency(u"1.9.1"_s, u"ENGLISCH"_s));
    QVERIFY(!calls.testCongruency(u"1.9.2"_s, u"DEUTSCH"_s));
    QVERIFY(!loaded(m_temp.filePath(u"current/System/libqw.so"_s)));
}

void TestCompanionLibrary::callsReachTheirDialogs()
{
    // The two choosers share a signature: a cancelled page chooser keeps the
    // current design, a cancelled category chooser answers 0.
    companion::Library library(realFolder);
    LibraryCompanionCalls calls(library);
    ModalCanceller canceller;
    QCOMPARE(calls.getDesignPage(7, u"Sans"_s, false, nullptr), 7);
    QCOMPARE(calls.getDesignCategory(3, u"Sans"_s, false, nullptr), 0);
    TReminderDataRecord initial;
    initial.reminderSubject = u"Dentist"_s;
    QCOMPARE(calls.getDate(true, u"Sans"_s, false, nullptr, initial).reminderSubject, u"*Cancel*"_s);
    calls.showWelcome();
    QCOMPARE(canceller.seen.size(), 4);
    QCOMPARE(canceller.seen.mid(0, 2), QStringList({u"pageDesignDialog"_s, u"categoryDesignDialog"_s}));
}

void TestCompanionLibrary::withoutAUsableLibrary_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("failure");

    const QString fakes = QStringLiteral(QW_FAKES_DIR);
    QTest::newRow("missing") << m_temp.filePath(u"missing"_s) << u"No such file"_s;
    QTest::newRow("not a library") << m_temp.filePath(u"text"_s)
                                   << m_temp.filePath(u"text/System/libqw.so"_s);
    QTest::newRow("no entry point") << fakes + u"/fake-noentry"_s << u"has no entry point qwCompanionTable"_s;
    QTest::newRow("no table") << fakes + u"/fake-notable"_s << u"hands out no table"_s;
    QTest::newRow("other version")
        << fakes + u"/fake-otherversion"_s
        << u"hands out calls of version %1 (%2 bytes); this program needs version %3 (%2 bytes)"_s.arg(
               QString::number(companion::tableVersion + 1), QString::number(sizeof(companion::Table)),
               QString::number(companion::tableVersion));
    QTest::newRow("other layout") << fakes + u"/fake-othersize"_s
                                  << u"(%1 bytes); this program needs"_s.arg(sizeof(companion::Table) + 8);
    QTest::newRow("relative folder") << u"."_s << u"./System/libqw.so is not an absolute path"_s;
}

void TestCompanionLibrary::withoutAUsableLibrary()
{
    QFETCH(QString, folder);
    QFETCH(QString, failure);

    companion::Library library(folder);
    LibraryCompanionCalls calls(library);
    ModalCanceller canceller;
    QVERIFY(!calls.testCongruency(u"1.9.2"_s, u"ENGLISCH"_s));
    QVERIFY2(library.failure().contains(failure), qPrintable(library.failure()));
    QVERIFY(!library.table());

    calls.showWelcome();
    calls.showAbout(u"1.9.2"_s, false, nullptr);
    QCOMPARE(calls.getDesignPage(7, u"Sans"_s, false, nullptr), 7);
    QCOMPARE(calls.getDesignCategory(3, u"Sans"_s, false, nullptr), 0);
    TReminderDataRecord initial;
    initial.reminderSubject = u"Dentist"_s;
    initial.reminderLocation = u"Town"_s;
    const TReminderDataRecord answer = calls.getDate(true, u"Sans"_s, false, nullptr, initial);
    QCOMPARE(answer.reminderSubject, u"*Cancel*"_s);
    QCOMPARE(answer.reminderLocation, initial.reminderLocation);
    calls.backup(m_temp.path(), u"Sans"_s, false, nullptr);
    QCOMPARE(calls.configIt(u"1.9.2"_s, m_temp.path(), u"Info"_s, nullptr), QString());
    CompanionCalls::PrintRequest request;
    request.scope = u"All"_s;
    request.categoryIndex = 1;
    calls.printIt(request, nullptr);
    QCOMPARE(canceller.seen, QStringList());
    // Nothing was loaded from the current folder.
    QVERIFY(!loaded(m_temp.filePath(u"current/System/libqw.so"_s)));
}

void TestCompanionLibrary::theProgramsOwnIsBesideIt()
{
    QCOMPARE(companion::Library::besideTheProgram().path(),
             QCoreApplication::applicationDirPath() + u"/System/libqw.so"_s);
}

QTEST_MAIN(TestCompanionLibrary)
#include "tst_companionlibrary.moc"
