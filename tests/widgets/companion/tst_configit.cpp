// The configuration dialog on a real program folder: the page it opens on,
// the files its OK writes through the organizer's own writers, the action
// it hands back, and a cancel that writes nothing.
#include "companion/Companion.h"
#include "organizer/storage/CalendarFile.h"
#include "organizer/storage/PluginsFile.h"
#include "organizer/storage/ReminderFile.h"
#include "organizer/storage/UserFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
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
        TReminderConfig reminders;
        reminders.reminderConfigMainReminderPosition = QRect(100, 200, 3000, 4000);
        put(u"ReminderConfig.xml"_s, reminderfile::writeConfig(reminders));
        TCalendarConfig calendar;
        calendar.calendarPosition = QRect(10, 20, 1800, 2500);
        calendar.calendarFontSize = 4;
        put(u"Calendar.xml"_s, calendarfile::write(calendar));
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
        QTest::newRow("Reminder") << u"Reminder"_s;
        QTest::newRow("Calendar") << u"Calendar"_s;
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

    // The reminder and calendar pages change only their own values in their
    // own files; everything else the files hold (panel places) stays.
    void reminderAndCalendarPages_data()
    {
        QTest::addColumn<QStringList>("edits"); // "name=value": a combo's index or a spin's value
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("reminderWritten");
        QTest::addColumn<bool>("calendarWritten");
        QTest::newRow("untouched") << QStringList{} << QString() << false << false;
        QTest::newRow("same value again") << QStringList{u"cmbFirstDay=6"_s} << QString() << false << false;
        QTest::newRow("preview never")
            << QStringList{u"cmbPreviewShow=2"_s} << u"Reminder"_s << true << false;
        QTest::newRow("due within hours")
            << QStringList{u"spnBeforeDays=0"_s, u"spnBeforeHours=5"_s} << u"Reminder"_s << true << false;
        QTest::newRow("alarm font") << QStringList{u"spnFontAlarm=14"_s} << u"Reminder"_s << true << false;
        QTest::newRow("week from Monday")
            << QStringList{u"cmbFirstDay=0"_s} << u"Calendar"_s << false << true;
        QTest::newRow("calendar standard font")
            << QStringList{u"spnCalendarFont=5"_s} << u"Calendar"_s << false << true;
        QTest::newRow("both files") << QStringList{u"cmbFirstDay=0"_s, u"cmbPreviewEntry=3"_s} << u"LoadAll"_s
                                    << true << true;
    }
    void reminderAndCalendarPages()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, action);
        QFETCH(bool, reminderWritten);
        QFETCH(bool, calendarWritten);
        Folder folder;
        const QByteArray reminderBefore = folder.get(u"ReminderConfig.xml"_s);
        const QByteArray calendarBefore = folder.get(u"Calendar.xml"_s);
        const QString got = runDialog(
            folder, u"Reminder"_s,
            [&edits](QDialog *dialog) {
                for (const QString &edit : edits) {
                    const QString name = edit.section(u'=', 0, 0);
                    const int value = edit.section(u'=', 1).toInt();
                    if (auto *combo = dialog->findChild<QComboBox *>(name))
                        combo->setCurrentIndex(value);
                    else if (auto *spin = dialog->findChild<QSpinBox *>(name))
                        spin->setValue(value);
                    else
                        QFAIL(qPrintable(name));
                }
            },
            true);
        QCOMPARE(got, action);

        TReminderConfig reminders = reminderfile::readConfig(reminderBefore);
        TCalendarConfig calendar;
        calendarfile::read(calendarBefore, calendar);
        for (const QString &edit : edits) {
            const QString name = edit.section(u'=', 0, 0);
            const int value = edit.section(u'=', 1).toInt();
            if (name == u"cmbPreviewShow"_s)
                reminders.reminderConfigPreviewFieldShow = TPreviewFieldShow(value);
            else if (name == u"cmbPreviewEntry"_s)
                reminders.reminderConfigPreviewFieldShowEntry = TPreviewFieldShowEntry(value);
            else if (name == u"spnBeforeDays"_s)
                reminders.reminderConfigPreviewFieldBeforeDays = value;
            else if (name == u"spnBeforeHours"_s)
                reminders.reminderConfigPreviewFieldBeforeHours = value;
            else if (name == u"spnFontAlarm"_s)
                reminders.reminderConfigFontSizeAlarmDialog = value;
            else if (name == u"cmbFirstDay"_s)
                calendar.calendarStartOfWeek = TCalendarStartOfWeek(value);
            else if (name == u"spnCalendarFont"_s)
                calendar.calendarFontSize = std::uint8_t(value == 5 ? 0 : value - 5);
        }
        QCOMPARE(folder.get(u"ReminderConfig.xml"_s),
                 reminderWritten ? reminderfile::writeConfig(reminders) : reminderBefore);
        QCOMPARE(folder.get(u"Calendar.xml"_s),
                 calendarWritten ? calendarfile::write(calendar) : calendarBefore);
        QCOMPARE(
            reminderfile::readConfig(folder.get(u"ReminderConfig.xml"_s)).reminderConfigMainReminderPosition,
            QRect(100, 200, 3000, 4000));
    }

    // A settings file that cannot be read locks its page and is never
    // written over from the dialog.
    void unreadableFileLocksItsPage()
    {
        Folder folder;
        folder.put(u"Calendar.xml"_s, "<?xml damaged");
        const QString action = runDialog(
            folder, u"Calendar"_s,
            [](QDialog *dialog) {
                auto *day = dialog->findChild<QComboBox *>(u"cmbFirstDay"_s);
                QVERIFY(!day->isEnabled());
                day->setCurrentIndex(0);
            },
            true);
        QCOMPARE(action, QString());
        QCOMPARE(folder.get(u"Calendar.xml"_s), QByteArray("<?xml damaged"));
    }

    // A skin without its own preview still shows a thumbnail made of its
    // pictures; a folder without pictures shows none.
    void skinThumbnails()
    {
        Folder folder;
        QDir().mkpath(folder.root + u"Skins/Plain"_s);
        QDir().mkpath(folder.root + u"Skins/Empty"_s);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(folder.root + u"Skins/Plain/Background.bmp"_s, "BMP");
        folder.put(u"Skins/Empty/readme.txt"_s, "no pictures");
        folder.put(u"Skins/Empty/Broken.bmp"_s, "not a picture");
        QMap<QString, bool> icons;
        runDialog(
            folder, u"Skins"_s,
            [&icons](QDialog *dialog) {
                auto *list = dialog->findChild<QListWidget *>(u"lstSkins"_s);
                for (int i = 1; i < list->count(); ++i)
                    icons.insert(list->item(i)->text(), !list->item(i)->icon().isNull());
            },
            false);
        QCOMPARE(icons, (QMap<QString, bool>{{u"Empty"_s, false}, {u"Plain"_s, true}}));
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
