#pragma once
// A notebook of sixty categories with the search over it, the big tool
// bar's box, button and find panel standing in for the tool bar's own.

#include "../pages/PagesFixture.h"

#include "organizer/search/SearchController.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

struct SearchFixture : PagesFixture
{
    QWidget *findPanel = nullptr;
    QLineEdit *boxInBar = nullptr;
    QToolButton *findButton = nullptr;
    SearchController *search = nullptr;
    int beeps = 0;

    SearchFixture()
    {
        findPanel = new QWidget(&window);
        findPanel->setObjectName(QStringLiteral("pnlFindInBar"));
        findPanel->setGeometry(300, 40, 180, 30);
        boxInBar = new QLineEdit(findPanel);
        boxInBar->setObjectName(QStringLiteral("edtSearchBoxInBar"));
        findButton = new QToolButton(findPanel);
        findButton->setObjectName(QStringLiteral("tbnFind"));
        // Every category a first start leaves: empty.
        for (int c = 1; c <= 3; ++c)
            for (int n = 1; n <= 20; ++n) {
                write(c, n, categoryfile::emptyForm(6));
                columns.column(c).category(n).categoryName.clear();
            }
        search = new SearchController(&window, *notebook, storage, columns, user);
        search->beep = [this] { ++beeps; };
        search->bigToolBarVisible = [] { return false; };
    }
    ~SearchFixture() { delete search; }

    void writeCategory(int column, int number, const CategoryRecord &record)
    {
        write(column, number, categoryfile::write(record));
        columns.column(column).category(number).categoryName = record.name;
    }
    void show(int column, int number)
    {
        notebook->setActualPosition(column, number, 1);
        notebook->refreshColumns();
        notebook->LoadCategory();
    }
    // One search command, run until the walk rests.
    void press()
    {
        search->StartSearchClick();
        QTRY_VERIFY_WITH_TIMEOUT(!search->running(), 20000);
    }
    // A hit as the tables write it: "1-2/0/page1rich1@6", "2-5/0/category",
    // "1-2/1/tab", and "not found 1-1/0" at the end of the walk.
    static QString describe(const SearchController::Hit &hit)
    {
        if (hit.element == QStringLiteral("not found"))
            return QStringLiteral("not found %1-%2/%3").arg(hit.column).arg(hit.category).arg(hit.tab);
        QString text =
            QStringLiteral("%1-%2/%3/%4").arg(hit.column).arg(hit.category).arg(hit.tab).arg(hit.element);
        if (hit.offset >= 0)
            text += QStringLiteral("@%1").arg(hit.offset);
        return text;
    }
};
