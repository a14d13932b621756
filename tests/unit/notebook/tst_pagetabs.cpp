// The page tabs without the strip: insert, delete and move as sequences of
// operations, each checked through the captions and the tab-to-page map.
#include "organizer/notebook/PageTabs.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A category of `pages` pages captioned "A", "B", … shown under the identity map.
PageTabs tabsOf(int pages, QStringList &captions)
{
    PageTabs tabs;
    tabs.setNumberOfPagesAndTabs(pages);
    captions.clear();
    for (int t = 0; t < pages; ++t)
        captions.append(QString(QChar(u'A' + t)));
    return tabs;
}

// "ins 1" inserts right of tab 1, "del 0" deletes tab 0, "mov 0 3" drags
// tab 0 onto tab 3; each answer is appended to `answers`.
void run(PageTabs &tabs, QStringList &captions, const QString &steps, QList<int> &answers)
{
    for (const QString &step : steps.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.simplified().split(u' ');
        if (words.at(0) == u"ins")
            answers.append(tabs.insertPage(words.at(1).toInt(), captions));
        else if (words.at(0) == u"del")
            answers.append(tabs.deletePage(words.at(1).toInt(), captions));
        else if (words.at(0) == u"mov")
            answers.append(tabs.movePage(words.at(1).toInt(), words.at(2).toInt(), captions) ? 1 : 0);
    }
}

QList<int> mapOf(const PageTabs &tabs)
{
    QList<int> map;
    for (int t = 0; t < tabs.numberOfPages(); ++t)
        map.append(tabs.tabToPage(t));
    return map;
}

} // namespace

class TestPageTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void operations_data();
    void operations();
    void limits();
    void deletedPageIsReused();
};

void TestPageTabs::operations_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("map");
    QTest::addColumn<QList<int>>("answers");

    QTest::newRow("insert right of the selected tab")
        << 3 << u"ins 1"_s << QStringList{u"A"_s, u"B"_s, u"-"_s, u"C"_s} << QList<int>{0, 1, 3, 2}
        << QList<int>{2};
    QTest::newRow("insert after the last tab")
        << 2 << u"ins 1"_s << QStringList{u"A"_s, u"B"_s, u"-"_s} << QList<int>{0, 1, 2} << QList<int>{2};
    QTest::newRow("delete the first of three selects the new first")
        << 3 << u"del 0"_s << QStringList{u"B"_s, u"C"_s} << QList<int>{1, 2} << QList<int>{0};
    QTest::newRow("delete the middle selects its left neighbour")
        << 3 << u"del 1"_s << QStringList{u"A"_s, u"C"_s} << QList<int>{0, 2} << QList<int>{0};
    QTest::newRow("drag the first of five onto the fourth")
        << 5 << u"mov 0 3"_s << QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s, u"E"_s}
        << QList<int>{1, 2, 3, 0, 4} << QList<int>{1};
    QTest::newRow("drag leftwards") << 4 << u"mov 3 1"_s << QStringList{u"A"_s, u"D"_s, u"B"_s, u"C"_s}
                                    << QList<int>{0, 3, 1, 2} << QList<int>{1};
    QTest::newRow("move left then right is no change")
        << 3 << u"mov 1 0; mov 0 1"_s << QStringList{u"A"_s, u"B"_s, u"C"_s} << QList<int>{0, 1, 2}
        << QList<int>{1, 1};
    QTest::newRow("move beyond the last tab is refused")
        << 3 << u"mov 2 3; mov -1 0"_s << QStringList{u"A"_s, u"B"_s, u"C"_s} << QList<int>{0, 1, 2}
        << QList<int>{0, 0};
    QTest::newRow("moved, deleted, inserted")
        << 4 << u"mov 0 2; del 1; ins 0"_s << QStringList{u"B"_s, u"-"_s, u"A"_s, u"D"_s}
        << QList<int>{1, 2, 0, 3} << QList<int>{1, 0, 1};
    QTest::newRow("the only page is never deleted")
        << 1 << u"del 0"_s << QStringList{u"A"_s} << QList<int>{0} << QList<int>{-1};
    QTest::newRow("a tab that does not exist is not deleted")
        << 2 << u"del 2"_s << QStringList{u"A"_s, u"B"_s} << QList<int>{0, 1} << QList<int>{-1};
}

void TestPageTabs::operations()
{
    QFETCH(int, pages);
    QFETCH(QString, steps);
    QStringList captions;
    PageTabs tabs = tabsOf(pages, captions);
    QList<int> answers;
    run(tabs, captions, steps, answers);
    QTEST(captions, "captions");
    QTEST(mapOf(tabs), "map");
    QTEST(answers, "answers");
    QCOMPARE(tabs.numberOfPages(), captions.size());
}

void TestPageTabs::limits()
{
    QStringList captions;
    PageTabs tabs = tabsOf(49, captions);
    QCOMPARE(tabs.insertPage(48, captions), 49);
    QCOMPARE(tabs.numberOfPages(), kMaxPages);
    // The fiftieth page is the last: the operation itself refuses the next.
    QCOMPARE(tabs.insertPage(0, captions), -1);
    QCOMPARE(tabs.numberOfPages(), kMaxPages);
    QCOMPARE(captions.size(), kMaxPages);
    QVERIFY(!tabs.setNumberOfPagesAndTabs(kMaxPages).newPageEnabled);
}

void TestPageTabs::deletedPageIsReused()
{
    // A deleted page's notebook page waits behind the map; the next insert
    // brings it back (the caller empties it).
    QStringList captions;
    PageTabs tabs = tabsOf(3, captions);
    QCOMPARE(tabs.deletePage(0, captions), 0);
    QCOMPARE(tabs.tabToPage(2), 0);
    QCOMPARE(tabs.insertPage(1, captions), 2);
    QCOMPARE(tabs.tabToPage(2), 0);
    QCOMPARE(tabs.pagesInTabOrder(), (QList<int>{2, 3, 1}));
}

QTEST_GUILESS_MAIN(TestPageTabs)
#include "tst_pagetabs.moc"
