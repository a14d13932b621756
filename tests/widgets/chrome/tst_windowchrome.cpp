// The window's chrome on a started window: applying the settings again
// changes nothing that is already so, stay-on-top from every place, the
// menus' items, the tool bars, zoom, the hot key, help and About.
#include "organizer/artwork/ApplicationIcon.h"
#include "organizer/window/BigToolBar.h"
#include "organizer/window/ChromeController.h"
#include "organizer/window/ToolBars.h"
#include "organizer/window/TrayController.h"
#include "organizer/window/WindowMenus.h"
#include "platform/widgets/PictureButton.h"
#include "widgets/startup/ExpectedFiles.h"
#include "widgets/startup/StartupFixture.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

struct HotKeyLog
{
    QStringList calls;
};

class RecordingHotKeys : public desktop::HotKeyBackend
{
public:
    explicit RecordingHotKeys(HotKeyLog &log) : m_log(log) {}
    bool grab(const desktop::HotKeyChord &chord, QString &) override
    {
        m_log.calls << u"grab %1+%2"_s.arg(chord.modifiers).arg(chord.keysym, 0, 16);
        return true;
    }
    void ungrab(const desktop::HotKeyChord &chord) override
    {
        m_log.calls << u"ungrab %1+%2"_s.arg(chord.modifiers).arg(chord.keysym, 0, 16);
    }

private:
    HotKeyLog &m_log;
};

void writeNotebook(StartupFixture &f, const QByteArray &from = {}, const QByteArray &to = {})
{
    QByteArray user = expected::defaultUserFile(f.folder);
    if (!from.isEmpty()) {
        QVERIFY2(user.contains(from), from.constData());
        user.replace(from, to);
    }
    f.write(u"User.xml"_s, user);
    f.write(u"Column1.xml"_s, expected::firstStartColumn1());
    f.write(u"Column2.xml"_s, expected::firstStartColumn(u"Column two"_s, u"GREEN"_s));
    f.write(u"Column3.xml"_s, expected::firstStartColumn(u"Column three"_s, u"YELLOW"_s));
    for (int index = 1; index <= 60; ++index)
        f.write(expected::categoryFileName(index), expected::emptyCategory());
}

// Counts the moves of a window.
class MoveCounter : public QObject
{
public:
    int moves = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            ++moves;
        return false;
    }
};

QStringList captions(const QMenu *menu)
{
    QStringList list;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            list << action->text();
    return list;
}

} // namespace

class TestWindowChrome : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The tray shows the program's picture, taken from the window's icon
    // where the program set one and drawn where it did not.
    void trayIconIsTheProgramsPicture_data()
    {
        QTest::addColumn<bool>("windowIconSet");
        QTest::newRow("window icon set") << true;
        QTest::newRow("no window icon") << false;
    }
    void trayIconIsTheProgramsPicture()
    {
        QFETCH(bool, windowIconSet);
        const QIcon before = QGuiApplication::windowIcon();
        QGuiApplication::setWindowIcon(windowIconSet ? applicationIcon() : QIcon());
        TrayController tray(true);
        QGuiApplication::setWindowIcon(before);
        auto *icon = tray.findChild<QSystemTrayIcon *>(u"QWTrayIcon"_s);
        QVERIFY(icon);
        const QIcon expected = applicationIcon();
        for (int size : {16, 22, 24, 32, 48, 128})
            QCOMPARE(icon->icon().pixmap(size).toImage(), expected.pixmap(size).toImage());
    }

    // Column switches and the settings dialog apply the settings again: no
    // second grab, no move, no change of the window's band.
    void applyingAgainChangesNothing()
    {
        // Outlives the window, whose hot key is given back when it goes.
        HotKeyLog log;
        StartupFixture f;
        f.hotKeyBackend = [&log] { return std::make_unique<RecordingHotKeys>(log); };
        writeNotebook(f);
        TForm1 &form = f.startUp();
        QCOMPARE(log.calls, QStringList{u"grab 0+ffc8"_s}); // F11, the default
        const QPoint position = form.pos();
        const WId id = form.winId();
        const Qt::WindowFlags flags = form.windowHandle()->flags();
        MoveCounter counter;
        form.installEventFilter(&counter);
        for (int i = 0; i < 3; ++i)
            form.startup().applyUserDataConfiguration();
        QCOMPARE(log.calls.size(), 1);
        QCOMPARE(form.pos(), position);
        QCOMPARE(counter.moves, 0);
        QCOMPARE(form.winId(), id);
        QCOMPARE(form.windowHandle()->flags(), flags);
        form.removeEventFilter(&counter);
    }

    // The hot key that the settings dialog changed replaces the old one at once.
    void changedHotKeyReplacesTheOld()
    {
        // Outlives the window, whose hot key is given back when it goes.
        HotKeyLog log;
        StartupFixture f;
        f.hotKeyBackend = [&log] { return std::make_unique<RecordingHotKeys>(log); };
        writeNotebook(f);
        TForm1 &form = f.startUp();
        form.context().user().userHotkey = 30;
        form.startup().applyUserDataConfiguration();
        QCOMPARE(log.calls, (QStringList{u"grab 0+ffc8"_s, u"ungrab 0+ffc8"_s, u"grab 4+ff56"_s}));
        form.context().user().userHotkey = 0;
        form.startup().applyUserDataConfiguration();
        QCOMPARE(log.calls.last(), u"ungrab 4+ff56"_s);
        QVERIFY(!form.context().hotKey().held());
    }

    void stayOnTopFromEveryPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("Ctrl+T") << u"ctrl+t"_s;
        QTest::newRow("Alt+T") << u"alt+t"_s;
        QTest::newRow("main menu") << u"mnuStayOnTop"_s;
        QTest::newRow("tool bar") << u"tbnStayOnTop"_s;
        QTest::newRow("right press on the logo") << u"logo"_s;
    }
    void stayOnTopFromEveryPlace()
    {
        QFETCH(QString, place);
        StartupFixture f;
        writeNotebook(f);
        TForm1 &form = f.startUp();
        ChromeController &chrome = form.chrome();
        auto act = [&] {
            if (place == u"ctrl+t"_s)
                QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
            else if (place == u"alt+t"_s)
                QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
            else if (place == u"mnuStayOnTop"_s)
                chrome.menus().mainMenu()->findChild<QAction *>(u"mnuStayOnTop"_s)->trigger();
            else if (place == u"tbnStayOnTop"_s)
                chrome.toolBars().bigToolBar()->button(BigToolBar::Button::StayOnTop)->click();
            else {
                const QRect logo = form.startup().layout().logo;
                QTest::mousePress(&form, Qt::RightButton, {}, logo.center());
            }
        };
        QVERIFY(!form.context().user().userWindowStayOnTop);
        form.context().users().userDataChanged = false;
        act();
        QVERIFY(form.context().user().userWindowStayOnTop);
        QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(form.context().shownTopmost());
        QVERIFY(form.context().userDataChanged());
        QVERIFY(chrome.menus().mainMenu()->findChild<QAction *>(u"mnuStayOnTop"_s)->isChecked());
        QVERIFY(chrome.toolBars().bigToolBar()->button(BigToolBar::Button::StayOnTop)->isChecked());
        act();
        QVERIFY(!form.context().user().userWindowStayOnTop);
        QVERIFY(!form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!chrome.menus().mainMenu()->findChild<QAction *>(u"mnuStayOnTop"_s)->isChecked());
    }

    void mainMenuItems()
    {
        StartupFixture f;
        writeNotebook(f);
        TForm1 &form = f.startUp();
        WindowMenus &menus = form.chrome().menus();
        QVERIFY(form.chrome().toolBars().shown());
        menus.pmnMainMenuOnPopup();
        // Find, Find Next and Print Preview wait for their commands.
        QCOMPARE(captions(menus.mainMenu()),
                 (QStringList{u"Stay On &Top"_s, u"&Help"_s, u"&About"_s, u"H&ide Menu"_s,
                              u"&Configuration.."_s, u"&Backup.."_s, u"Error &Log"_s, u"&Zoom"_s,
                              u"&Minimize"_s, u"Exit (N&o! Save)"_s, u"E&xit"_s}));
        // The error log from the menu, for desktops that keep Ctrl+Alt+L.
        QAction *errorLogItem = menus.mainMenu()->findChild<QAction *>(u"mnuErrorLog"_s);
        errorLogItem->trigger();
        auto *errorLog = form.findChild<QWidget *>(u"rtfErrorLog"_s);
        QVERIFY(errorLog);
        QVERIFY(errorLog->isVisible());
        errorLogItem->trigger();
        QVERIFY(!errorLog->isVisible());
        QAction *exitNoSave = menus.mainMenu()->findChild<QAction *>(u"mnuExitNoSave"_s);
        QVERIFY(!exitNoSave->isEnabled());
        f.notebook.changed = true;
        menus.pmnMainMenuOnPopup();
        QVERIFY(exitNoSave->isEnabled());

        int found = 0;
        menus.setCommand(WindowMenus::Command::Find, [&found] { ++found; });
        menus.setCommand(WindowMenus::Command::PrintPreview, [] {});
        form.chrome().toolBars().imgMenuZuClick();
        menus.pmnMainMenuOnPopup();
        QCOMPARE(captions(menus.mainMenu()).mid(3, 3),
                 (QStringList{u"&Find"_s, u"&Show Menu"_s, u"&Configuration.."_s}));
        QVERIFY(captions(menus.mainMenu()).contains(u"&Printpreview.."_s));
        menus.mainMenu()->findChild<QAction *>(u"mnuFind"_s)->trigger();
        QCOMPARE(found, 1);
    }

    void zoomItems()
    {
        StartupFixture f;
        writeNotebook(f);
        TForm1 &form = f.startUp();
        WindowMenus &menus = form.chrome().menus();
        const int zoom = form.context().user().userZoomWindowPercent;
        for (bool corner : {false, true}) {
            for (int tag = 0; tag < 11; ++tag)
                QCOMPARE(menus.zoomItem(corner, tag)->isChecked(), 50 + 5 * tag == zoom);
        }
        QCOMPARE(menus.zoomItem(false, 10)->text(), u"1&00%"_s);
        QCOMPARE(menus.zoomItem(true, 0)->text(), u"&50%"_s);

        // A zoom takes effect through a restart (85 % fits every screen).
        QVERIFY(menus.zoomItem(true, 7)->isEnabled());
        menus.zoomItem(true, 7)->trigger();
        QCOMPARE(int(form.context().user().userZoomWindowPercent), 85);
        QCOMPARE(f.control.started, QStringList{u"/opt/quirewell/qw"_s});
    }

    void altEnterSwitchesBetween100And90_data()
    {
        QTest::addColumn<QByteArray>("zoom");
        QTest::addColumn<int>("next");
        QTest::newRow("100 to 90") << QByteArray("100") << 90;
        QTest::newRow("90 to 100") << QByteArray("90") << 100;
        QTest::newRow("75 to 100") << QByteArray("75") << 100;
    }
    void altEnterSwitchesBetween100And90()
    {
        QFETCH(QByteArray, zoom);
        QFETCH(int, next);
        StartupFixture f;
        writeNotebook(f);
        TForm1 &form = f.startUp();
        form.context().user().userZoomWindowPercent = std::uint8_t(zoom.toInt());
        form.chrome().menus().makeZoomMenues();
        QTest::keyClick(&form, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(int(form.context().user().userZoomWindowPercent), next);
        QVERIFY(f.notebook.calls.contains(u"leaveFieldModes"_s));
        QCOMPARE(f.control.started.size(), 1);
    }

    void toolBarsByKeysAndPictures()
    {
        StartupFixture f;
        writeNotebook(f);
        f.create();
        // The small bar another part brings goes and comes with the big one.
        auto *small = new QWidget(f.form.get());
        small->setObjectName(u"tbrSmallToolBar"_s);
        auto *frameSearch = new QLineEdit(f.form.get());
        frameSearch->setObjectName(u"edtSearchBox"_s);
        TForm1 &form = f.startUp();
        ToolBars &bars = form.chrome().toolBars();
        QVERIFY(bars.shown());
        QCOMPARE(small->geometry(), form.startup().layout().smallToolBar);
        QVERIFY(!small->isHidden());
        QVERIFY(frameSearch->isHidden());
        QVERIFY(bars.showPicture()->isHidden());

        QTest::keyClick(&form, Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(!bars.shown());
        QVERIFY(small->isHidden());
        QVERIFY(!frameSearch->isHidden());
        QVERIFY(bars.hidePicture()->isHidden());
        QVERIFY(!bars.showPicture()->isHidden());

        QTest::mouseClick(bars.showPicture(), Qt::LeftButton);
        QVERIFY(bars.shown());
        QTest::keyClick(&form, Qt::Key_F2, Qt::AltModifier);
        QVERIFY(!bars.shown());
        // Saved as the bar is shown.
        form.context().saveUserData();
        QVERIFY(!form.context().user().userMenuBarVisible);
        QVERIFY(f.read(u"User.xml"_s).contains("<userMenuBarVisible>"));
    }

    void hotKeyAfterStartMinimized()
    {
        StartupFixture f;
        writeNotebook(f);
        f.arguments = {u"-m"_s};
        TForm1 &form = f.startUp();
        QVERIFY(form.context().state().startMinimized);
        form.chrome().WMHotkey();
        QVERIFY(form.isVisible());
        QVERIFY(!form.context().state().startMinimized);
        QVERIFY(f.notebook.calls.contains(u"focusFirstField"_s));
    }

    void helpOpensTheFirstManual_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("no manual: the online one")
            << QStringList{} << true << QStringList{u"https://quirewell.example/manual/"_s};
        QTest::newRow("Manual.pdf") << QStringList{u"Manual.pdf"_s} << true << QStringList{u"Manual.pdf"_s};
        QTest::newRow("the manual fails to open: the online one")
            << QStringList{u"Manual.pdf"_s} << false
            << QStringList{u"Manual.pdf"_s, u"https://quirewell.example/manual/"_s};
    }
    void helpOpensTheFirstManual()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, opens);
        QFETCH(QStringList, opened);
        StartupFixture f;
        writeNotebook(f);
        for (const QString &file : files)
            f.write(file, "%PDF-1.4\n");
        TForm1 &form = f.startUp();
        QStringList seen;
        form.chrome().openWithShell = [&](const QString &target) {
            seen << (target.startsWith(u"https:"_s) ? target : target.section(u'/', -1));
            return target.startsWith(u"https:"_s) || opens;
        };
        QTest::keyClick(&form, Qt::Key_F1);
        QCOMPARE(seen, opened);
        QVERIFY(form.chrome().toolBars().bigToolBar()->button(BigToolBar::Button::Help)->isEnabled());
    }

    void aboutFromLogoAndMenu()
    {
        StartupFixture f;
        writeNotebook(f);
        TForm1 &form = f.startUp();
        QTest::mouseClick(&form, Qt::LeftButton, {}, form.startup().layout().logo.center());
        form.chrome().menus().mainMenu()->findChild<QAction *>(u"mnuAbout"_s)->trigger();
        form.chrome().toolBars().bigToolBar()->button(BigToolBar::Button::About)->click();
        QCOMPARE(f.companion.abouts, 3);
    }
};

// Narrow windows drop the bar's button groups in their order, and showing or
// hiding the bars refits the notebook each time.
class TestToolBars : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupsDroppedInANarrowWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("backup");
        QTest::newRow("wide: all") << 1200 << true << true;
        QTest::newRow("narrow: first group") << 650 << false << true;
        QTest::newRow("narrower: both groups") << 560 << false << false;
        QTest::newRow("too narrow even so") << 420 << false << false;
    }
    void groupsDroppedInANarrowWindow()
    {
        QFETCH(int, width);
        QWidget window;
        window.resize(1400, 900);
        QList<bool> refits;
        ToolBars::Hooks hooks;
        hooks.refitNotebook = [&refits](bool shown) { refits << shown; };
        ToolBars bars(&window, hooks);
        // The small bar's buttons are actions: they go with the big bar's groups.
        auto *smallCopy = new QAction(u"copy"_s, &window);
        smallCopy->setObjectName(u"tbnCopy"_s);
        auto *smallPaste = new QAction(u"paste"_s, &window);
        smallPaste->setObjectName(u"tbnPaste"_s);
        WindowScaling::Layout layout;
        layout.bigToolBar = QRect(30, 30, width, 44);
        layout.smallToolBar = QRect(30, 74, width, 28);
        layout.menuTogglePanel = QRect(30 + width, 30, 12, 72);
        layout.menuToggleImage = QRect(0, 0, 12, 72);
        bars.apply(layout);
        window.show();
        bars.imgMenuAufClick();
        BigToolBar *big = bars.bigToolBar();
        QTEST(!big->button(BigToolBar::Button::Help)->isHidden(), "help");
        QTEST(!big->button(BigToolBar::Button::About)->isHidden(), "help");
        QTEST(!big->button(BigToolBar::Button::Backup)->isHidden(), "backup");
        QTEST(!big->button(BigToolBar::Button::PrintPreview)->isHidden(), "backup");
        QTEST(smallCopy->isVisible(), "help");
        QTEST(smallPaste->isVisible(), "backup");
        // The find panel always stays inside the bar.
        QVERIFY(big->findPanel()->geometry().right() < big->width() || width < big->neededWidth());
        QVERIFY(big->findChild<QLineEdit *>(u"edtSearchBoxInBar"_s));
        QVERIFY(big->findPanel()->findChild<QToolButton *>(u"tbnFind"_s));
        bars.imgMenuZuClick();
        bars.toggle();
        QCOMPARE(refits, (QList<bool>{true, false, true}));
        // As the setting says: nothing when already so.
        bars.showToolBars(true);
        QCOMPARE(refits.size(), 3);
    }

    void buttonsOfLaterPartsWaitForTheirCommand()
    {
        BigToolBar bar;
        for (auto which : {BigToolBar::Button::Find, BigToolBar::Button::PrintPreview,
                           BigToolBar::Button::FieldMaximize, BigToolBar::Button::Freeform})
            QVERIFY(!bar.button(which)->isEnabled());
        int runs = 0;
        bar.setCommand(BigToolBar::Button::FieldMaximize, [&runs] { ++runs; });
        QVERIFY(bar.button(BigToolBar::Button::FieldMaximize)->isEnabled());
        bar.button(BigToolBar::Button::FieldMaximize)->click();
        QCOMPARE(runs, 1);
        bar.setCommand(BigToolBar::Button::FieldMaximize, {});
        QVERIFY(!bar.button(BigToolBar::Button::FieldMaximize)->isEnabled());
    }

    // The bar takes the style's built-in pictures without asking an icon
    // theme when the desktop names none: they must be the very pictures the
    // style gives when asked the ordinary way, at every size, scale and state
    // a button draws them in, and the desktop settings stay as they were.
    void standardPicturesAreTheStylesOwn_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("picture");
        using B = BigToolBar::Button;
        QTest::newRow("save") << int(B::Save) << int(QStyle::SP_DialogSaveButton);
        QTest::newRow("print preview") << int(B::PrintPreview) << int(QStyle::SP_FileDialogContentsView);
        QTest::newRow("backup") << int(B::Backup) << int(QStyle::SP_DriveHDIcon);
        QTest::newRow("configuration") << int(B::Config) << int(QStyle::SP_FileDialogDetailedView);
        QTest::newRow("skins") << int(B::Skins) << int(QStyle::SP_DesktopIcon);
        QTest::newRow("help") << int(B::Help) << int(QStyle::SP_DialogHelpButton);
        QTest::newRow("about, drawn by the style itself")
            << int(B::About) << int(QStyle::SP_MessageBoxInformation);
    }
    void standardPicturesAreTheStylesOwn()
    {
        QFETCH(int, button);
        QFETCH(int, picture);
        const QString theme = QIcon::themeName();
        const QString fallback = QIcon::fallbackThemeName();
        // As the platform has it, and as on a desktop naming no icon theme,
        // where only the fallback theme is there to ask.
        for (bool onlyFallbackTheme : {false, true}) {
            if (onlyFallbackTheme) {
                QIcon::setFallbackThemeName(u"hicolor"_s);
                QIcon::setThemeName(u"hicolor"_s);
            }
            BigToolBar bar;
            QVERIFY(QGuiApplication::desktopSettingsAware());
            const QIcon shown = bar.button(BigToolBar::Button(button))->icon();
            const QIcon expected = bar.style()->standardIcon(QStyle::StandardPixmap(picture));
            QIcon::setThemeName(theme);
            QIcon::setFallbackThemeName(fallback);
            QVERIFY(!shown.isNull());
            // Asked in an order that reads a large file before the small ones.
            const QList<QSize> sizes{QSize(24, 24), QSize(16, 16),   QSize(48, 48), QSize(20, 20),
                                     QSize(32, 32), QSize(128, 128), QSize(64, 64), QSize(200, 200)};
            for (qreal scale : {1.0, 2.0})
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                    for (QSize size : sizes) {
                        const QString where =
                            u"%1 px at %2x, mode %3, fallback theme only: %4"_s.arg(size.width())
                                .arg(scale)
                                .arg(int(mode))
                                .arg(onlyFallbackTheme);
                        QVERIFY2(shown.pixmap(size, scale, mode).toImage() ==
                                     expected.pixmap(size, scale, mode).toImage(),
                                 qPrintable(where));
                        QVERIFY2(shown.actualSize(size, mode) == expected.actualSize(size, mode),
                                 qPrintable(where));
                        // Painted as a button paints it.
                        QImage got(size * scale, QImage::Format_ARGB32_Premultiplied);
                        got.setDevicePixelRatio(scale);
                        got.fill(Qt::transparent);
                        QImage want = got;
                        QPainter onGot(&got);
                        shown.paint(&onGot, QRect(QPoint(), size), Qt::AlignCenter, mode);
                        onGot.end();
                        QPainter onWant(&want);
                        expected.paint(&onWant, QRect(QPoint(), size), Qt::AlignCenter, mode);
                        onWant.end();
                        QVERIFY2(got == want, qPrintable(u"painted, "_s + where));
                    }
            QCOMPARE(shown.availableSizes(), expected.availableSizes());
        }
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestWindowChrome chrome;
        status |= QTest::qExec(&chrome, argc, argv);
    }
    {
        TestToolBars bars;
        status |= QTest::qExec(&bars, argc, argv);
    }
    return status;
}

#include "tst_windowchrome.moc"
