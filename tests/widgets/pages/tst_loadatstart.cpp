// The first load of the actual category, whose file is read on the side
// while the window is built: the window shows, reports and writes exactly
// what a start that reads the file in the load itself does, also when the
// file changes between the settings read and the load.
#include "organizer/pages/CategorySession.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/files/FileOps.h"
#include "platform/widgets/AdvTabSet.h"
#include "widgets/startup/ExpectedFiles.h"
#include "widgets/startup/StartupFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fiftyPages(const QString &name)
{
    CategoryRecord record;
    record.name = name;
    for (int p = 1; p <= 50; ++p) {
        CategoryPageRecord page;
        page.name = u"Page %1"_s.arg(p);
        page.titleText = u"%1, page %2"_s.arg(name).arg(p);
        page.design = static_cast<quint8>(p % 5 + 1);
        CategoryFieldRecord field;
        field.descriptionText = u"Notes"_s;
        field.isEmpty = false;
        field.rtf =
            "{\\rtf1\\ansi " + name.toLatin1() + " text of page " + QByteArray::number(p) + "\\par}\r\n";
        page.fields = {field};
        record.pages.append(page);
    }
    return categoryfile::write(record);
}

struct Window
{
    StartupFixture f;
    QString category = expected::categoryFileName(1);

    Window()
    {
        expected::writeStartedFolder(f);
        f.write(category, fiftyPages(u"Mine"_s));
    }

    // The settings read and the first stage: the file is read ahead now.
    TForm1 &create()
    {
        StartOptions options = f.startOptions();
        f.form = std::make_unique<TForm1>(options);
        f.form->start();
        return *f.form;
    }
    NotebookPages &pages() { return *f.form->notebookPages(); }

    void change(const QString &how) const
    {
        const QString path = f.path(category);
        if (how == u"replace"_s) {
            f.write(category + u".tmp"_s, fiftyPages(u"Theirs"_s));
            QVERIFY(FileSystem::real().rename(path + u".tmp"_s, path));
        } else if (how == u"grow"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write(fiftyPages(u"Tail"_s));
        } else if (how == u"touch"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QFileInfo(path).lastModified().addSecs(3),
                                     QFileDevice::FileModificationTime));
        } else if (how == u"delete"_s) {
            QVERIFY(QFile::remove(path));
        } else if (how == u"damage"_s) {
            f.write(category + u".tmp"_s, "<QuirewellCategory>\r\n"_ba);
            QVERIFY(FileSystem::real().rename(path + u".tmp"_s, path));
        }
    }

    // What the user sees and what is on disk after the load.
    QStringList state()
    {
        QStringList state{u"ended %1"_s.arg(f.form->ended())};
        state += f.reporter.texts();
        if (!f.form->ended()) {
            NotebookPages &notebook = pages();
            state << u"pages %1 tab %2"_s.arg(notebook.numberOfPages()).arg(notebook.selectedTabPosition());
            state += notebook.tabView().tabSet()->captions();
            state << QString::fromLatin1(
                QCryptographicHash::hash(categoryfile::write(notebook.categoryFromControls()),
                                         QCryptographicHash::Md5)
                    .toHex());
            state << u"stamp is the file's %1"_s.arg(notebook.categoryTimestamp() ==
                                                     files::fileStamp(FileSystem::real(), f.path(category)));
        }
        // Files and messages name their own program folder.
        const QMap<QString, QByteArray> files = f.snapshot();
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QByteArray bytes = QByteArray(it.value()).replace(f.folder.toUtf8(), "<folder>/");
            state << it.key() + u' ' +
                         QString::fromLatin1(
                             QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        }
        state.replaceInStrings(f.folder, u"<folder>/"_s);
        return state;
    }
};

} // namespace

class TestLoadAtStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFirstLoadIsTheLoadOfTheFileAsItIsThen_data();
    void theFirstLoadIsTheLoadOfTheFileAsItIsThen();
    void noReadAheadOnAFirstStart();
};

void TestLoadAtStart::theFirstLoadIsTheLoadOfTheFileAsItIsThen_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("unchanged") << QString();
    QTest::newRow("replaced by another instance") << u"replace"_s;
    QTest::newRow("grown") << u"grow"_s;
    QTest::newRow("touched") << u"touch"_s;
    QTest::newRow("deleted: created empty") << u"delete"_s;
    QTest::newRow("damaged: the emergency exit") << u"damage"_s;
}

void TestLoadAtStart::theFirstLoadIsTheLoadOfTheFileAsItIsThen()
{
    QFETCH(QString, change);

    // The same start twice: once as the program runs it, once with the read-ahead forgotten.
    Window ahead;
    ahead.create();
    QVERIFY(!ahead.f.form->ended());
    QVERIFY(ahead.pages().session().categoryReadAheadPending());
    QCOMPARE(ahead.pages().categoryPath(), ahead.f.path(ahead.category));
    Window plain;
    plain.create();
    plain.pages().dropCategoryReadAhead();

    for (Window *w : {&ahead, &plain}) {
        w->change(change);
        w->f.form->startup().tmrAnwendungsStartOnTimer();
    }
    QVERIFY(!ahead.pages().session().categoryReadAheadPending());
    const QStringList shown = ahead.state();
    QCOMPARE(shown, plain.state());
    if (change.isEmpty() || change == u"touch"_s)
        QCOMPARE(ahead.pages().tabView().tabSet()->tabCaption(49), u"Page 50"_s);

    if (!ahead.f.form->ended()) {
        for (Window *w : {&ahead, &plain})
            w->f.form->startup().tmrAnwendungStartOneSecondTimer();
        QCOMPARE(ahead.state(), plain.state());
    }
}

void TestLoadAtStart::noReadAheadOnAFirstStart()
{
    // Without settings the first start writes the files before the load.
    Window w;
    QVERIFY(QFile::remove(w.f.path(u"User.xml"_s)));
    w.create();
    QVERIFY(!w.pages().session().categoryReadAheadPending());
}

QTEST_MAIN(TestLoadAtStart)
#include "tst_loadatstart.moc"
