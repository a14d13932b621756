// The page tabs' clicks and moves, and the page and category designs applied to the controls.

#include "organizer/pages/NotebookPages.h"

#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/MaximizedField.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/PageOperations.h"
#include "organizer/storage/StorageContext.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

using namespace Qt::Literals::StringLiterals;

// ---- tabs -----------------------------------------------------------------

void NotebookPages::advTabSetClick()
{
    if (m_inTabClick)
        return;
    m_inTabClick = true;
    finishRename();
    m_activeTextField = nullptr;
    m_activeLineField = nullptr;
    leaveFieldModes();
    const int tab = selectedTabPosition();
    m_tabView->showPageOfTab(tab);
    m_actualPage = tab + 1;
    if (!loadingCategory())
        Q_EMIT userDataChanged();
    makeOnlyNamedCategoriesVisual();
    m_lastNavigationWasPage = true;
    m_inTabClick = false;
}

void NotebookPages::ScrollBarChange(int position)
{
    if (position != tabSet()->tabIndex() + 1 && numberOfPages() > 1) {
        selectTab(position - 1);
        makeOnlyNamedCategoriesVisual();
    }
}

void NotebookPages::onTabMoved(int from, int to)
{
    m_pageOperations->advTabSetTabMoved(from, to);
}

// ---- designs ---------------------------------------------------------------

void NotebookPages::makePageDesign(int page, int design)
{
    if (page < 1 || page > kMaxPages)
        return;
    // A page waiting as its record is filled and laid out by its own design first.
    m_pages->buildPage(page);
    m_pages->createPage(page);
    TPageLayout &layout = m_layouts.page(page);
    const PageDesigns::PagePlan plan = PageDesigns::makePageDesign(page, design, m_pages->metrics(), layout,
                                                                   m_pages->existingFieldCount(page));
    m_pages->applyPlan(plan);
    // The design shows the title line, unless the loaded file hid it.
    m_pages->titleLine(page)->setVisible(!m_titleHidden.at(std::size_t(page - 1)));
    if (design >= 2 && design <= designnames::lastDesign)
        m_pages->makeAllFollowingPageElementsInvisible(
            page, PageDesigns::getFieldNumberByPageDesign(design) + 1, layout);
}

void NotebookPages::makeAllPagesDesign()
{
    m_maximized->TurnMaximizeModeOff();
    // Pages still waiting as their records are laid out with the metrics of
    // the moment they are built.
    for (int page : tabMap().pagesInTabOrder())
        if (m_pages->pageBuilt(page))
            makePageDesign(page, m_layouts.getPageDesign(page));
}

void NotebookPages::makeCategoryDesign(int categoryDesign)
{
    m_titleHidden.fill(false);
    tabMap().resetTabToPage();
    const PageDesigns::CategoryDesignPlan plan = PageDesigns::makeCategoryDesign(categoryDesign, m_layouts);
    if (!plan.known)
        return;
    if (!plan.selectFirstTab)
        setNumberOfPagesAndTabs(plan.numberOfPages);
    for (int i = 0; i < plan.pageDesigns.size(); ++i)
        makePageDesign(i + 1, plan.pageDesigns.at(i));
    if (plan.selectFirstTab) {
        selectTab(0);
        m_tabView->showPageOfTab(0);
        setNumberOfPagesAndTabs(plan.numberOfPages);
    }
}

// ---- choosing designs ---------------------------------------------------------

int NotebookPages::getCategoryDesign() const
{
    return PageDesigns::getCategoryDesign(m_layouts, numberOfPages());
}

void NotebookPages::mnuPageDesignClick()
{
    if (m_host.lockActualCategoryForEdit())
        choosePageDesign();
}

void NotebookPages::choosePageDesign()
{
    const TraceScope trace(u"choosePageDesign"_s);
    const int page = m_pages->shownPage() + 1;
    const int current = m_layouts.getPageDesign(page);
    const int chosen = m_host.getDesignPage(current);
    const notebookrules::PageState state =
        pageState(m_session->snapshotOfPage(page, 0), tabSet()->tabCaption(selectedTabPosition()));
    int used = PageDesigns::getFieldNumberByPageDesign(current);
    if (current == designnames::freeformDesign) {
        used = 0;
        for (const notebookrules::FieldState &field : state.fields)
            used += field.visible ? 1 : 0;
    }
    PageDesigns::PageDesignDecision decision =
        PageDesigns::choosePageDesign(current, chosen, used, [&state](int from, int to) {
            return notebookrules::checkIfFieldsEmptyOnPageBeginningWith(state, from, to);
        });
    if (decision == PageDesigns::PageDesignDecision::NothingToDo)
        return;
    if (decision == PageDesigns::PageDesignDecision::AskFirst) {
        if (!m_storage.reporter().askYesNo(PageDesigns::fewerFieldsQuestion()))
            return;
        decision = chosen == designnames::undefinedDesign ? PageDesigns::PageDesignDecision::NotSupported
                                                          : PageDesigns::PageDesignDecision::Apply;
    }
    if (decision == PageDesigns::PageDesignDecision::NotSupported) {
        m_storage.reporter().showError(PageDesigns::notSupportedMessage());
        return;
    }
    makePageDesign(page, chosen);
    for (int n = 1; n <= PageDesigns::getFieldNumberByPageDesign(chosen); ++n)
        if (RichTextField *field = m_pages->fieldControl(page, n, false))
            field->update();
}

void NotebookPages::mnuCategoryDesignClick()
{
    const TraceScope trace(u"mnuCategoryDesignClick"_s);
    if (!m_host.lockActualCategoryForEdit())
        return;
    const int current = getCategoryDesign();
    const int chosen = m_host.getDesignCategory(current);
    if (PageDesigns::mnuCategoryDesignClick(current, chosen) ==
        PageDesigns::CategoryDesignDecision::NothingToDo)
        return;
    leaveFieldModes();
    const QString name = categoryButton(m_actualCategory)->caption();
    if (!m_storage.reporter().askYesNo(PageDesigns::categoryDesignQuestion(name)))
        return;
    m_session->clearCategoryControls();
    if (chosen > PageDesigns::kCategoryDesignCount)
        m_storage.reporter().showError(PageDesigns::categoryDesignNotSupportedMessage());
    else
        makeCategoryDesign(chosen);
    m_tabView->clearAllPageNames();
    const int tab = selectedTabPosition();
    tabSet()->setTabCaption(tab, PageDesigns::captionAfterCategoryDesign(name));
    m_tabView->showPageOfTab(tab);
    if (tabMap().tabToPage(tab) == 0) {
        LineField *title = m_pages->titleLine(1);
        if (!title->isHidden())
            title->setText(name);
    }
}
