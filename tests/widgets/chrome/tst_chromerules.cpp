// The rules of the window's menus, hints and help.
#include "organizer/window/ChromeRules.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestChromeRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zoomItemsByScreenWidth_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QList<int>>("disabled");
        QTest::newRow("1600 all") << 1600 << QList<int>{};
        QTest::newRow("1025 all") << 1025 << QList<int>{};
        QTest::newRow("1024 no 50 55") << 1024 << QList<int>{50, 55};
        QTest::newRow("961") << 961 << QList<int>{50, 55};
        QTest::newRow("960 no 60 65 70") << 960 << QList<int>{50, 55, 60, 65, 70};
        QTest::newRow("801") << 801 << QList<int>{50, 55, 60, 65, 70};
        QTest::newRow("800 no 75") << 800 << QList<int>{50, 55, 60, 65, 70, 75};
        QTest::newRow("641") << 641 << QList<int>{50, 55, 60, 65, 70, 75};
        QTest::newRow("640 only 85 and 100") << 640 << QList<int>{50, 55, 60, 65, 70, 75, 80, 90, 95};
    }
    void zoomItemsByScreenWidth()
    {
        QFETCH(int, screenWidth);
        QFETCH(QList<int>, disabled);
        for (int tag = 0; tag < chrome::kZoomItems; ++tag) {
            const int percent = chrome::zoomPercentOfTag(tag);
            QCOMPARE(chrome::zoomItemEnabled(percent, screenWidth), !disabled.contains(percent));
        }
        QCOMPARE(chrome::zoomPercentOfTag(0), 50);
        QCOMPARE(chrome::zoomPercentOfTag(10), 100);
    }

    void mainMenu_data()
    {
        QTest::addColumn<bool>("freeform");
        QTest::addColumn<bool>("searchText");
        QTest::addColumn<bool>("barShown");
        QTest::addColumn<bool>("commands");
        QTest::addColumn<bool>("findNext");
        QTest::addColumn<bool>("showMenu");
        QTest::addColumn<bool>("hideMenu");
        QTest::newRow("plain, bar hidden") << false << false << false << true << false << true << false;
        QTest::newRow("search text, bar shown") << false << true << true << true << true << false << true;
        QTest::newRow("freeform with search text") << true << true << true << false << false << false << true;
        QTest::newRow("freeform, bar hidden") << true << false << false << false << false << true << false;
    }
    void mainMenu()
    {
        QFETCH(bool, freeform);
        QFETCH(bool, searchText);
        QFETCH(bool, barShown);
        const chrome::MainMenuState state = chrome::mainMenuState(freeform, searchText, barShown);
        QTEST(state.commandsEnabled, "commands");
        QTEST(state.findNextEnabled, "findNext");
        QTEST(state.showMenuVisible, "showMenu");
        QTEST(state.hideMenuVisible, "hideMenu");
    }

    void trayMenu_data()
    {
        QTest::addColumn<bool>("away");
        QTest::addColumn<bool>("freeform");
        QTest::addColumn<bool>("maximized");
        // restore, stay on top, configure, skin, minimize visible; exit, configure, skin enabled
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("shown") << false << false << false
                               << QList<bool>{false, true, true, true, true, true, true, true};
        QTest::newRow("minimized") << true << false << false
                                   << QList<bool>{true, false, false, false, false, true, true, true};
        QTest::newRow("shown, field maximized")
            << false << false << true << QList<bool>{false, true, true, true, false, false, true, true};
        QTest::newRow("shown, freeform")
            << false << true << false << QList<bool>{false, true, true, true, false, false, false, false};
        QTest::newRow("minimized, freeform")
            << true << true << false << QList<bool>{true, false, false, false, false, false, false, false};
    }
    void trayMenu()
    {
        QFETCH(bool, away);
        QFETCH(bool, freeform);
        QFETCH(bool, maximized);
        QFETCH(QList<bool>, expected);
        const chrome::TrayMenuState s = chrome::trayMenuState(away, freeform, maximized);
        const QList<bool> actual{
            s.restoreVisible,  s.stayOnTopVisible, s.configurePluginsVisible, s.skinVisible,
            s.minimizeVisible, s.exitEnabled,      s.configurePluginsEnabled, s.skinEnabled};
        QCOMPARE(actual, expected);
    }

    void categoryHint_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("file");
        QTest::newRow("first") << 1 << 1 << u"1"_s << u"01-01-Category.qww"_s;
        QTest::newRow("tag 5 column 1") << 5 << 1 << u"5"_s << u"01-05-Category.qww"_s;
        QTest::newRow("tag 9 column 2") << 9 << 2 << u"29"_s << u"02-09-Category.qww"_s;
        QTest::newRow("last") << 20 << 3 << u"60"_s << u"03-20-Category.qww"_s;
    }
    void categoryHint()
    {
        QFETCH(int, tag);
        QFETCH(int, column);
        QFETCH(QString, number);
        QFETCH(QString, file);
        const QDateTime written(QDate(2026, 3, 4), QTime(13, 5));
        const QString hint = chrome::categoryButtonHint(tag, column, u"/opt/qw/"_s, written);
        const QLocale locale = QLocale::system();
        QCOMPARE(hint, u"Category No. "_s + number + u"\r\n(/opt/qw/"_s + file +
                           u")\r\n\r\nLast modified: \r\n"_s +
                           locale.toString(written.date(), QLocale::ShortFormat) + u" "_s +
                           locale.toString(written.time(), QLocale::ShortFormat));
        // Without a date (the file is missing) the hint ends after its label.
        QVERIFY(chrome::categoryButtonHint(tag, column, u"/opt/qw"_s, std::nullopt)
                    .endsWith(u"("_s + u"/opt/qw/"_s + file + u")\r\n\r\nLast modified: \r\n"_s));
    }

    void firstManual_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("opened");
        QTest::newRow("none: the online manual") << QStringList{} << QString();
        QTest::newRow("only Manual.pdf") << QStringList{u"Manual.pdf"_s} << u"Manual.pdf"_s;
        QTest::newRow("German before English")
            << QStringList{u"Quirewell-English.pdf"_s, u"Quirewell-Deutsch.pdf"_s}
            << u"Quirewell-Deutsch.pdf"_s;
        QTest::newRow("English before Anleitung")
            << QStringList{u"Anleitung.pdf"_s, u"Quirewell-English.pdf"_s} << u"Quirewell-English.pdf"_s;
        QTest::newRow("Anleitung before Manual")
            << QStringList{u"Manual.pdf"_s, u"Anleitung.pdf"_s} << u"Anleitung.pdf"_s;
    }
    void firstManual()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, opened);
        const auto found = chrome::firstManual(u"/opt/qw/"_s, [&present](const QString &path) {
            return present.contains(path.section(u'/', -1));
        });
        QCOMPARE(found.has_value(), !opened.isEmpty());
        if (found)
            QCOMPARE(*found, u"/opt/qw/"_s + opened);
    }
};

QTEST_GUILESS_MAIN(TestChromeRules)
#include "tst_chromerules.moc"
