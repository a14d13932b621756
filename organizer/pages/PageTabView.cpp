#include "organizer/pages/PageTabView.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/diagnostics/Reporter.h"
#include "organizer/pages/ClickableImage.h"
#include "organizer/pages/MaximizedField.h"
#include "organizer/pages/PageControls.h"
#include "platform/widgets/AdvTabSet.h"

#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

PageTabView::PageTabView(QWidget *window, PageControls &pages, Reporter &reporter,
                         const MaximizedField &maximized)
    : QObject(window), m_pages(pages), m_reporter(reporter), m_maximized(maximized)
{
    m_tabs = new AdvTabSet(window);
    m_tabs->setObjectName(u"AdvTabSet"_s);
    for (int i = 0; i < 6; ++i)
        m_tabs->addTab(u"-"_s);
    m_tabs->setTabIndex(0);
    connect(m_tabs, &AdvTabSet::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos, bool) {
                // A right click beside the tabs opens no menu; on a tab it selects it first.
                if (button != Qt::RightButton)
                    return;
                m_tabs->setAutoPopup(false);
                if (m_tabs->tabIndex() < 0) {
                    selectTab(0);
                    return;
                }
                const int tab = m_tabs->tabAt(pos);
                if (tab >= 0 && tab < numberOfPages()) {
                    selectTab(tab);
                    m_tabs->setAutoPopup(true);
                }
            });

    m_scrollBar = new QScrollBar(Qt::Horizontal, window);
    m_scrollBar->setObjectName(u"scbScrollBar"_s);
    m_scrollBar->setRange(1, 6);
    m_scrollBar->setPageStep(1);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);

    const std::array<std::pair<QString, QString>, 4> icons{{
        {u"imgNewTab"_s, u"Insert a new Page"_s},
        {u"imgNewTabDeactivated"_s,
         u"It is not possible to insert a new Page\r\nThe maximum of 50 Pages has been reached."_s},
        {u"imgDeleteTab"_s, u"Delete the actual Page"_s},
        {u"imgDeleteTabDeactivated"_s, u"Delete Page not possible, one Page has to remain"_s},
    }};
    for (std::size_t i = 0; i < icons.size(); ++i)
        m_pageIcons.at(i) = new ClickableImage(icons.at(i).first, icons.at(i).second, window);
}

int PageTabView::selectedTabPosition() const
{
    return std::max(0, m_tabs->tabIndex());
}

int PageTabView::selectedNotebookPage() const
{
    return m_tabMap.tabToPage(selectedTabPosition()) + 1;
}

void PageTabView::setNumberOfPagesAndTabs(int n)
{
    const PageTabs::Change change = m_tabMap.setNumberOfPagesAndTabs(n);
    if (!change.valid) {
        m_reporter.showError(PageTabs::invalidPageNumberMessage());
        return;
    }
    activateOrDeactivatePageIcons();
    {
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setRange(change.scrollMinimum, change.scrollMaximum);
    }
    while (m_tabs->count() < n)
        m_tabs->addTab(u"-"_s);
    while (m_tabs->count() > n)
        m_tabs->removeTab(m_tabs->count() - 1);
}

void PageTabView::activateOrDeactivatePageIcons()
{
    const int n = numberOfPages();
    const bool newEnabled = n < kMaxPages;
    const bool deleteEnabled = n >= 2 && !m_maximized.maximizeModeOn();
    m_pageIcons.at(NewTab)->setVisible(newEnabled);
    m_pageIcons.at(NewTabDeactivated)->setVisible(!newEnabled);
    m_pageIcons.at(DeleteTab)->setVisible(deleteEnabled);
    m_pageIcons.at(DeleteTabDeactivated)->setVisible(!deleteEnabled);
}

void PageTabView::selectTab(int tab)
{
    if (tab < 0 || tab >= m_tabs->count())
        tab = 0;
    if (m_tabs->tabIndex() == tab)
        showPageOfTab(tab);
    else
        m_tabs->setTabIndex(tab); // raises the click handling
}

void PageTabView::showPageOfTab(int tab)
{
    m_pages.showPage(m_tabMap.tabToPage(tab));
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setValue(tab + 1);
}

void PageTabView::clearAllPageNames()
{
    for (int t = 0; t < numberOfPages() && t < m_tabs->count(); ++t)
        m_tabs->setTabCaption(t, u"-"_s);
}

QStringList PageTabView::captions() const
{
    QStringList result = m_tabs->captions().mid(0, numberOfPages());
    while (result.size() < numberOfPages())
        result.append(u"-"_s);
    return result;
}

void PageTabView::applyCaptions(const QStringList &captions)
{
    setNumberOfPagesAndTabs(int(captions.size()));
    for (int t = 0; t < captions.size() && t < m_tabs->count(); ++t) {
        if (m_tabs->tabCaption(t) != captions.at(t))
            m_tabs->setTabCaption(t, captions.at(t));
    }
}

void PageTabView::applyLayout(const WindowScaling::Layout &layout)
{
    m_scrollBar->setGeometry(layout.scrollBar);
    m_tabs->setGeometry(layout.tabStrip.rect);
    QFont tabFont(u"Tahoma"_s);
    tabFont.setStyleHint(QFont::SansSerif);
    tabFont.setPointSize(layout.tabStrip.fontSize);
    m_tabs->setFont(tabFont);
    m_tabs->setStartMargin(layout.tabStrip.startMargin);
    if (layout.tabStrip.leftMargin > 0) {
        QMargins margins = m_tabs->tabMargins();
        margins.setLeft(layout.tabStrip.leftMargin);
        margins.setRight(layout.tabStrip.rightMargin);
        m_tabs->setTabMargins(margins);
    }
    m_tabs->setTabHeight(std::max(20, layout.tabStrip.rect.height() - 6));
    for (std::size_t i = 0; i < m_pageIcons.size(); ++i) {
        const QRect panel = i < 2 ? layout.newTabPanel : layout.deleteTabPanel;
        m_pageIcons.at(i)->setGeometry(panel.translated(layout.tabPanelImage.topLeft()).left(),
                                       panel.top() + std::max(0, (panel.height() - panel.width()) / 2),
                                       panel.width(), panel.width());
    }
}

void PageTabView::applyPictures(const SkinPictures &pictures)
{
    if (!pictures.isBuiltIn(SkinPicture::Tab))
        m_tabs->setTabPicture(pictures.tabBackground);
    if (!pictures.isBuiltIn(SkinPicture::TabSelected))
        m_tabs->setSelectedTabPicture(pictures.tabBackgroundSelected);
    m_tabs->setBackgroundColor(pictures.windowColour());
    // A slim rounded track under the page, in the frame's colours.
    const QColor frame = pictures.windowColour();
    const bool dark = frame.lightness() < 128;
    const QColor track = dark ? frame.darker(125) : frame.darker(110);
    const QColor handle = dark ? frame.lighter(190) : frame.darker(135);
    m_scrollBar->setStyleSheet(
        u"QScrollBar:horizontal { background: %1; border: none; border-radius: 4px; margin: 3px 0px; }"
        u"QScrollBar::handle:horizontal { background: %2; border-radius: 4px; min-width: 48px; }"
        u"QScrollBar::handle:horizontal:hover { background: %3; }"
        u"QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0px; border: none; }"
        u"QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"_s.arg(
            track.name(), handle.name(), handle.lighter(115).name()));
    const BuiltInPictures builtIn(ArtworkPalette::matching(pictures.windowColour()));
    const std::array<WindowPicture, 4> which{WindowPicture::NewTab, WindowPicture::NewTabDeactivated,
                                             WindowPicture::DeleteTab, WindowPicture::DeleteTabDeactivated};
    for (std::size_t i = 0; i < which.size(); ++i) {
        QLabel *icon = m_pageIcons.at(i);
        const QSize size = icon->size().isEmpty() ? designSize(which.at(i)) : icon->size();
        icon->setPixmap(QPixmap::fromImage(builtIn.render(which.at(i), size)));
    }
}
