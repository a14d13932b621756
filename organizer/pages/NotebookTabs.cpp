// The page tabs with the scroll bar, the page designs applied to the controls, and the maximized field.

#include "organizer/pages/NotebookPages.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/PageControls.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

// ---- tabs -----------------------------------------------------------------

void NotebookPages::setNumberOfPagesAndTabs(int n)
{
    const PageTabs::Change change = m_tabMap.setNumberOfPagesAndTabs(n);
    if (!change.valid) {
        m_storage.reporter().showError(PageTabs::invalidPageNumberMessage());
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

void NotebookPages::activateOrDeactivatePageIcons()
{
    const int n = numberOfPages();
    const bool newEnabled = n < kMaxPages;
    const bool deleteEnabled = n >= 2 && !m_maximizeModeOn;
    m_pageIcons.at(NewTab)->setVisible(newEnabled);
    m_pageIcons.at(NewTabDeactivated)->setVisible(!newEnabled);
    m_pageIcons.at(DeleteTab)->setVisible(deleteEnabled);
    m_pageIcons.at(DeleteTabDeactivated)->setVisible(!deleteEnabled);
}

void NotebookPages::selectTab(int tab)
{
    if (tab < 0 || tab >= m_tabs->count())
        tab = 0;
    if (m_tabs->tabIndex() == tab)
        showPageOfTab(tab);
    else
        m_tabs->setTabIndex(tab); // raises the click handling
}

void NotebookPages::showPageOfTab(int tab)
{
    m_pages->showPage(m_tabMap.tabToPage(tab));
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setValue(tab + 1);
}

void NotebookPages::advTabSetClick()
{
    if (m_inTabClick)
        return;
    m_inTabClick = true;
    finishRename();
    m_activeTextField = nullptr;
    m_activeLineField = nullptr;
    leaveFieldModes();
    const int tab = std::max(0, m_tabs->tabIndex());
    showPageOfTab(tab);
    m_actualPage = tab + 1;
    if (!m_loadingCategory)
        Q_EMIT userDataChanged();
    makeOnlyNamedCategoriesVisual();
    m_lastNavigationWasPage = true;
    m_inTabClick = false;
}

void NotebookPages::ScrollBarChange(int position)
{
    if (position != m_tabs->tabIndex() + 1 && numberOfPages() > 1) {
        selectTab(position - 1);
        makeOnlyNamedCategoriesVisual();
    }
}

void NotebookPages::clearAllPageNames()
{
    for (int t = 0; t < numberOfPages() && t < m_tabs->count(); ++t)
        m_tabs->setTabCaption(t, u"-"_s);
}

// ---- designs ---------------------------------------------------------------

void NotebookPages::makePageDesign(int page, int design)
{
    if (page < 1 || page > kMaxPages)
        return;
    m_pages->createPage(page);
    TPageLayout &layout = m_layouts.page(page);
    const PageDesigns::PagePlan plan = PageDesigns::makePageDesign(page, design, m_pages->metrics(), layout,
                                                                   m_pages->existingFieldCount(page));
    m_pages->applyPlan(plan);
    // The design shows the title line, unless the loaded file hid it.
    m_pages->titleLine(page)->setVisible(!m_titleHidden.at(std::size_t(page - 1)));
    if (design >= 2 && design <= PageDesigns::kLastDesign)
        m_pages->makeAllFollowingPageElementsInvisible(
            page, PageDesigns::getFieldNumberByPageDesign(design) + 1, layout);
}

void NotebookPages::makeAllPagesDesign()
{
    if (m_maximizeModeOn)
        TurnMaximizeModeOff();
    for (int page : m_tabMap.pagesInTabOrder())
        makePageDesign(page, m_layouts.getPageDesign(page));
}

void NotebookPages::makeCategoryDesign(int categoryDesign)
{
    m_titleHidden.fill(false);
    m_tabMap.resetTabToPage();
    const PageDesigns::CategoryDesignPlan plan = PageDesigns::makeCategoryDesign(categoryDesign, m_layouts);
    if (!plan.known)
        return;
    if (!plan.selectFirstTab)
        setNumberOfPagesAndTabs(plan.numberOfPages);
    for (int i = 0; i < plan.pageDesigns.size(); ++i)
        makePageDesign(i + 1, plan.pageDesigns.at(i));
    if (plan.selectFirstTab) {
        selectTab(0);
        showPageOfTab(0);
        setNumberOfPagesAndTabs(plan.numberOfPages);
    }
}

// ---- the maximized field ------------------------------------------------------

void NotebookPages::TurnMaximizeModeOn(QWidget *control)
{
    if (auto *field = qobject_cast<RichTextField *>(control)) {
        MaximizeFieldToFullScreen(field);
        return;
    }
    const QString name = control ? control->objectName() : QString();
    if (name.contains(u"Title"_s) || !name.contains(u"de"_s))
        return;
    const int page = names::getPageNumberOfQuirewellElement(name);
    const int field = names::getNumberOfQuirewellElement(name, false);
    if (page >= 1 && field >= 1)
        MaximizeFieldToFullScreen(m_pages->textField(page, field));
}

void NotebookPages::MaximizeFieldToFullScreen(RichTextField *field)
{
    if (!field)
        return;
    if (m_maximizeModeOn)
        m_storage.reporter().showError(u"Error! Maximize Mode already on! "_s +
                                       diagnostics::bugReportRequest());
    const PageMetrics &m = m_pages->metrics();
    if (field->geometry() == QRect(m.pageLeft, m.fieldAreaTop, m.pageWidth, m.fieldAreaHeight))
        return;
    m_maximizeModeOn = true;
    m_maximizedField = field;
    LineField *title1 = m_pages->titleLine(1);
    field->raise();
    field->setGeometry(m.pageLeft, m.snapToGridY(title1->y() + title1->height() + 2 * m.gridCellHeight),
                       m.pageWidth, m.snapToGridY(m.fieldAreaHeight + 2 * m.gridCellHeight));
    const int page = names::getPageNumberOfQuirewellElement(field->objectName());
    const int number = names::getNumberOfQuirewellElement(field->objectName(), false);
    if (LineField *line = m_pages->existingDescriptionLine(page, number)) {
        line->setGeometry(title1->geometry());
        line->raise();
    }
    DisplayMinimizeFieldPanel();
    activateOrDeactivatePageIcons();
}

void NotebookPages::DisplayMinimizeFieldPanel()
{
    const PageMetrics &m = m_pages->metrics();
    m_minimizeFieldPanel->setGeometry(m.pageLeft + m.pageWidth + m_pages->x() - 60,
                                      m_pages->y() + m.fieldAreaTop - 13, 43, 44);
    m_minimizeFieldPanel->show();
    m_minimizeFieldPanel->raise();
}

void NotebookPages::TurnMaximizeModeOff()
{
    if (!m_maximizeModeOn)
        return;
    m_maximizeModeOn = false;
    m_minimizeFieldPanel->hide();
    if (m_maximizedField)
        m_maximizedField->lower();
    makeAllPagesDesign();
    // The backgrounds stay the lowest of each page.
    for (int p = 1; p <= m_pages->createdPageCount(); ++p)
        m_pages->backgroundImage(p)->lower();
    activateOrDeactivatePageIcons();
}

// ---- choosing designs ---------------------------------------------------------

namespace {

notebookrules::PageState pageState(PageControls &pages, int page)
{
    notebookrules::PageState state;
    LineField *title = pages.existingTitleLine(page);
    state.titleExists = title != nullptr;
    state.titleVisible = title && !title->isHidden();
    state.titleText = title ? title->text() : QString();
    for (int n = 1; n <= pages.existingFieldCount(page); ++n) {
        notebookrules::FieldState field;
        RichTextField *rich = pages.fieldControl(page, n, false);
        field.visible = !rich->isHidden();
        LineField *line = pages.existingDescriptionLine(page, n);
        field.descriptionVisible = line && !line->isHidden();
        field.descriptionText = line ? line->text() : QString();
        field.textEmpty = !pages.pendingRtf(page, n) && rich->isEmptyField();
        state.fields.append(field);
    }
    return state;
}

} // namespace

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
    traceEnter(u"choosePageDesign"_s);
    const int page = m_pages->shownPage() + 1;
    const int current = m_layouts.getPageDesign(page);
    const int chosen = m_host.getDesignPage(current);
    const notebookrules::PageState state = pageState(*m_pages, page);
    int used = PageDesigns::getFieldNumberByPageDesign(current);
    if (current == PageDesigns::kFreeform) {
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
        decision = chosen == PageDesigns::kUndefined ? PageDesigns::PageDesignDecision::NotSupported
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
    traceEnter(u"mnuCategoryDesignClick"_s);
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
    clearCategoryControls();
    if (chosen > PageDesigns::kCategoryDesignCount)
        m_storage.reporter().showError(PageDesigns::categoryDesignNotSupportedMessage());
    else
        makeCategoryDesign(chosen);
    clearAllPageNames();
    const int tab = selectedTabPosition();
    m_tabs->setTabCaption(tab, PageDesigns::captionAfterCategoryDesign(name));
    showPageOfTab(tab);
    if (m_tabMap.tabToPage(tab) == 0) {
        LineField *title = m_pages->titleLine(1);
        if (!title->isHidden())
            title->setText(name);
    }
}
