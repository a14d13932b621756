// The older six-page category format and its configuration file: what the
// readers take from which line, and the category record a conversion gives
// (designs, tab order, descriptions, RTF of the fields).

#include "organizer/notebook/LegacyConversion.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/LegacyFiles.h"
#include "organizer/storage/RelativeRect.h"
#include "platform/files/AnsiText.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(QW_FIXTURES_DIR) + u"/legacy/"_s + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A category of the old layout with the head lines given and every field
// holding its own number as RTF, unless `fields` says otherwise.
QByteArray oldCategory(const QString &mark, const QString &design, const QStringList &tabOrder,
                       const QList<QStringList> &fields = {})
{
    QStringList lines;
    for (int i = 0; i < 28; ++i)
        lines << u"line "_s + QString::number(i);
    for (int t = 1; t <= 6; ++t)
        lines << u"Tab "_s + QString::number(t);
    lines << mark << QString() << QString() << design << tabOrder << u"@@@END OF DESC@@@"_s;
    for (int n = 0; n < 24; ++n) {
        if (n > 0)
            lines << u"____"_s + QString::number(n);
        if (n < fields.size())
            lines << fields.at(n);
        else
            lines << u"{\\rtf1\\ansi field "_s + QString::number(n) + u"\\par}"_s;
    }
    lines << u"@@@END OF FILE@@@"_s;
    return ansi::joinLines(lines);
}

QStringList designNames(const CategoryRecord &record)
{
    QStringList names;
    for (const CategoryPageRecord &page : record.pages)
        names << PageDesigns::getPageDesignString(page.design);
    return names;
}

} // namespace

class TestLegacyConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoryLines();
    void olderProductLines();
    void damagedCategories_data();
    void damagedCategories();
    void categoryDesigns_data();
    void categoryDesigns();
    void tabOrders_data();
    void tabOrders();
    void fieldContents_data();
    void fieldContents();
    void emptyCategory();
    void configLines();
    void fileNames_data();
    void fileNames();
    void oldReminderWindows_data();
    void oldReminderWindows();
    void oldReminderPositions_data();
    void oldReminderPositions();
};

void TestLegacyConversion::categoryLines()
{
    const legacy::LegacyCategoryResult read = legacy::readCategory(fixture(u"folder/01 Site.kv3"_s));
    QVERIFY2(read.category, qPrintable(read.problem));
    const legacy::LegacyCategory &c = *read.category;
    QVERIFY(c.writtenByQuirewell);
    QCOMPARE(c.titles.at(0), u"Shopping"_s);
    QCOMPARE(c.descriptions.at(0).at(0), u"Food"_s);
    QCOMPARE(c.descriptions.at(0).at(3), u"Household"_s);
    QCOMPARE(c.titles.at(1), u"Notes"_s);
    QCOMPARE(c.titles.at(2), u"Recipes"_s);
    QCOMPARE(c.descriptions.at(2).at(2), u"Cake"_s);
    QCOMPARE(c.titles.at(5), u"Page six"_s);
    QCOMPARE(c.descriptions.at(5).at(0), QString());
    QCOMPARE(c.descriptions.at(5).at(1), u"Left"_s);
    QCOMPARE(c.descriptions.at(5).at(2), u"Right"_s);
    QCOMPARE(c.captions.at(0), u"Notizen"_s);
    QCOMPARE(c.captions.at(5), u"6"_s);
    QCOMPARE(c.designLine, u"0"_s);
    QCOMPARE(c.tabToPage, (std::array<int, 6>{1, 0, 2, 3, 4, 5}));
    // Lines between markers, each ended by CR LF.
    QVERIFY(c.fields.at(0).at(0).startsWith("{\\rtf1"));
    QVERIFY(c.fields.at(0).at(0).endsWith("Milk, eggs\\par\r\n}\r\n"));
    QCOMPARE(c.fields.at(0).at(2), QByteArray());
    QVERIFY(c.fields.at(1).at(0).contains("Call the plumber"));
    QVERIFY(c.fields.at(5).at(0).contains("K\\'fcche left"));
}

void TestLegacyConversion::olderProductLines()
{
    const legacy::LegacyCategoryResult read = legacy::readCategory(fixture(u"folder/02 Site.KV3"_s));
    QVERIFY2(read.category, qPrintable(read.problem));
    const legacy::LegacyCategory &c = *read.category;
    QVERIFY(!c.writtenByQuirewell);
    // No tab order: line 38 is the end of the descriptions.
    QCOMPARE(c.tabToPage, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(c.fields.at(0).at(0), QByteArray("Anna Maier\r\nHauptstra\xdf"
                                              "e 5\r\n \\\\server\\share\\anna.txt\r\n"));
    QCOMPARE(c.fields.at(0).at(1), QByteArray("Ben <ben@mail.example>\r\n"));

    // Only in files of the older product does a line of two backslashes get a blank.
    const QByteArray own = oldCategory(u"QW"_s, u"0"_s, {}, {{u"\\\\x"_s}});
    QCOMPARE(legacy::readCategory(own).category->fields.at(0).at(0), QByteArray("\\\\x\r\n"));
    const QByteArray other = oldCategory(u"KV"_s, u"0"_s, {}, {{u"\\\\x"_s}});
    QCOMPARE(legacy::readCategory(other).category->fields.at(0).at(0), QByteArray(" \\\\x\r\n"));
}

void TestLegacyConversion::damagedCategories_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = oldCategory(u"QW"_s, u"0"_s, {});
    QTest::newRow("fixture without a marker") << fixture(u"damaged/03 Site.kv3"_s);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("head only") << whole.left(whole.indexOf("@@@END OF DESC@@@"));
    QTest::newRow("no end line") << whole.left(whole.indexOf("@@@END OF FILE@@@"));
    QByteArray swapped = whole;
    swapped.replace("____2\r\n", "____X\r\n")
        .replace("____3\r\n", "____2\r\n")
        .replace("____X\r\n", "____3\r\n");
    QTest::newRow("markers out of order") << swapped;
}

void TestLegacyConversion::damagedCategories()
{
    QFETCH(QByteArray, bytes);
    const legacy::LegacyCategoryResult read = legacy::readCategory(bytes);
    QVERIFY(!read.category);
    QVERIFY(!read.problem.isEmpty());
}

void TestLegacyConversion::categoryDesigns_data()
{
    QTest::addColumn<QString>("line37");
    QTest::addColumn<QStringList>("designs");
    QTest::addColumn<QList<int>>("fieldCounts");
    QTest::addColumn<QList<int>>("descriptions"); // visible description lines per page

    QStringList two;
    QStringList one;
    QStringList three;
    for (int d : PageDesigns::categoryDesignPages(2))
        two << PageDesigns::getPageDesignString(d);
    for (int d : PageDesigns::categoryDesignPages(1))
        one << PageDesigns::getPageDesignString(d);
    for (int d : PageDesigns::categoryDesignPages(3))
        three << PageDesigns::getPageDesignString(d);
    const auto counts = [](int categoryDesign) {
        QList<int> out;
        for (int d : PageDesigns::categoryDesignPages(categoryDesign))
            out << PageDesigns::getFieldNumberByPageDesign(d);
        return out;
    };
    const QString undefined = PageDesigns::getPageDesignString(0);
    QTest::newRow("0: category design 2") << u"0"_s << two << counts(2) << QList<int>{};
    QTest::newRow("1: category design 1") << u"1"_s << one << counts(1) << QList<int>{};
    QTest::newRow("2: category design 3") << u"2"_s << three << counts(3) << QList<int>{};
    // Nothing named: the old layout's fields stay as they were, none dropped.
    QTest::newRow("other: the old layout kept")
        << u"7"_s << QStringList(6, undefined) << QList<int>{5, 1, 5, 5, 5, 3}
        << QList<int>{5, 0, 5, 5, 5, 2};
    QTest::newRow("empty line: the old layout kept")
        << QString() << QStringList(6, undefined) << QList<int>{5, 1, 5, 5, 5, 3}
        << QList<int>{5, 0, 5, 5, 5, 2};
}

void TestLegacyConversion::categoryDesigns()
{
    QFETCH(QString, line37);
    QFETCH(QStringList, designs);
    QFETCH(QList<int>, fieldCounts);
    QFETCH(QList<int>, descriptions);

    const legacy::LegacyCategoryResult read = legacy::readCategory(oldCategory(u"QW"_s, line37, {}));
    QVERIFY(read.category);
    const CategoryRecord record = legacyconversion::categoryRecord(*read.category, u"Name"_s);
    QCOMPARE(designNames(record), designs);
    const int oldCounts[6] = {5, 1, 5, 5, 5, 3};
    int firstField = 0;
    for (int p = 0; p < 6; ++p) {
        const CategoryPageRecord &page = record.pages.at(p);
        QCOMPARE(page.fields.size(), fieldCounts.at(p));
        QCOMPARE(page.titleText, u"line "_s + QString::number(QList<int>{0, 6, 7, 13, 19, 25}.at(p)));
        // Field n of the page carries the n-th old field's text, as far as both go.
        for (int n = 0; n < std::min(fieldCounts.at(p), oldCounts[p]); ++n)
            QCOMPARE(Rtf::plainText(page.fields.at(n).rtf), u"field "_s + QString::number(firstField + n));
        for (int n = oldCounts[p]; n < fieldCounts.at(p); ++n)
            QVERIFY(page.fields.at(n).isEmpty);
        if (!descriptions.isEmpty()) {
            int shown = 0;
            for (const CategoryFieldRecord &field : page.fields)
                shown += field.descriptionVisible ? 1 : 0;
            QCOMPARE(shown, descriptions.at(p));
        }
        firstField += oldCounts[p];
    }
    // The record is what the category file holds.
    const categoryfile::ReadResult back = categoryfile::read(categoryfile::write(record));
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(designNames(back.record), designs);
}

void TestLegacyConversion::tabOrders_data()
{
    QTest::addColumn<QStringList>("lines38to43");
    QTest::addColumn<QList<int>>("pages"); // old notebook page under each tab

    QTest::newRow("no tab order") << QStringList{} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("swapped") << QStringList{u"5"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"0"_s}
                             << QList<int>{5, 1, 2, 3, 4, 0};
    QTest::newRow("9 on line 40 keeps tab 3 on page 2")
        << QStringList{u"0"_s, u"1"_s, u"9"_s, u"3"_s, u"4"_s, u"5"_s} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("text and negative values keep their tabs")
        << QStringList{u"1"_s, u"0"_s, u"x"_s, u"-1"_s, u"5"_s, u"4"_s} << QList<int>{1, 0, 2, 3, 5, 4};
    // A page shown twice would leave another without a tab and lose it.
    QTest::newRow("regression: a page twice keeps the plain order")
        << QStringList{u"0"_s, u"1"_s, u"9"_s, u"2"_s, u"4"_s, u"5"_s} << QList<int>{0, 1, 2, 3, 4, 5};
}

void TestLegacyConversion::tabOrders()
{
    QFETCH(QStringList, lines38to43);
    QFETCH(QList<int>, pages);

    const legacy::LegacyCategoryResult read = legacy::readCategory(oldCategory(u"QW"_s, u"2"_s, lines38to43));
    QVERIFY(read.category);
    for (int t = 0; t < 6; ++t)
        QCOMPARE(read.category->tabToPage.at(std::size_t(t)), pages.at(t));

    // Tab t shows its own caption over the page it names.
    const CategoryRecord record = legacyconversion::categoryRecord(*read.category, u"Name"_s);
    const int titleLines[6] = {0, 6, 7, 13, 19, 25};
    for (int t = 0; t < 6; ++t) {
        QCOMPARE(record.pages.at(t).name, u"Tab "_s + QString::number(t + 1));
        QCOMPARE(record.pages.at(t).titleText, u"line "_s + QString::number(titleLines[pages.at(t)]));
    }
}

void TestLegacyConversion::fieldContents_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("keptAsIs");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("text");

    QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi Hello\\par\r\n}\r\n") << true << false << u"Hello"_s;
    QTest::newRow("RTF showing nothing")
        << QByteArray("{\\rtf1\\ansi \\par\r\n}\r\n") << true << true << QString();
    QTest::newRow("nothing") << QByteArray() << false << true << QString();
    QTest::newRow("plain text") << QByteArray("Line one\r\nLine two\r\n") << false << false
                                << u"Line one\nLine two"_s;
    // The older product's text with markup-like characters and a path.
    QTest::newRow("plain text with tags and braces")
        << QByteArray("</FieldContent> {x}\r\n \\\\server\\share\r\n") << false << false
        << u"</FieldContent> {x}\n \\\\server\\share"_s;
    QTest::newRow("plain text in the code page") << QByteArray("M\xfc"
                                                               "ller\r\n")
                                                 << false << false << u"Müller"_s;
}

void TestLegacyConversion::fieldContents()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, keptAsIs);
    QFETCH(bool, empty);
    QFETCH(QString, text);

    bool isEmpty = false;
    const QByteArray rtf = legacyconversion::fieldRtf(content, isEmpty);
    QCOMPARE(isEmpty, empty);
    QVERIFY(Rtf::isRtf(rtf));
    if (keptAsIs)
        QCOMPARE(rtf, content);
    QCOMPARE(Rtf::plainText(rtf).trimmed(), text);
    // Never a line a category file could take for one of its own.
    QVERIFY(!rtf.contains('<'));
}

void TestLegacyConversion::emptyCategory()
{
    QStringList nothing;
    for (int i = 0; i < 38; ++i)
        nothing << QString();
    nothing << u"@@@END OF DESC@@@"_s;
    for (int n = 1; n <= 23; ++n)
        nothing << u"____"_s + QString::number(n);
    nothing << u"@@@END OF FILE@@@"_s;
    const legacy::LegacyCategoryResult read = legacy::readCategory(ansi::joinLines(nothing));
    QVERIFY(read.category);
    const CategoryRecord unnamed = legacyconversion::categoryRecord(*read.category, QString());
    QVERIFY(unnamed.empty);
    QCOMPARE(categoryfile::write(unnamed), categoryfile::emptyForm());
    // A name alone is content.
    QVERIFY(!legacyconversion::categoryRecord(*read.category, u"Named"_s).empty);
}

void TestLegacyConversion::configLines()
{
    const std::optional<legacy::LegacyConfig> config = legacy::readConfig(fixture(u"folder/Config.kv3"_s));
    QVERIFY(config);
    QCOMPARE(config->columnNames.at(0).at(0), u"Küche"_s);
    QCOMPARE(config->columnNames.at(0).at(2), u"Letters"_s);
    QCOMPARE(config->columnNames.at(0).at(19), QString());
    QCOMPARE(config->columnNames.at(1).at(1), u"Travel"_s);
    QCOMPARE(config->columnNames.at(2).at(0), u"Archive"_s);
    QCOMPARE(config->backupPath, u"C:\\Programme\\Quirewell\\Backup\\"_s);
    QCOMPARE(config->backupLastPath, u"D:\\Sicherung\\2009-03-01\\"_s);
    QCOMPARE(config->plugins.at(2).name, u"Timer"_s);
    QCOMPARE(config->plugins.at(2).option, u"-t5"_s);
    QCOMPARE(config->plugins.at(3).path, u"C:\\Programme\\Quirewell\\Plugins\\Chorepad.exe"_s);
    QCOMPARE(config->plugins.at(9).name, QString());
    QCOMPARE(config->firstDayOfWeek, u"1"_s);

    // A file that does not hold the whole layout is not taken at all.
    const QByteArray whole = fixture(u"folder/Config.kv3"_s);
    QVERIFY(!legacy::readConfig(whole.left(whole.size() - 3)));
    QVERIFY(!legacy::readConfig(QByteArray()));
}

void TestLegacyConversion::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("own case") << u"01 Site.kv3"_s << 1;
    QTest::newRow("upper case") << u"60 SITE.KV3"_s << 60;
    QTest::newRow("mixed case") << u"20 site.Kv3"_s << 20;
    QTest::newRow("beyond 60") << u"61 Site.kv3"_s << 0;
    QTest::newRow("zero") << u"00 Site.kv3"_s << 0;
    QTest::newRow("one digit") << u"1 Site.kv3"_s << 0;
    QTest::newRow("renamed") << u"-deprecated-01 Site.KV3"_s << 0;
    QTest::newRow("other extension") << u"01 Site.kv3.bak"_s << 0;
    QTest::newRow("line break after the name") << u"01 Site.kv3\n"_s << 0;
    QTest::newRow("column file of the same length") << u"Column1.xml"_s << 0;
    QTest::newRow("no space after the number") << u"01-Site.kv3"_s << 0;
}

void TestLegacyConversion::fileNames()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(legacy::categoryIndexOfFileName(name), index);
    if (index > 0)
        QCOMPARE(legacy::categoryFileName(index).compare(name, Qt::CaseInsensitive), 0);
}

void TestLegacyConversion::oldReminderWindows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QList<int>>("values");

    QTest::newRow("fixture") << fixture(u"folder/ReminderConfig.xml"_s) << true
                             << QList<int>{2000, 0, 0, 1029};
    QTest::newRow("anchor in other case") << QByteArray("<reminderwindows>\r\na\r\nb\r\n1\r\n2\r\n3\r\n4\r\n")
                                          << true << QList<int>{1, 2, 3, 4};
    QTest::newRow("a word ends the reading")
        << QByteArray("<ReminderWindows>\r\na\r\nb\r\n7\r\nx\r\n3\r\n4\r\n") << true
        << QList<int>{7, 0, 0, 0};
    QTest::newRow("file ends early") << QByteArray("<ReminderWindows>\r\na\r\nb\r\n5\r\n") << true
                                     << QList<int>{5, 0, 0, 0};
    // The current layout indents the line: not the older one.
    QTest::newRow("indented anchor") << QByteArray("    <ReminderWindows>\r\na\r\nb\r\n1\r\n") << false
                                     << QList<int>{};
    QTest::newRow("empty") << QByteArray() << false << QList<int>{};
}

void TestLegacyConversion::oldReminderWindows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, found);
    QFETCH(QList<int>, values);
    const std::optional<std::array<int, 4>> windows = legacy::readOldReminderWindows(bytes);
    QCOMPARE(windows.has_value(), found);
    if (found)
        QCOMPARE(QList<int>(windows->begin(), windows->end()), values);
}

void TestLegacyConversion::oldReminderPositions_data()
{
    QTest::addColumn<QList<int>>("windows");
    QTest::addColumn<bool>("panelLeftByRule");
    QTest::addColumn<bool>("panelTopByRule");
    QTest::addColumn<bool>("previewLeftByRule");
    QTest::addColumn<bool>("previewTopByRule");

    QTest::newRow("all default corners") << QList<int>{0, 0, 0, 0} << false << false << false << false;
    QTest::newRow("negative values too") << QList<int>{-5, -1, -9, -1000} << false << false << false << false;
    QTest::newRow("all by the old rule")
        << QList<int>{2000, 4000, 3000, 1100} << true << true << true << true;
    QTest::newRow("fixture") << QList<int>{2000, 0, 0, 1029} << true << false << false << true;
}

void TestLegacyConversion::oldReminderPositions()
{
    QFETCH(QList<int>, windows);
    QFETCH(bool, panelLeftByRule);
    QFETCH(bool, panelTopByRule);
    QFETCH(bool, previewLeftByRule);
    QFETCH(bool, previewTopByRule);

    const WindowScaling::Layout layout = WindowScaling::compute(WindowScaling::Input{});
    const std::array<int, 4> values{windows.at(0), windows.at(1), windows.at(2), windows.at(3)};
    const TReminderConfig config = legacyconversion::oldReminderConfig(values, layout);

    // The shown columns share the width evenly, the grid draws its lines.
    QVERIFY(config.reminderConfigColumnGrid);
    const TReminderConfig defaults;
    QCOMPARE(config.reminderConfigColumnWidth.at(0), config.reminderConfigColumnWidth.at(1));
    QCOMPARE(config.reminderConfigColumnWidth.at(1), config.reminderConfigColumnWidth.at(4));
    QCOMPARE(config.reminderConfigColumnWidth.at(3), defaults.reminderConfigColumnWidth.at(3));
    QCOMPARE(config.reminderConfigColumnVisible, defaults.reminderConfigColumnVisible);

    // Back in pixels, within the rounding of ten-thousandths.
    const QRect notebook = layout.notebook;
    const QRect panel = relative::relativeToPixels(config.reminderConfigMainReminderPosition,
                                                   notebook.width(), notebook.height(), true);
    const QRect defaultPanel = relative::relativeToPixels(defaults.reminderConfigMainReminderPosition,
                                                          notebook.width(), notebook.height(), true);
    // The default size, unless a place by the old rule pushes it over the notebook's edge.
    if (!panelLeftByRule && !panelTopByRule)
        QCOMPARE(panel.size(), defaultPanel.size());
    const int panelLeft = panel.left() + 30;
    const int panelTop = panel.top() + notebook.top();
    const int expectedLeft = panelLeftByRule ? layout.frameRight.left() * 1000 / values[0]
                                             : notebook.left() + notebook.width() - panel.width();
    const int expectedTop = panelTopByRule ? layout.windowHeight * 1000 / values[1]
                                           : notebook.top() + notebook.height() - panel.height();
    // A place beyond the notebook is pulled back into it.
    QVERIFY2(qAbs(panelLeft - std::min(expectedLeft, notebook.width() + 30)) <= 2,
             qPrintable(QString::number(panelLeft)));
    QVERIFY2(qAbs(panelTop - std::min(expectedTop, notebook.top() + notebook.height())) <= 2,
             qPrintable(QString::number(panelTop)));

    const QRect preview = relative::relativeToPixels(config.reminderConfigPreviewPosition, layout.windowWidth,
                                                     layout.windowHeight, false);
    const QRect defaultPreview = relative::relativeToPixels(defaults.reminderConfigPreviewPosition,
                                                            layout.windowWidth, layout.windowHeight, false);
    const int previewLeft =
        previewLeftByRule ? layout.frameRight.left() * 1000 / values[2] : defaultPreview.left();
    const int previewTop = previewTopByRule ? layout.windowHeight * 1000 / values[3] : defaultPreview.top();
    QVERIFY(qAbs(preview.left() - previewLeft) <= 2);
    QVERIFY(qAbs(preview.top() - previewTop) <= 2);
}

QTEST_MAIN(TestLegacyConversion)
#include "tst_legacyconversion.moc"
