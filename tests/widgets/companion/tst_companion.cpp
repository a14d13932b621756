// The companion library as the organizer sees it: the compatibility test,
// the welcome and about screens opening modally (closed by a scheduled
// accept, so nothing blocks), and the calls exported from System/libqw.so.

#include "companion/Companion.h"
#include "organizer/diagnostics/ContactSettings.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SeenDialog
{
    bool found = false;
    QString objectName;
    QString title;
    bool modal = false;
    bool staysOnTop = false;
    QWidget *parent = nullptr;
    QStringList labels;
    QStringList buttons;
    bool closedByButton = true;
};

// Waits for the active modal dialog, records what it shows and closes it with
// its own button, so the button is known to end the dialog. Lives on the
// test's stack, so its timers never outlive the records.
class DialogCloser
{
public:
    explicit DialogCloser(SeenDialog &seen)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, &seen] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_poll.stop();
            seen.found = true;
            seen.objectName = dialog->objectName();
            seen.title = dialog->windowTitle();
            seen.modal = dialog->isModal();
            seen.staysOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.parent = dialog->parentWidget();
            const auto labels = dialog->findChildren<QLabel *>();
            for (const QLabel *label : labels)
                seen.labels.append(label->text());
            QAbstractButton *closer = nullptr;
            const auto buttons = dialog->findChildren<QAbstractButton *>();
            for (QAbstractButton *button : buttons) {
                seen.buttons.append(button->text());
                closer = button;
            }
            if (closer)
                closer->click();
            // A safety net: the test must end even if the button did nothing.
            QTimer::singleShot(200, dialog, [dialog, &seen] {
                if (dialog->isVisible()) {
                    seen.closedByButton = false;
                    dialog->reject();
                }
            });
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

bool anyContains(const QStringList &texts, const QString &part)
{
    for (const QString &text : texts)
        if (text.contains(part))
            return true;
    return false;
}

} // namespace

class TestCompanion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testCongruency_data();
    void testCongruency();
    void welcomeIsModalAndCloses();
    void welcomeWordsMatchTheWindow_data();
    void welcomeWordsMatchTheWindow();
    void aboutShowsVersionAndContact_data();
    void aboutShowsVersionAndContact();
    void libraryExportsTheInterface_data();
    void libraryExportsTheInterface();
};

void TestCompanion::testCongruency_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("compatible");
    QTest::newRow("this build") << u"1.9.2"_s << u"ENGLISCH"_s << true;
    QTest::newRow("English form of the name") << u"1.9.2"_s << u"ENGLISH"_s << false;
    QTest::newRow("lower case") << u"1.9.2"_s << u"englisch"_s << false;
    QTest::newRow("other language") << u"1.9.2"_s << u"DEUTSCH"_s << false;
    QTest::newRow("older version") << u"1.9.1"_s << u"ENGLISCH"_s << false;
    QTest::newRow("version with suffix") << u"1.9.2 "_s << u"ENGLISCH"_s << false;
    QTest::newRow("empty") << QString() << QString() << false;
}

void TestCompanion::testCongruency()
{
    QFETCH(QString, version);
    QFETCH(QString, language);
    QFETCH(bool, compatible);
    QCOMPARE(companion::TestCongruency(version, language), compatible);
}

void TestCompanion::welcomeIsModalAndCloses()
{
    SeenDialog seen;
    DialogCloser closer(seen);
    companion::ShowWelcome();
    QVERIFY(seen.found);
    QCOMPARE(seen.objectName, u"welcomeDialog"_s);
    QVERIFY(seen.modal);
    QVERIFY(seen.title.contains(u"Welcome"_s));
    for (const QString &topic : {u"Columns"_s, u"Categories"_s, u"Pages"_s, u"Fields"_s})
        QVERIFY2(anyContains(seen.labels, topic), qPrintable(topic));
    QCOMPARE(seen.buttons.size(), 1);
    QVERIFY(seen.closedByButton);
    QVERIFY(!QApplication::activeModalWidget());
}

// The window has its page tabs at the bottom, the arrow to the previous column
// above the category buttons and the one to the next column below them, and
// no category menu yet.
void TestCompanion::welcomeWordsMatchTheWindow_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("said");
    QTest::newRow("tabs below the notebook") << u"tabs below the notebook"_s << true;
    QTest::newRow("no tabs above it") << u"tabs above"_s << false;
    QTest::newRow("previous column above")
        << u"arrow above the category buttons leads to the previous column"_s << true;
    QTest::newRow("next column below") << u"the arrow below them to the next one"_s << true;
    QTest::newRow("not both above") << u"arrows above the category buttons lead"_s << false;
    QTest::newRow("category menu on a right click") << u"A right click on one renames"_s << true;
    QTest::newRow("reminder list on F8") << u"F8 opens the list of your appointments"_s << true;
    QTest::newRow("calendar on F7") << u"F7 the calendar"_s << true;
}

void TestCompanion::welcomeWordsMatchTheWindow()
{
    QFETCH(QString, words);
    QFETCH(bool, said);
    SeenDialog seen;
    DialogCloser closer(seen);
    companion::ShowWelcome();
    QVERIFY(seen.found);
    QCOMPARE(anyContains(seen.labels, words), said);
}

void TestCompanion::aboutShowsVersionAndContact_data()
{
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("withOwner");
    QTest::newRow("on top, over the main window") << true << true;
    QTest::newRow("normal, over the main window") << false << true;
    QTest::newRow("normal, without owner") << false << false;
}

void TestCompanion::aboutShowsVersionAndContact()
{
    QFETCH(bool, onTop);
    QFETCH(bool, withOwner);
    QWidget window;
    window.resize(800, 600);
    window.show();

    SeenDialog seen;
    DialogCloser closer(seen);
    companion::ShowAbout(u"1.9.2"_s, onTop, withOwner ? &window : nullptr);
    QVERIFY(seen.found);
    QCOMPARE(seen.objectName, u"aboutDialog"_s);
    QVERIFY(seen.modal);
    QCOMPARE(seen.staysOnTop, onTop);
    QCOMPARE(seen.parent, withOwner ? &window : nullptr);
    QVERIFY(seen.labels.contains(u"Quirewell"_s));
    QVERIFY(seen.labels.contains(u"Version 1.9.2"_s));
    QVERIFY(anyContains(seen.labels, contact::supportAddress()));
    QVERIFY(anyContains(seen.labels, contact::webPage()));
    QCOMPARE(seen.buttons, QStringList{u"Close"_s});
    QVERIFY(seen.closedByButton);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCompanion::libraryExportsTheInterface_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::newRow("TestCongruency") << "_ZN9companion14TestCongruencyERK7QStringS2_"_ba;
    QTest::newRow("ShowWelcome") << "_ZN9companion11ShowWelcomeEv"_ba;
    QTest::newRow("ShowAbout") << "_ZN9companion9ShowAboutERK7QStringbP7QWidget"_ba;
    // The organizer's one way in.
    QTest::newRow("table") << "qwCompanionTable"_ba;
}

void TestCompanion::libraryExportsTheInterface()
{
    QFETCH(QByteArray, symbol);
    const QByteArray path = QByteArray(QW_PROGRAM_DIR) + "/System/libqw.so";
    void *library = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        library = dlopen(path.constData(), RTLD_NOW);
    QVERIFY2(library, dlerror());
    QVERIFY2(dlsym(library, symbol.constData()), symbol.constData());
    // The dialog classes stay inside the library.
    QVERIFY(!dlsym(library, "_ZN9companion13WelcomeDialogC1EP7QWidget"));
    dlclose(library);
}

QTEST_MAIN(TestCompanion)
#include "tst_companion.moc"
