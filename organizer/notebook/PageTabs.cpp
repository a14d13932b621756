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

QString PageTabs::invalidPageNumberMessage()
{
    return u"Error! Invalid Page Number!"_s;
}
