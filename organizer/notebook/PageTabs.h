#pragma once
// The tabs of the loaded category without the tab strip: how many pages it
// has, which notebook page each tab shows, and what the page count means for
// the scroll bar and the new-page and delete-page pictures. Pages are never
// moved inside the notebook; moving a tab only changes the map.

#include "organizer/notebook/PageLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class PageTabs
{
public:
    PageTabs() { resetTabToPage(); }

    struct Change
    {
        bool valid = true; // false: below one page ("Error! Invalid Page Number!")
        int scrollMinimum = 1;
        int scrollMaximum = 1;
        bool newPageEnabled = true;    // below the page limit
        bool deletePageEnabled = true; // two pages or more
    };

    // setNumberOfPagesAndTabs: the count (1 … 50) and what follows from it.
    Change setNumberOfPagesAndTabs(int n);
    int numberOfPages() const { return m_numberOfPages; }

    // tabToPage: notebook page index (0 … 49) shown under tab position t (0 … 49).
    int tabToPage(int tab) const;
    void resetTabToPage();
    // PageTauschen: swaps what two tab positions show.
    void swapTabs(int a, int b);
    // notebookToTab: the last tab showing the notebook page index; 0 if none.
    int notebookToTab(int pageIndex) const;
    // Notebook page numbers (1-based) in tab order, for saving and laying out
    // all pages (makeAllPagesDesign).
    QList<int> pagesInTabOrder() const;

    // ---- page operations over the map and the tab captions ---------------
    // Each keeps `captions` (one per tab) in step with the map and checks the
    // page limits itself; a refused operation changes nothing.

    // PageTauschen with the captions: swaps two tab positions.
    void swapPages(int a, int b, QStringList &captions);
    // InsertPage: a page captioned "-" right of `selectedTab`; answers its tab
    // position, -1 at the page limit. The new page is the notebook page that
    // stood behind the first unused tab (it may hold a page deleted earlier).
    int insertPage(int selectedTab, QStringList &captions);
    // Deleting the page of `tab`: carried to the end and dropped there, its
    // notebook page kept behind the map for reuse. Answers the tab to select
    // next, -1 when refused (the only page, or no such tab).
    int deletePage(int tab, QStringList &captions);
    // Moving a page from one tab position to another by swaps of neighbours
    // (menu, keys and drags); false when a position is not a tab.
    bool movePage(int from, int to, QStringList &captions);

    static QString invalidPageNumberMessage();

private:
    int m_numberOfPages = 1;
    std::array<int, kMaxPages> m_tabToPage{};
};
