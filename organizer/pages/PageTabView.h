#pragma once
// The page tabs of the actual category: the tab strip with its captions, the
// scroll bar under the page that mirrors it, the new- and delete-page icons,
// and the map from tab positions to notebook pages.

#include "organizer/artwork/SkinPictures.h"
#include "organizer/notebook/PageTabs.h"
#include "organizer/notebook/WindowScaling.h"

#include <QObject>

#include <array>

class AdvTabSet;
class MaximizedField;
class PageControls;
class QLabel;
class QScrollBar;
class QWidget;
class Reporter;

class PageTabView : public QObject
{
    Q_OBJECT
public:
    PageTabView(QWidget *window, PageControls &pages, Reporter &reporter, const MaximizedField &maximized);

    enum PageIcon { NewTab, NewTabDeactivated, DeleteTab, DeleteTabDeactivated };

    AdvTabSet *tabSet() const { return m_tabs; }
    QScrollBar *scrollBar() const { return m_scrollBar; }
    QLabel *pageIcon(int which) const { return m_pageIcons.at(std::size_t(which)); }
    const PageTabs &tabMap() const { return m_tabMap; }
    PageTabs &tabMap() { return m_tabMap; }
    int numberOfPages() const { return m_tabMap.numberOfPages(); }
    // The selected tab position, 0-based (0 while none is selected).
    int selectedTabPosition() const;
    // The notebook page (1-based) of the selected tab.
    int selectedNotebookPage() const;

    // setNumberOfPagesAndTabs: tabs, scroll range and page icons for n pages.
    void setNumberOfPagesAndTabs(int n);
    // activateOrDeactivatePageIcons: no new page beyond the last one allowed,
    // no deletion of the only page or of a page with a maximized field.
    void activateOrDeactivatePageIcons();
    // Selects the tab; the strip's click handling follows when it changed.
    void selectTab(int tab);
    // Shows the notebook page of the tab and moves the scroll bar to it.
    void showPageOfTab(int tab);
    // clearAllPageNames: every caption back to "-".
    void clearAllPageNames();
    // The captions of the tabs, one per page, and after an operation of the
    // map: as many tabs as captions, each with its caption.
    QStringList captions() const;
    void applyCaptions(const QStringList &captions);

    void applyLayout(const WindowScaling::Layout &layout);
    void applyPictures(const SkinPictures &pictures);

private:
    PageControls &m_pages;
    Reporter &m_reporter;
    const MaximizedField &m_maximized;
    AdvTabSet *m_tabs = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    std::array<QLabel *, 4> m_pageIcons{};
    PageTabs m_tabMap;
};
