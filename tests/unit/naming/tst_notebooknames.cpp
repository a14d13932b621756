// Element names, name parsing and category file names of the notebook.
#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/ColumnStore.h"
#include "support/ScriptedReporter.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestNotebookNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void elementNames()
    {
        QCOMPARE(names::titleLineName(3), u"page3Title"_s);
        QCOMPARE(names::descriptionLineName(12, 64), u"page12de64"_s);
        QCOMPARE(names::textFieldName(1, 1), u"page1rich1"_s);
        QCOMPARE(names::backgroundImageName(50), u"page50BackgroundImage"_s);
        QCOMPARE(names::categoryButtonName(20), u"Site20"_s);
    }

    void parseNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("richText");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("kind");
        QTest::newRow("page12rich3") << u"page12rich3"_s << true << 12 << 3 << int(names::TextField);
        QTest::newRow("page1rich12") << u"page1rich12"_s << true << 1 << 12 << int(names::TextField);
        QTest::newRow("page3Title") << u"page3Title"_s << false << 3 << 1 << int(names::TitleLine);
        QTest::newRow("page50de64") << u"page50de64"_s << false << 50 << 64 << int(names::DescriptionLine);
        QTest::newRow("three-digit field") << u"page2rich123"_s << true << 2 << 123 << int(names::TextField);
        QTest::newRow("page9de1") << u"page9de1"_s << false << 9 << 1 << int(names::DescriptionLine);
        QTest::newRow("no page digit") << u"pageXrich1"_s << true << -1 << 1 << int(names::TextField);
        QTest::newRow("too short") << u"page"_s << false << -1 << -1 << int(names::DescriptionLine);
    }
    void parseNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, richText);
        QFETCH(int, page);
        QFETCH(int, field);
        QFETCH(int, kind);
        const names::ElementKind type = names::getTypeOfQuirewellElement(name, richText);
        QCOMPARE(int(type), kind);
        QCOMPARE(names::getPageNumberOfQuirewellElement(name), page);
        QString error;
        QCOMPARE(names::getNumberOfQuirewellElement(name, type == names::TitleLine, &error), field);
        QCOMPARE(error.isEmpty(), field != -1);
    }

    void numberErrors()
    {
        QString error;
        QCOMPARE(names::getNumberOfQuirewellElement(u"page1richX"_s, false, &error), -1);
        QCOMPARE(error, u"FATAL ERROR! getNumberOfQuirewellElement"_s);
        QCOMPARE(names::getNumberOfQuirewellElement(QString(), false, &error), -1);
        QCOMPARE(error, u"FATAL ERROR! getNumberOfQuirewellElement = -1"_s);
        QCOMPARE(names::getNumberOfQuirewellElement(u"7"_s, false), 7);
    }

    void partnerNames()
    {
        QCOMPARE(names::descriptionNameForTextField(u"page4rich10"_s), u"page4de10"_s);
        QCOMPARE(names::textFieldNameForDescriptionOrTitle(u"page4de10"_s), u"page4rich10"_s);
        QCOMPARE(names::textFieldNameForDescriptionOrTitle(u"page4Title"_s), u"page4rich1"_s);
        // Only the first occurrence changes.
        QCOMPARE(names::descriptionNameForTextField(u"page4richrich1"_s), u"page4derich1"_s);
    }

    void categoryFileNames_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("1") << 1 << u"01-01-Category.qww"_s;
        QTest::newRow("5") << 5 << u"01-05-Category.qww"_s;
        QTest::newRow("20") << 20 << u"01-20-Category.qww"_s;
        QTest::newRow("21") << 21 << u"02-01-Category.qww"_s;
        QTest::newRow("29") << 29 << u"02-09-Category.qww"_s;
        QTest::newRow("30") << 30 << u"02-10-Category.qww"_s;
        QTest::newRow("41") << 41 << u"03-01-Category.qww"_s;
        QTest::newRow("60") << 60 << u"03-20-Category.qww"_s;
        QTest::newRow("0") << 0 << u"Not Available"_s;
        QTest::newRow("61") << 61 << u"Not Available"_s;
        QTest::newRow("-1") << -1 << u"Not Available"_s;
    }
    void categoryFileNames()
    {
        QFETCH(int, index);
        QFETCH(QString, fileName);
        QString error;
        QCOMPARE(names::getCategoryFilenameFromIndex1to60(index, &error), fileName);
        QCOMPARE(error, fileName == u"Not Available" ? u"Exception in getCategoryFilenameFromIndex1to60!"_s
                                                     : QString());
    }

    void categoryAddressing()
    {
        QCOMPARE(names::categoryIndex(2, 12), 32);
        QCOMPARE(names::getCategoryFilename(2, 12), u"02-12-Category.qww"_s);
        QCOMPARE(names::getCategoryFileAndPath(u"/q/"_s, 3, 20), u"/q/03-20-Category.qww"_s);
        QCOMPARE(names::getCategoryFilename(4, 1), u"Not Available"_s);
        QCOMPARE(names::getCategoryAbove(21), u"01-20-Category.qww"_s);
        QCOMPARE(names::getCategoryBelow(20), u"02-01-Category.qww"_s);
        QCOMPARE(names::getCategoryAbove(1), u"Not Available"_s);
    }

    void notebookToTab()
    {
        QList<int> tabToPage;
        for (int t = 0; t < 50; ++t)
            tabToPage.append(t);
        QCOMPARE(names::notebookToTab(tabToPage, 7), 7);
        tabToPage.move(2, 5); // page 2 now shows under tab 5
        QCOMPARE(names::notebookToTab(tabToPage, 2), 5);
        tabToPage[9] = 2; // the last tab wins
        QCOMPARE(names::notebookToTab(tabToPage, 2), 9);
        QCOMPARE(names::notebookToTab(tabToPage, 99), 0);
    }

    void categoryNameAndColour()
    {
        ScriptedReporter reporter;
        StorageContext context(u"/nowhere"_s, reporter);
        ColumnStore columns(context);
        columns.column(2).category(4) = {u"Ideas"_s, CATEGORYORANGE};
        QString error;
        QCOMPARE(names::getCategoryName(columns, 2, 4, &error), u"Ideas"_s);
        QCOMPARE(names::getCategoryColorAsString(columns, 2, 4, &error), u"ORANGE"_s);
        QVERIFY(error.isEmpty());
        QCOMPARE(names::getCategoryName(columns, 4, 4, &error), QString());
        QVERIFY(error.startsWith(
            u"Error in getCategoryName! Quirewell Category Name not found! Please report us this bug: "_s));
        QCOMPARE(names::getCategoryColorAsString(columns, 0, 1, &error), u"NORMAL"_s);
        QVERIFY(
            error.startsWith(u"Error in getCategoryColorAsString! Quirewell Category Color not found!"_s));
    }
};

QTEST_GUILESS_MAIN(TestNotebookNames)
#include "tst_notebooknames.moc"
