// The to-do file's reader and writer: round trip, the stored values that are
// corrected when read, and files that are damaged.
#include "todo/core/ToDoListFile.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

ToDoList sampleList()
{
    ToDoList list;
    list.left = 812;
    list.top = 140;
    list.width = 420;
    list.height = 260;
    list.headerTextBold = true;
    list.drawGridLines = false;
    list.skinName = u"Lime"_s;
    list.skinPath = u"/opt/Quirewell/Skins/"_s;
    list.resize(4, 3);
    list.cells[0] = QStringList{u"Prio"_s, u"Task"_s, u"Time"_s};
    list.cells[1] = QStringList{u"High"_s, u"Call <Bob> & \"Ann\""_s, u"10min"_s};
    list.cells[2] = QStringList{u" "_s, u"Ümlaut ß € 日本"_s, u""_s};
    list.cells[3] = QStringList{u"  lead"_s, u"trail  "_s, u"a]]>b"_s};
    list.columnWidths = {50, 250, 60};
    list.alignments = {ALIGNCENTER, ALIGNLEFT, ALIGNRIGHT};
    return list;
}

// A file as another tool might have written it, with its values replaced.
QByteArray fileWith(const QString &left, const QString &top, const QString &width, const QString &height,
                    const QString &rowCount = u"1"_s, const QString &columnCount = u"2"_s,
                    const QString &rows = u"<Column><Text>a</Text><Text>b</Text></Column>"_s,
                    const QString &columnWidth = u"80"_s)
{
    const QString xml =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ToDoList>"
        "<WindowPosition><Left>%1</Left><Top>%2</Top><Width>%3</Width><Height>%4</Height></WindowPosition>"
        "<ColumnInfo><RowCount>%5</RowCount><ColumnCount>%6</ColumnCount>"
        "<HeaderTextBold>TRUE</HeaderTextBold><DrawGridLines>FALSE</DrawGridLines></ColumnInfo>"
        "<Skin><SkinName>No Skin</SkinName><SkinPath> </SkinPath></Skin>"
        "<ColumnHeader>"
        "<Column><ColumnCaption>One</ColumnCaption><ColumnWidth>%8</ColumnWidth><ColumnAlignment>CENTER</"
        "ColumnAlignment></Column>"
        "<Column><ColumnCaption>Two</ColumnCaption><ColumnWidth>90</ColumnWidth><ColumnAlignment>bogus</"
        "ColumnAlignment></Column>"
        "</ColumnHeader><ToDoContent>%7</ToDoContent></ToDoList>"_s.arg(left, top, width, height, rowCount,
                                                                        columnCount, rows, columnWidth);
    return xml.toUtf8();
}

const QRect kDesktop(0, 0, 1600, 1000);
const QSize kScreen(1600, 1000);

} // namespace

class TestToDoFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsEverything()
    {
        const ToDoList list = sampleList();
        const QByteArray bytes = todofile::write(list);
        const ToDoReadResult back = todofile::read(bytes);
        QCOMPARE(back.state, ToDoLoadState::Okay);
        QCOMPARE(back.list.left, list.left);
        QCOMPARE(back.list.top, list.top);
        QCOMPARE(back.list.width, list.width);
        QCOMPARE(back.list.height, list.height);
        QCOMPARE(back.list.headerTextBold, true);
        QCOMPARE(back.list.drawGridLines, false);
        QCOMPARE(back.list.skinName, list.skinName);
        QCOMPARE(back.list.skinPath, list.skinPath);
        QCOMPARE(back.list.columnWidths, list.columnWidths);
        QCOMPARE(back.list.alignments, list.alignments);
        // The empty cell comes back as a blank: it counts as taken but shows nothing.
        ToDoList expected = list;
        expected.cells[2][2] = u" "_s;
        QCOMPARE(back.list.cells, expected.cells);
        // Writing what was read gives the same bytes.
        QCOMPARE(todofile::write(back.list), todofile::write(expected));
    }

    void writerLayout()
    {
        const QByteArray bytes = todofile::write(sampleList());
        QVERIFY(bytes.startsWith(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ToDoList>\r\n  <WindowPosition>\r\n"
            "    <Left>812</Left>\r\n"));
        QVERIFY(bytes.contains(
            "    <RowCount>3</RowCount>\r\n    <ColumnCount>3</ColumnCount>\r\n"
            "    <HeaderTextBold>TRUE</HeaderTextBold>\r\n    <DrawGridLines>FALSE</DrawGridLines>\r\n"));
        QVERIFY(bytes.contains("Call &lt;Bob&gt; &amp; "));
        QVERIFY(bytes.contains("<ColumnAlignment>RIGHT</ColumnAlignment>"));
        QVERIFY(!bytes.contains("\n\n") && !bytes.contains("\r\r"));
        // Element order of the file.
        const QList<QByteArray> order{"<WindowPosition>", "<ColumnInfo>", "<Skin>", "<ColumnHeader>",
                                      "<ToDoContent>"};
        qsizetype at = 0;
        for (const QByteArray &tag : order) {
            const qsizetype next = bytes.indexOf(tag);
            QVERIFY2(next > at, tag.constData());
            at = next;
        }
    }

    void headerOnlyTableWritesEmptyContent()
    {
        ToDoList list = sampleList();
        list.cells.resize(1);
        const QByteArray bytes = todofile::write(list);
        QVERIFY(bytes.contains("<RowCount>0</RowCount>"));
        QVERIFY(bytes.contains("<ToDoContent/>") || bytes.contains("<ToDoContent></ToDoContent>"));
        const ToDoReadResult back = todofile::read(bytes);
        QCOMPARE(back.state, ToDoLoadState::Okay);
        QCOMPARE(back.list.rowCount(), 1);
    }

    void placement_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("kept") << u"100"_s << u"200"_s << u"400"_s << u"300"_s << QRect(100, 200, 400, 300);
        QTest::newRow("far left centres horizontally")
            << u"-5000"_s << u"200"_s << u"400"_s << u"300"_s << QRect(600, 200, 400, 300);
        QTest::newRow("partly off the left edge is kept")
            << u"-399"_s << u"200"_s << u"400"_s << u"300"_s << QRect(-399, 200, 400, 300);
        QTest::newRow("within 10 of the right edge centres")
            << u"1590"_s << u"200"_s << u"400"_s << u"300"_s << QRect(600, 200, 400, 300);
        QTest::newRow("within 10 of the bottom centres vertically")
            << u"100"_s << u"991"_s << u"400"_s << u"300"_s << QRect(100, 350, 400, 300);
        QTest::newRow("width 0 gives 370")
            << u"100"_s << u"200"_s << u"0"_s << u"300"_s << QRect(100, 200, 370, 300);
        QTest::newRow("width 29 gives 370")
            << u"100"_s << u"200"_s << u"29"_s << u"300"_s << QRect(100, 200, 370, 300);
        QTest::newRow("width 30 kept")
            << u"100"_s << u"200"_s << u"30"_s << u"300"_s << QRect(100, 200, 30, 300);
        QTest::newRow("height 49 gives 211")
            << u"100"_s << u"200"_s << u"400"_s << u"49"_s << QRect(100, 200, 400, 211);
        QTest::newRow("height 50 kept")
            << u"100"_s << u"200"_s << u"400"_s << u"50"_s << QRect(100, 200, 400, 50);
        QTest::newRow("unreadable numbers")
            << u"x"_s << u""_s << u"wide"_s << u"1e3"_s << QRect(-1, -1, 370, 211);
    }

    void placement()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QRect, expected);
        ToDoReadResult result = todofile::read(fileWith(left, top, width, height));
        QCOMPARE(result.state, ToDoLoadState::Okay);
        todofile::placeWindow(result.list, kDesktop, kScreen, 30);
        QCOMPARE(QRect(result.list.left, result.list.top, result.list.width, result.list.height), expected);
    }

    void cellsAndColumns()
    {
        // An empty Text is a blank cell; extra Text values are dropped; a row
        // with fewer values leaves the rest empty.
        const QString rows = u"<Column><Text/><Text>b</Text><Text>dropped</Text></Column>"
                             "<Column><Text>only</Text></Column>"_s;
        const ToDoReadResult r =
            todofile::read(fileWith(u"1"_s, u"1"_s, u"400"_s, u"300"_s, u"2"_s, u"2"_s, rows, u"1"_s));
        QCOMPARE(r.state, ToDoLoadState::Okay);
        QCOMPARE(r.list.rowCount(), 3);
        QCOMPARE(r.list.cells.at(0), (QStringList{u"One"_s, u"Two"_s}));
        QCOMPARE(r.list.cells.at(1), (QStringList{u" "_s, u"b"_s}));
        QCOMPARE(r.list.cells.at(2), (QStringList{u"only"_s, QString()}));
        QCOMPARE(r.list.columnWidths, (QList<int>{2, 90})); // a width of 1 loads as 2
        QCOMPARE(r.list.alignments, (QList<TCellAlignment>{ALIGNCENTER, ALIGNLEFT}));
        QCOMPARE(r.list.headerTextBold, true);
        QCOMPARE(r.list.drawGridLines, false);
        QCOMPARE(r.list.skinName, u"No Skin"_s);
        QVERIFY(r.list.skinPath.isEmpty());
    }

    void counts_data()
    {
        // The file below holds one data row of two cells under two headers.
        QTest::addColumn<QString>("rowCount");
        QTest::addColumn<QString>("columnCount");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<int>("gridColumns");
        QTest::addColumn<bool>("damaged");
        const QString one = u"<Column><Text>a</Text><Text>b</Text></Column>"_s;
        QTest::newRow("as stored") << u"1"_s << u"2"_s << one << 2 << 2 << false;
        QTest::newRow("more rows stored than held") << u"4"_s << u"2"_s << one << 2 << 2 << true;
        QTest::newRow("fewer rows stored than held") << u"0"_s << u"2"_s << one << 2 << 2 << true;
        QTest::newRow("unreadable row count") << u"abc"_s << u"2"_s << one << 2 << 2 << true;
        QTest::newRow("column count 0") << u"1"_s << u"0"_s << one << 2 << 2 << true;
        QTest::newRow("unreadable counts") << u"many"_s << u""_s << one << 2 << 2 << true;
        QTest::newRow("negative counts") << u"-7"_s << u"-2"_s << one << 2 << 2 << true;
        QTest::newRow("header entries beyond the column count") << u"1"_s << u"1"_s << one << 2 << 2 << true;
        QTest::newRow("more columns stored than headed") << u"1"_s << u"3"_s << one << 2 << 2 << true;
        QTest::newRow("absurd counts") << u"2000000000"_s << u"2000000000"_s << one << 2 << 2 << true;
        QTest::newRow("no rows, as stored") << u"0"_s << u"2"_s << QString() << 1 << 2 << false;
        QTest::newRow("no rows, rows stored") << u"3"_s << u"2"_s << QString() << 1 << 2 << true;
        QTest::newRow("three rows, none stored") << u"abc"_s << u"2"_s << one + one + one << 4 << 2 << true;
    }

    void counts()
    {
        QFETCH(QString, rowCount);
        QFETCH(QString, columnCount);
        QFETCH(QString, rows);
        QFETCH(int, gridRows);
        QFETCH(int, gridColumns);
        QFETCH(bool, damaged);
        const ToDoReadResult r =
            todofile::read(fileWith(u"1"_s, u"1"_s, u"400"_s, u"300"_s, rowCount, columnCount, rows));
        QCOMPARE(r.state, damaged ? ToDoLoadState::Damaged : ToDoLoadState::Okay);
        QCOMPARE(r.error.isEmpty(), !damaged);
        QCOMPARE(r.list.rowCount(), gridRows);
        QCOMPARE(r.list.columnCount(), gridColumns);
        QCOMPARE(r.list.alignments.size(), gridColumns);
        for (const QStringList &row : r.list.cells)
            QCOMPARE(row.size(), gridColumns);
        // Nothing the file holds is lost.
        QCOMPARE(r.list.cells.at(0), (QStringList{u"One"_s, u"Two"_s}));
        for (int i = 1; i < gridRows; ++i)
            QCOMPARE(r.list.cells.at(i), (QStringList{u"a"_s, u"b"_s}));
    }

    void countsWithoutHeaders_data()
    {
        // Without column headers the widest row gives the columns.
        QTest::addColumn<QString>("columnCount");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("as stored") << u"3"_s << false;
        QTest::newRow("column count 0") << u"0"_s << true;
        QTest::newRow("column count 1") << u"1"_s << true;
    }

    void countsWithoutHeaders()
    {
        QFETCH(QString, columnCount);
        QFETCH(bool, damaged);
        const QByteArray bytes =
            "<ToDoList><WindowPosition><Left>1</Left><Top>1</Top><Width>400</Width><Height>300</Height>"
            "</WindowPosition><ColumnInfo><RowCount>2</RowCount><ColumnCount>" +
            columnCount.toUtf8() +
            "</ColumnCount></ColumnInfo><ColumnHeader/><ToDoContent>"
            "<Column><Text>a</Text></Column><Column><Text>b</Text><Text>c</Text><Text>d</Text></Column>"
            "</ToDoContent></ToDoList>";
        const ToDoReadResult r = todofile::read(bytes);
        QCOMPARE(r.state, damaged ? ToDoLoadState::Damaged : ToDoLoadState::Okay);
        QCOMPARE(r.list.rowCount(), 3);
        QCOMPARE(r.list.columnCount(), 3);
        QCOMPARE(r.list.cells.at(2), (QStringList{u"b"_s, u"c"_s, u"d"_s}));
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rowsRead");
        QByteArray whole = fileWith(u"1"_s, u"1"_s, u"400"_s, u"300"_s, u"3"_s, u"2"_s,
                                    u"<Column><Text>a</Text></Column><Column><Text>b</Text></Column>"_s);
        QTest::newRow("empty file") << QByteArray() << 2;
        QTest::newRow("not XML") << QByteArray("hello\r\n") << 2;
        QTest::newRow("cut off in the content") << whole.left(whole.indexOf("<Text>b")) << 4;
        QTest::newRow("other root") << QByteArray("<Tasks><WindowPosition/></Tasks>") << 2;
        QByteArray noContent = whole;
        noContent.replace("ToDoContent", "Other");
        QTest::newRow("content missing") << noContent << 4;
        QByteArray noWidth = whole;
        noWidth.replace("<ColumnWidth>90</ColumnWidth>", "");
        // Well-formed: the two rows it holds count, not the three it claims.
        QTest::newRow("column width missing") << noWidth << 3;
    }

    void damaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rowsRead);
        const ToDoReadResult r = todofile::read(bytes);
        QCOMPARE(r.state, ToDoLoadState::Damaged);
        QVERIFY(!r.error.isEmpty());
        // Whatever was read, the table is usable.
        QCOMPARE(r.list.rowCount(), rowsRead);
        QVERIFY(r.list.columnCount() >= 1);
        QCOMPARE(r.list.alignments.size(), r.list.columnCount());
        for (const QStringList &row : r.list.cells)
            QCOMPARE(row.size(), r.list.columnCount());
    }

    void damagedKeepsWhatWasRead()
    {
        QByteArray bytes =
            fileWith(u"1"_s, u"1"_s, u"400"_s, u"300"_s, u"2"_s, u"2"_s,
                     u"<Column><Text>first</Text><Text>x</Text></Column><Column><Text>second"_s);
        const ToDoReadResult r = todofile::read(bytes.left(bytes.indexOf("second") + 6));
        QCOMPARE(r.state, ToDoLoadState::Damaged);
        QCOMPARE(r.list.cells.at(1).at(0), u"first"_s);
        QCOMPARE(r.list.cells.at(0).at(1), u"Two"_s);
    }

    void readerDetectsTheEncoding()
    {
        // A list kept in the Windows code page by some other tool.
        const QByteArray bytes =
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?><ToDoList>"
            "<WindowPosition><Left>1</Left><Top>1</Top><Width>400</Width><Height>300</Height>"
            "</WindowPosition><ColumnInfo><RowCount>1</RowCount><ColumnCount>1</ColumnCount>"
            "</ColumnInfo><ColumnHeader><Column><ColumnCaption>K\xe4se</ColumnCaption>"
            "<ColumnWidth>70</ColumnWidth><ColumnAlignment>LEFT</ColumnAlignment></Column>"
            "</ColumnHeader><ToDoContent><Column><Text>5 \x80</Text></Column></ToDoContent>"
            "</ToDoList>";
        const ToDoReadResult r = todofile::read(bytes);
        QCOMPARE(r.state, ToDoLoadState::Okay);
        QCOMPARE(r.list.cells.at(0).at(0), u"Käse"_s);
        QCOMPARE(r.list.cells.at(1).at(0), u"5 €"_s);
    }

    void readerAcceptsOtherWriters()
    {
        // Siblings in another order, a BOM, comments and a Windows-1252 declaration.
        QByteArray bytes =
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- by hand -->\r\n<ToDoList>"
            "<ToDoContent><Column><Text>x &amp; y</Text></Column></ToDoContent>"
            "<ColumnHeader><Column><ColumnAlignment>RIGHT</ColumnAlignment><ColumnWidth>70</ColumnWidth>"
            "<ColumnCaption>Only</ColumnCaption></Column></ColumnHeader>"
            "<ColumnInfo><ColumnCount>1</ColumnCount><RowCount>1</RowCount></ColumnInfo>"
            "<WindowPosition><Height>100</Height><Width>200</Width><Top>5</Top><Left>6</Left></"
            "WindowPosition>"
            "</ToDoList>";
        const ToDoReadResult r = todofile::read(bytes);
        QCOMPARE(r.state, ToDoLoadState::Okay);
        QCOMPARE(r.list.cells, (QList<QStringList>{{u"Only"_s}, {u"x & y"_s}}));
        QCOMPARE(r.list.alignments.first(), ALIGNRIGHT);
        QCOMPARE(r.list.left, 6);
        QCOMPARE(r.list.height, 100);
        QCOMPARE(r.list.drawGridLines, true); // missing switches keep their defaults
    }
};

QTEST_GUILESS_MAIN(TestToDoFile)
#include "TestToDoFile.moc"
