#include "organizer/notebook/PageTabs.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

PageTabs::Change PageTabs::setNumberOfPagesAndTabs(int n)
{
    Change change;
    if (n < 1) {
        change.valid = false;
        change.newPageEnabled = m_numberOfPages < kMaxPages;
        change.deletePageEnabled = m_numberOfPages >= 2;
        change.scrollMaximum = std::max(1, m_numberOfPages);
        return change;
    }
    m_numberOfPages = std::min(n, kMaxPages);
    change.scrollMinimum = 1;
    change.scrollMaximum = m_numberOfPages;
    change.newPageEnabled = m_numberOfPages < kMaxPages;
    change.deletePageEnabled = m_numberOfPages >= 2;
    return change;
}

int PageTabs::tabToPage(int tab) const
{
    if (tab < 0 || tab >= kMaxPages)
        return 0;
    return m_tabToPage.at(static_cast<size_t>(tab));
}

void PageTabs::resetTabToPage()
{
    for (int t = 0; t < kMaxPages; ++t)
        m_tabToPage.at(static_cast<size_t>(t)) = t;
}

void PageTabs::swapTabs(int a, int b)
{
    if (a < 0 || b < 0 || a >= kMaxPages || b >= kMaxPages)
        return;
    std::swap(m_tabToPage.at(static_cast<size_t>(a)), m_tabToPage.at(static_cast<size_t>(b)));
}

int PageTabs::notebookToTab(int pageIndex) const
{
    for (int t = kMaxPages - 1; t >= 0; --t) {
        if (m_tabToPage.at(static_cast<size_t>(t)) == pageIndex)
            return t;
    }
    return 0;
}

QList<int> PageTabs::pagesInTabOrder() const
{
    QList<int> pages;
    for (int t = 0; t < m_numberOfPages; ++t)
        pages.append(tabToPage(t) + 1);
    return pages;
}

void PageTabs::swapPages(int a, int b, QStringList &captions)
{
    if (a < 0 || b < 0 || a >= m_numberOfPages || b >= m_numberOfPages || a >= captions.size() ||
        b >= captions.size())
        return;
    swapTabs(a, b);
    captions.swapItemsAt(a, b);
}

int PageTabs::insertPage(int selectedTab, QStringList &captions)
{
    if (m_numberOfPages >= kMaxPages || captions.size() != m_numberOfPages)
        return -1;
    const int target = std::clamp(selectedTab, 0, m_numberOfPages - 1) + 1;
    setNumberOfPagesAndTabs(m_numberOfPages + 1);
    captions.append(u"-"_s);
    for (int t = m_numberOfPages - 1; t > target; --t)
        swapPages(t, t - 1, captions);
    return target;
}

int PageTabs::deletePage(int tab, QStringList &captions)
{
    if (m_numberOfPages < 2 || tab < 0 || tab >= m_numberOfPages || captions.size() != m_numberOfPages)
        return -1;
    for (int t = tab; t < m_numberOfPages - 1; ++t)
        swapPages(t, t + 1, captions);
    captions.removeLast();
    setNumberOfPagesAndTabs(m_numberOfPages - 1);
    return std::max(0, tab - 1);
}

bool PageTabs::movePage(int from, int to, QStringList &captions)
{
    if (from < 0 || to < 0 || from >= m_numberOfPages || to >= m_numberOfPages ||
        captions.size() != m_numberOfPages)
        return false;
    for (int t = from; t < to; ++t)
        swapPages(t, t + 1, captions);
    for (int t = from; t > to; --t)
        swapPages(t, t - 1, captions);
    return true;
}

QString PageTabs::invalidPageNumberMessage()
{
    return u"Error! Invalid Page Number!"_s;
}
