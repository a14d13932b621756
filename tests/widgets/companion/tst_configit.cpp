// The configuration dialog on a real program folder: the page it opens on,
// the files its OK writes through the organizer's own writers, the action
// it hands back, and a cancel that writes nothing.
#include "companion/Companion.h"
#include "organizer/storage/PluginsFile.h"
#include "organizer/storage/UserFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Folder
{
    QTemporaryDir dir;
    QString root = dir.path() + u'/';
    Folder()
    {
        TUser user;
        user.userSkinFolder = QString();
        put(u"User.xml"_s, userfile::write(user));
        TPluginList list;
        list.slot(1) = {u"Mail"_s, u"a@b.c"_s, {}};
        put(u"Plugins.xml"_s, pluginsfile::write(list));
    }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(root + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QByteArray get(const QString &name) const
    {
        QFile file(root + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Runs ConfigIt while `work` acts on the open dialog, then OK or Cancel.
QString runDialog(const Folder &folder, const QString &page, const std::function<void(QDialog *)> &work,
                  bool ok, QString *shownPage = nullptr)
{
    bool done = false;
    std::function<void()> poll;
    poll = [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, poll);
            return;
        }
        auto *pages = dialog->findChild<QTabWidget *>();
        if (shownPage)
            *shownPage = pages->tabText(pages->currentIndex());
        work(dialog);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        done = true;
    };
    QTimer::singleShot(0, poll);
    QString action = u"unset"_s;
    companion::ConfigIt(u"1.9.2"_s, folder.root, page, action, nullptr);
    if (!done)
        qFatal("the dialog never opened");
    return action;
}

void check(QDialog *dialog, const QString &name, bool on)
{
    auto *box = dialog->findChild<QCheckBox *>(name);
    QVERIFY(box);
    box->setChecked(on);
}

} // namespace

class TestConfigIt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnItsPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("Info") << u"Info"_s;
        QTest::newRow("Skins") << u"Skins"_s;
        QTest::newRow("Plugins") << u"Plugins"_s;
    }
    void opensOnItsPage()
    {
        QFETCH(QString, page);
        Folder folder;
        QString shown;
        runDialog(
            folder, page, [](QDialog *) {}, false, &shown);
        QCOMPARE(shown, page);
    }

    void actionNamesWhatChanged_data()
    {
        QTest::addColumn<QStringList>("switches"); // check boxes turned on
        QTest::addColumn<QString>("action");
        QTest::newRow("nothing") << QStringList{} << QString();
        QTest::newRow("stay on top") << QStringList{u"chkStayOnTop"_s} << u"Configs"_s;
        QTest::newRow("hide unnamed buttons") << QStringList{u"chkAutoHide"_s} << u"Layout"_s;
        QTest::newRow("both kinds") << QStringList{u"chkStayOnTop"_s, u"chkAutoHide"_s} << u"LoadAll"_s;
        QTest::newRow("tray wins") << QStringList{u"chkStayOnTop"_s, u"chkShowInTray"_s} << u"Restart"_s;
    }
    void actionNamesWhatChanged()
    {
        QFETCH(QStringList, switches);
        QFETCH(QString, action);
        Folder folder;
        const QByteArray before = folder.get(u"User.xml"_s);
        const QString got = runDialog(
            folder, u"Info"_s,
            [&switches](QDialog *dialog) {
                for (const QString &name : switches)
                    check(dialog, name, true);
            },
            true);
        QCOMPARE(got, action);
        TUser expected;
        expected.userSkinFolder = QString();
        expected.userWindowStayOnTop = switches.contains(u"chkStayOnTop"_s);
        expected.userCategoriesAutoHide = switches.contains(u"chkAutoHide"_s);
        expected.userShowInstance = switches.contains(u"chkShowInTray"_s) ? TRAYSYMBOL : TASKBAR;
        QCOMPARE(folder.get(u"User.xml"_s), switches.isEmpty() ? before : userfile::write(expected));
    }

    void pluginSlotsAreSavedByteExact()
    {
        Folder folder;
        const QString action = runDialog(
            folder, u"Plugins"_s,
            [](QDialog *dialog) {
                dialog->findChild<QLineEdit *>(u"edtPlugin2_1"_s)->setText(u"Editor"_s);
                dialog->findChild<QLineEdit *>(u"edtPlugin2_2"_s)->setText(u"/usr/bin/editor"_s);
                dialog->findChild<QLineEdit *>(u"edtPlugin2_3"_s)->setText(u"--new \"a<b\""_s);
            },
            true);
        QCOMPARE(action, QString());
        TPluginList expected;
        expected.slot(1) = {u"Mail"_s, u"a@b.c"_s, {}};
        // What the file cannot hold in a value becomes harmless.
        expected.slot(2) = {u"Editor"_s, u"/usr/bin/editor"_s, u"--new 'a b'"_s};
        QCOMPARE(folder.get(u"Plugins.xml"_s), pluginsfile::write(expected));
    }

    void cancelWritesNothing()
    {
        Folder folder;
        const QByteArray user = folder.get(u"User.xml"_s);
        const QByteArray plugins = folder.get(u"Plugins.xml"_s);
        const QString action = runDialog(
            folder, u"Info"_s,
            [](QDialog *dialog) {
                check(dialog, u"chkStayOnTop"_s, true);
                dialog->findChild<QLineEdit *>(u"edtPlugin1_1"_s)->setText(u"Other"_s);
            },
            false);
        QCOMPARE(action, QString());
        QCOMPARE(folder.get(u"User.xml"_s), user);
        QCOMPARE(folder.get(u"Plugins.xml"_s), plugins);
    }
};

QTEST_MAIN(TestConfigIt)
#include "tst_configit.moc"
