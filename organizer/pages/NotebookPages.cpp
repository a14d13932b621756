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

namespace {

// A picture that reacts to a click, as the window's arrow and page images do.
class ClickableImage : public QLabel
{
public:
    ClickableImage(const QString &name, const QString &hint, QWidget *parent) : QLabel(parent)
    {
        setObjectName(name);
        setToolTip(hint);
        setCursor(Qt::PointingHandCursor);
        setScaledContents(true);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

} // namespace

NotebookPages::NotebookPages(QWidget *window, NotebookEnvironment environment)
    : QObject(window), m_window(window), m_env(std::move(environment))
{
    m_pages = new PageControls(window);
    PageControls::Handlers handlers;
    handlers.changed = [this](QWidget *control) { ctlOnChangeSaveTest(control); };
    handlers.entered = [this](QWidget *control) { rememberActive(control); };
    m_pages->setHandlers(std::move(handlers));
    if (m_env.user)
        m_pages->setWordWrap(m_env.user->userWordWrap);

    m_tabs = new AdvTabSet(window);
    m_tabs->setObjectName(u"AdvTabSet"_s);
    for (int i = 0; i < 6; ++i)
        m_tabs->addTab(u"-"_s);
    m_tabs->setTabIndex(0);
    connect(m_tabs, &AdvTabSet::click, this, &NotebookPages::advTabSetClick);
    connect(m_tabs, &AdvTabSet::change, this, [this](int) { finishRename(); });
    connect(m_tabs, &AdvTabSet::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
                resetSearchState();
                m_lastNavigationWasPage = true;
            });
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
    connect(m_tabs, &AdvTabSet::tabMoved, this, [this](int from, int to) {
        if (m_env.lockActualCategory ? !m_env.lockActualCategory() : false)
            return;
        if (!m_env.lockActualCategory)
            markCategoryChanged(true);
        auto swap = [this](int a, int b) {
            m_tabMap.swapTabs(a, b);
            const QString ca = m_tabs->tabCaption(a);
            m_tabs->setTabCaption(a, m_tabs->tabCaption(b));
            m_tabs->setTabCaption(b, ca);
        };
        for (int i = from; i < to; ++i)
            swap(i, i + 1);
        for (int i = from; i > to; --i)
            swap(i, i - 1);
        advTabSetClick();
    });

    m_scrollBar = new QScrollBar(Qt::Horizontal, window);
    m_scrollBar->setObjectName(u"scbScrollBar"_s);
    m_scrollBar->setRange(1, 6);
    m_scrollBar->setPageStep(1);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &NotebookPages::ScrollBarChange);

    const std::array<std::pair<QString, QString>, 4> icons{{
        {u"imgNewTab"_s, u"Insert a new Page"_s},
        {u"imgNewTabDeactivated"_s,
         u"It is not possible to insert a new Page\r\nThe maximum of 50 Pages has been reached."_s},
        {u"imgDeleteTab"_s, u"Delete the actual Page"_s},
        {u"imgDeleteTabDeactivated"_s, u"Delete Page not possible, one Page has to remain"_s},
    }};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto *image = new ClickableImage(icons.at(i).first, icons.at(i).second, window);
        m_pageIcons.at(i) = image;
    }

    for (int n = 1; n <= 20; ++n) {
        auto *button = new CategoryButton(n, window);
        m_buttons.at(std::size_t(n - 1)) = button;
        connect(button, &CategoryButton::clicked, this, &NotebookPages::btnCategoryClick);
        connect(button, &CategoryButton::mouseDown, this, &NotebookPages::onMouseDownOnButton);
    }
    auto *up = new ClickableImage(u"imgArrowUp"_s, u"Click to show previous row"_s, window);
    up->onClick = [this] { imgArrowUpClick(); };
    m_arrowUp = up;
    auto *down = new ClickableImage(u"imgArrowDown"_s, u"Click to show next row"_s, window);
    down->onClick = [this] { imgArrowDownClick(); };
    m_arrowDown = down;

    auto *panel = new ClickableImage(u"pnlMinimizeField"_s,
                                     u"Minimize back from full Page view  [CTRL + Space]"_s, window);
    panel->onClick = [this] { TurnMaximizeModeOff(); };
    panel->hide();
    m_minimizeFieldPanel = panel;

    applyPictures(SkinPictures{});
    setNumberOfPagesAndTabs(6);
    makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
    setArrowsForColumn();
}

NotebookPages::~NotebookPages() = default;

// ---- look and geometry ---------------------------------------------------

void NotebookPages::applyLayout(const WindowScaling::Layout &layout)
{
    m_layout = layout;
    m_layoutApplied = true;
    m_pages->setGeometry(layout.notebook);
    m_pages->setMetrics(layout.page);
    PageControls::Fonts fonts = m_pages->fonts();
    fonts.textSize = layout.standardTextSize;
    fonts.titleSize = layout.standardTitleSize;
    fonts.descriptionSize = layout.standardDescriptionSize;
    m_pages->setFonts(fonts);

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
    m_arrowUp->setGeometry(layout.arrowUp);
    m_arrowDown->setGeometry(layout.arrowDown);
    placeCategoryButtons();
    applyPictures(m_pictures);
    makeAllPagesDesign();
    activateOrDeactivatePageIcons();
}

void NotebookPages::placeCategoryButtons()
{
    if (!m_layoutApplied)
        return;
    QFont font = m_buttons.front()->font();
    font.setPixelSize(std::max(9, roundHalfEven(20 * m_layout.scaleFactor * 0.8)));
    for (int n = 1; n <= 20; ++n) {
        CategoryButton *button = categoryButton(n);
        button->setFont(font);
        button->setGeometry(m_layout.categoryButtonRect(n, n == m_indentedCategory));
    }
}

void NotebookPages::applyPictures(const SkinPictures &pictures)
{
    m_pictures = pictures;
    const QSize buttonSize =
        m_layoutApplied ? QSize(m_layout.categoryButtonWidth, m_layout.categoryButtonHeight) : QSize(96, 24);
    if (!pictures.categoryButtonImages.isEmpty()) {
        m_buttonImages = pictures.categoryButtonImages;
    } else {
        m_buttonImages = BuiltInPictures().categoryButtonImages(buttonSize);
    }
    const QSize pageSize = m_pages->size().isEmpty() ? QSize(800, 600) : m_pages->size();
    m_pages->setPageBackground(pictures.picture(SkinPicture::Background, pageSize));
    m_arrowUp->setPixmap(QPixmap::fromImage(pictures.picture(SkinPicture::ArrowUp, m_arrowUp->size())));
    m_arrowDown->setPixmap(QPixmap::fromImage(pictures.picture(SkinPicture::ArrowDown, m_arrowDown->size())));
    if (!pictures.isBuiltIn(SkinPicture::Tab))
        m_tabs->setTabPicture(pictures.tabBackground);
    if (!pictures.isBuiltIn(SkinPicture::TabSelected))
        m_tabs->setSelectedTabPicture(pictures.tabBackgroundSelected);
    m_tabs->setBackgroundColor(pictures.windowColour());
    const BuiltInPictures builtIn(ArtworkPalette::matching(pictures.windowColour()));
    const std::array<WindowPicture, 4> which{WindowPicture::NewTab, WindowPicture::NewTabDeactivated,
                                             WindowPicture::DeleteTab, WindowPicture::DeleteTabDeactivated};
    for (std::size_t i = 0; i < which.size(); ++i) {
        QLabel *icon = m_pageIcons.at(i);
        const QSize size = icon->size().isEmpty() ? designSize(which.at(i)) : icon->size();
        icon->setPixmap(QPixmap::fromImage(builtIn.render(which.at(i), size)));
    }
    m_minimizeFieldPanel->setPixmap(
        QPixmap::fromImage(builtIn.render(WindowPicture::MinimizeField, QSize(36, 38))));
    refreshColumns();
}

void NotebookPages::setMainFont(const QString &family)
{
    PageControls::Fonts fonts = m_pages->fonts();
    fonts.family = family;
    m_pages->setFonts(fonts);
}

// ---- the seam ------------------------------------------------------------

void NotebookPages::leaveFieldModes()
{
    traceEnter(u"leaveFieldModes"_s);
    if (m_maximizeModeOn)
        TurnMaximizeModeOff();
    if (m_env.freeformModeOn && m_env.freeformModeOn() && m_env.cancelFreeform)
        m_env.cancelFreeform();
}

bool NotebookPages::fieldModeActive() const
{
    return m_maximizeModeOn || (m_env.freeformModeOn && m_env.freeformModeOn());
}

void NotebookPages::finishRename()
{
    if (m_env.finishRename)
        m_env.finishRename();
}

void NotebookPages::resetSearchState()
{
    if (m_env.resetSearchState)
        m_env.resetSearchState();
}

void NotebookPages::focusFirstFieldOfVisiblePage()
{
    const int page = m_tabMap.tabToPage(std::max(0, m_tabs->tabIndex())) + 1;
    if (RichTextField *field = m_pages->existingTextField(page, 1); field && !field->isHidden())
        field->setFocus();
    else if (m_env.focusSearchBox)
        m_env.focusSearchBox();
}

void NotebookPages::setActualPosition(int column, int category, int page)
{
    NotebookController::setActualPosition(column, category, page);
    m_column = std::clamp(column, 1, 3);
    m_actualCategory = std::clamp(category, 1, 20);
    m_indentedCategory = m_actualCategory;
    m_actualPage = std::clamp(page, 1, kMaxPages);
    setArrowsForColumn();
}

int NotebookPages::selectedTabPosition() const
{
    return std::max(0, m_tabs->tabIndex());
}

// ---- category buttons -----------------------------------------------------

CategoryButton *NotebookPages::categoryButton(int number) const
{
    if (number < 1 || number > 20)
        return nullptr;
    return m_buttons.at(std::size_t(number - 1));
}

void NotebookPages::refreshColumns()
{
    if (!m_env.columns)
        return;
    const TColumn &column = m_env.columns->column(m_column);
    const int height = m_buttons.front()->height();
    for (int n = 1; n <= 20; ++n) {
        CategoryButton *button = categoryButton(n);
        const TCategory &category = column.category(n);
        button->setCaption(category.categoryName);
        const int index = categoryButtonImageIndex(int(category.categoryColor));
        if (index >= 0 && index < m_buttonImages.size())
            button->setPicture(index, m_buttonImages.at(index));
        button->resize(button->width(), height);
    }
}

void NotebookPages::showCategoryButtons(bool onlyNamed)
{
    if (onlyNamed)
        makeOnlyNamedCategoriesVisual();
    else
        makeAllCategoriesVisible();
}

void NotebookPages::makeOnlyNamedCategoriesVisual()
{
    if (!m_env.user || !m_env.user->userCategoriesAutoHide)
        return;
    for (int n = 1; n <= 20; ++n) {
        CategoryButton *button = categoryButton(n);
        button->setVisible(!button->caption().isEmpty() || n == m_actualCategory);
    }
}

void NotebookPages::makeAllCategoriesVisible()
{
    for (CategoryButton *button : m_buttons)
        button->show();
}

void NotebookPages::indentPositionOfCategoryButton(int number)
{
    CategoryButton *button = categoryButton(number);
    if (!button)
        return;
    if (m_layoutApplied)
        button->move(m_layout.categoryButtonIndentedLeft, button->y());
    button->show();
    button->raise();
}

void NotebookPages::UNindentPositionOfCategoryButton(int number)
{
    CategoryButton *button = categoryButton(number);
    if (!button)
        return;
    if (m_layoutApplied)
        button->move(m_layout.categoryButtonPlainLeft, button->y());
    button->update();
}

void NotebookPages::UNindentPositionOfALLCategoryButtons()
{
    for (int n = 1; n <= 20; ++n)
        UNindentPositionOfCategoryButton(n);
}

void NotebookPages::btnCategoryClick(int number)
{
    traceEnter(u"btnCategoryClick"_s);
    finishRename();
    CategorySelected(number);
    m_lastNavigationWasPage = false;
    makeOnlyNamedCategoriesVisual();
}

void NotebookPages::onMouseDownOnButton(int number, Qt::MouseButton button, bool doubleClick)
{
    if (m_env.testColumnsTimestampAndReloadIfChanged)
        m_env.testColumnsTimestampAndReloadIfChanged();
    if (doubleClick) {
        // Renaming a category belongs to the category operations.
        finishRename();
        return;
    }
    if (button == Qt::RightButton) {
        btnCategoryClick(number);
        return;
    }
    if (button == Qt::LeftButton) {
        finishRename();
        if (number != m_actualCategory)
            CategorySelected(number);
    }
}

void NotebookPages::CategorySelected(int number)
{
    traceEnter(u"CategorySelected"_s);
    finishRename();
    leaveFieldModes();
    if (number < 1 || number > 20) {
        if (m_env.storage)
            m_env.storage->reporter().showError(
                u"Unexpected Bug! Category selected is out of Range (1-20). Please report this bug to "_s +
                contact::supportAddress() + u"!"_s);
        return;
    }
    if (number == m_actualCategory)
        return;
    m_activeTextField = nullptr;
    m_activeLineField = nullptr;
    resetSearchState();
    UNindentPositionOfCategoryButton(m_indentedCategory);
    indentPositionOfCategoryButton(number);
    if (!SaveCategory()) {
        // The category being left could not be saved: stay on it, with the
        // edits still in the controls, so that nothing typed is lost.
        UNindentPositionOfCategoryButton(number);
        indentPositionOfCategoryButton(m_actualCategory);
        makeOnlyNamedCategoriesVisual();
        return;
    }
    m_actualCategory = number;
    m_indentedCategory = number;
    NotebookController::setActualPosition(m_column, m_actualCategory, m_actualPage);
    LoadCategory();
    if (m_env.setUserDataChanged)
        m_env.setUserDataChanged();
    traceLeave(u"CategorySelected"_s);
}

void NotebookPages::setArrowsForColumn()
{
    m_arrowUp->setVisible(m_column != 1);
    m_arrowDown->setVisible(m_column != 3);
}

void NotebookPages::selectColumn(int column)
{
    traceEnter(u"selectColumn"_s + QString::number(column));
    if (column < 1 || column > 3)
        return;
    finishRename();
    if (m_env.saveUserData && !(m_env.searchRunning && m_env.searchRunning()))
        m_env.saveUserData();
    leaveFieldModes();
    if (!SaveCategory()) {
        // Stay on the column and the category whose edits could not be saved.
        setArrowsForColumn();
        return;
    }
    if (m_env.testColumnsTimestampAndReloadIfChanged)
        m_env.testColumnsTimestampAndReloadIfChanged();
    m_column = column;
    if (m_env.user)
        m_env.user->userSelectedColumn = std::uint8_t(column);
    if (m_env.applyUserDataConfiguration) {
        m_env.applyUserDataConfiguration();
    } else if (m_env.user) {
        const TColumnPosition &position = m_env.user->userColumn(column);
        setActualPosition(column, position.columnLastSelectedCategory, position.columnLastSelectedPage);
    }
    refreshColumns();
    const int page = m_actualPage;
    LoadCategory();
    selectTab(numberOfPages() < page ? 0 : page - 1);
    UNindentPositionOfALLCategoryButtons();
    indentPositionOfCategoryButton(m_actualCategory);
    makeOnlyNamedCategoriesVisual();
    setArrowsForColumn();
    if (m_env.setUserDataChanged)
        m_env.setUserDataChanged();
}

void NotebookPages::imgArrowUpClick()
{
    const int from = m_column;
    m_arrowUp->hide();
    m_arrowDown->hide();
    if (from == 2)
        selectColumn(1);
    else if (from == 3)
        selectColumn(2);
    else
        setArrowsForColumn();
}

void NotebookPages::imgArrowDownClick()
{
    const int from = m_column;
    m_arrowUp->hide();
    m_arrowDown->hide();
    if (from == 1)
        selectColumn(2);
    else if (from == 2)
        selectColumn(3);
    else
        setArrowsForColumn();
}

void NotebookPages::warpToPage(const QString &link)
{
    traceEnter(u"warpToPage"_s);
    if (link.size() < 4 || (link.at(0) != u'(' && link.at(0) != u'['))
        return;
    int close = link.indexOf(u')');
    if (close < 0)
        close = link.indexOf(u']');
    // The closing bracket stands at character 5, 6 or 7.
    if (close < 4 || close > 6)
        return;
    const QString categoryPart = link.at(2) == u'/' ? link.mid(1, 1) : link.mid(1, 2);
    const int slash = link.indexOf(u'/');
    const QString pagePart = slash >= 0 && slash < close ? link.mid(slash + 1, close - slash - 1) : QString();
    bool ok = false;
    const int index = categoryPart.toInt(&ok);
    if (!ok || index < 1 || index > 60)
        return;
    if (index != actualCategoryIndex()) {
        leaveFieldModes();
        if (!SaveCategory())
            return;
        const int column = (index - 1) / 20 + 1;
        if (column != m_column) {
            selectColumn(column);
            if (m_column != column)
                return;
        }
        CategorySelected(index - (column - 1) * 20);
        if (m_actualCategory != index - (column - 1) * 20)
            return;
    }
    bool pageOk = false;
    int page = pagePart.toInt(&pageOk);
    if (pageOk && page > 0) {
        page = std::min(page, numberOfPages());
        selectTab(page - 1);
        showPageOfTab(page - 1);
        makeOnlyNamedCategoriesVisual();
    }
}

// ---- tabs -----------------------------------------------------------------

void NotebookPages::setNumberOfPagesAndTabs(int n)
{
    const PageTabs::Change change = m_tabMap.setNumberOfPagesAndTabs(n);
    if (!change.valid) {
        if (m_env.storage)
            m_env.storage->reporter().showError(PageTabs::invalidPageNumberMessage());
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
    NotebookController::setActualPosition(m_column, m_actualCategory, m_actualPage);
    if (m_env.setUserDataChanged && !m_loadingCategory)
        m_env.setUserDataChanged();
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

// ---- loading and saving ------------------------------------------------------

QString NotebookPages::categoryPath() const
{
    const QString folder = m_env.storage ? m_env.storage->programFolder() : QString();
    return names::getCategoryFileAndPath(folder, m_column, m_actualCategory);
}

void NotebookPages::clearCategoryControls()
{
    // Only what holds something is touched, so a switch costs nothing for
    // the many controls the categories before left empty.
    for (int p = 1; p <= m_pages->createdPageCount(); ++p) {
        if (LineField *title = m_pages->existingTitleLine(p)) {
            if (!title->text().isEmpty())
                title->clear();
            PageControls::setLineColours(title, categorycolor::clBlack, categorycolor::clWhite);
        }
        for (int n = 1; n <= m_pages->existingFieldCount(p); ++n) {
            RichTextField *field = m_pages->fieldControl(p, n, false);
            m_pages->dropPendingRtf(p, n);
            if (!field->document()->isEmpty() || field->isChangedSinceLoad())
                field->loadRtf({});
            PageControls::setFieldBackground(field, categorycolor::clWhite);
        }
        for (int n = 1; n <= kMaxFields; ++n) {
            if (LineField *line = m_pages->existingDescriptionLine(p, n)) {
                if (!line->text().isEmpty())
                    line->clear();
                PageControls::setLineColours(line, categorycolor::clBlack, categorycolor::clWhite);
            }
        }
    }
}

void NotebookPages::fillControls(const CategoryRecord &record)
{
    int r = 0;
    for (const CategoryPageRecord &page : record.pages) {
        ++r;
        if (r > kMaxPages)
            break;
        setNumberOfPagesAndTabs(r);
        m_pages->createPage(r);
        m_tabs->setTabCaption(r - 1, page.name);
        LineField *title = m_pages->titleLine(r);
        if (page.titleVisible) {
            title->setText(categoryfile::limitLineField(page.titleText));
            PageControls::setLineColours(title, page.titleFontColor, page.titleBackgroundColor);
            title->show();
        } else {
            title->hide();
        }
        TPageLayout &layout = m_layouts.page(r);
        notebookrules::applyLoadedPage(layout, page);
        int j = 0;
        for (const CategoryFieldRecord &field : page.fields) {
            ++j;
            if (j > kMaxFields)
                break;
            LineField *line = m_pages->descriptionLine(r, j);
            if (field.descriptionVisible) {
                line->setText(categoryfile::limitLineField(field.descriptionText));
                PageControls::setLineColours(line, field.descriptionFontColor,
                                             field.descriptionBackgroundColor);
            } else {
                line->clear();
            }
            RichTextField *rich = m_pages->fieldControl(r, j, true);
            PageControls::setFieldBackground(rich, field.backgroundColor);
            if (!field.isEmpty)
                m_pages->setPendingRtf(r, j, field.rtf);
        }
        makePageDesign(r, page.design);
    }
    setNumberOfPagesAndTabs(r > 0 ? std::min(r, kMaxPages) : 2);
}

void NotebookPages::LoadCategory()
{
    traceEnter(u"LoadCategory"_s);
    if (!m_env.storage)
        return;
    StorageContext &storage = *m_env.storage;
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"LoadCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return;
    }
    if (m_maximizeModeOn)
        TurnMaximizeModeOff();
    m_loadingCategory = true;
    const QString path = categoryPath();
    m_categoryTimestamp = files::fileTimestamp(storage.fs(), path);

    clearCategoryControls();
    m_tabMap.resetTabToPage();
    selectTab(0);
    showPageOfTab(0);

    const categoryfile::ReadResult read = categorystore::readCategoryFile(storage, path);
    if (read.state == CATEGORY_ERRORINDEX || read.state == CATEGORY_ERRORLOCKED) {
        // A damaged or unreadable file is never saved over: nothing more runs.
        m_loadingCategory = false;
        if (read.state == CATEGORY_ERRORINDEX)
            diagnostics::showLoadErrorDamaged(storage.reporter(), path);
        else
            diagnostics::showLoadErrorLocked(storage.reporter(), path);
        m_categoryChanged = false;
        storage.runEmergencyExit();
        return;
    }
    if (read.state == CATEGORY_ERRORNOTEXISTS) {
        traceLine(u"Exception: Category "_s + path + u" not found. It'll be created!"_s);
        makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
        setNumberOfPagesAndTabs(2);
        clearAllPageNames();
        selectTab(0);
        showPageOfTab(0);
        categorystore::createMissingCategoryFile(storage, path);
        m_categoryTimestamp = files::fileTimestamp(storage.fs(), path);
        markCategoryChanged(false);
    } else if (read.emptyMarker) {
        for (int page = 1; page <= m_pages->createdPageCount(); ++page)
            if (LineField *title = m_pages->existingTitleLine(page))
                title->show();
        makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
        clearAllPageNames();
        // An empty category shows the title lines of its pages.
        for (int page = 1; page <= numberOfPages(); ++page)
            m_pages->titleLine(page)->show();
    } else {
        fillControls(read.record);
    }

    const bool startingUp = m_env.startingUp && m_env.startingUp();
    const int tab = startingUp && numberOfPages() >= m_actualPage ? m_actualPage - 1 : 0;
    m_loadingCategory = false;
    m_categoryChanged = false;
    selectTab(tab);
    showPageOfTab(tab);
    m_actualPage = tab + 1;
    NotebookController::setActualPosition(m_column, m_actualCategory, m_actualPage);
    if (m_env.windowVisible && m_env.windowVisible())
        focusFirstFieldOfVisiblePage();
    traceLeave(u"LoadCategory"_s);
}

CategoryRecord NotebookPages::categoryFromControls() const
{
    CategoryRecord record;
    if (m_env.columns)
        record.name = m_env.columns->column(m_column).category(m_actualCategory).categoryName;
    for (int t = 0; t < numberOfPages(); ++t) {
        const int p = m_tabMap.tabToPage(t) + 1;
        const TPageLayout &layout = m_layouts.page(p);
        CategoryPageRecord page;
        page.name = m_tabs->tabCaption(t);
        page.design = layout.pageDesign;
        if (LineField *title = m_pages->existingTitleLine(p)) {
            page.titleVisible = !title->isHidden();
            page.titleText = title->text();
            page.titleFontColor = PageControls::fontColour(title);
            page.titleBackgroundColor = PageControls::backgroundColour(title);
        }
        const int fields = PageDesigns::fieldCountForSaving(layout);
        for (int n = 1; n <= fields; ++n) {
            RichTextField *rich = m_pages->fieldControl(p, n, false);
            if (!rich)
                break;
            if (rich->isHidden())
                continue;
            CategoryFieldRecord field;
            LineField *line = m_pages->existingDescriptionLine(p, n);
            field.descriptionVisible = line && !line->isHidden();
            if (field.descriptionVisible) {
                field.descriptionText = line->text();
                field.descriptionFontColor = PageControls::fontColour(line);
                field.descriptionBackgroundColor = PageControls::backgroundColour(line);
            }
            field.backgroundColor = PageControls::backgroundColour(rich);
            // Freeform rectangles are the stored ones, which the layout
            // editor keeps up to date; converting the pixels back would let
            // them drift by rounding at every save.
            const TFieldLayout &stored = layout.field(n);
            field.left = stored.fieldLeft;
            field.top = stored.fieldTop;
            field.width = stored.fieldWidth;
            field.height = stored.fieldHeight;
            if (const QByteArray *pending = m_pages->pendingRtf(p, n)) {
                // Never shown since the load: exactly what was loaded.
                field.isEmpty = false;
                field.rtf = *pending;
            } else {
                field.isEmpty = rich->isEmptyField();
                if (!field.isEmpty)
                    field.rtf = rich->saveRtf();
            }
            page.fields.append(field);
        }
        record.pages.append(page);
    }
    record.empty = notebookrules::checkIfWholeCategoryIsEmpty(record);
    return record;
}

bool NotebookPages::SaveCategory()
{
    traceEnter(u"SaveCategory"_s);
    if (!m_categoryChanged || !m_env.storage)
        return true;
    StorageContext &storage = *m_env.storage;
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"SaveCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return false;
    }
    m_savingCategory = true;
    RichTextField *remaximize = nullptr;
    if (m_maximizeModeOn) {
        remaximize = m_maximizedField;
        TurnMaximizeModeOff();
    }
    const QString path = categoryPath();
    const QByteArray bytes = categoryfile::write(categoryFromControls());
    const categorystore::SaveResult result = categorystore::writeCategoryFile(storage, path, bytes);
    bool saved = false;
    switch (result.outcome) {
    case categorystore::SaveOutcome::Saved:
        m_categoryTimestamp = result.timestamp;
        markCategoryChanged(false);
        storage.saveFailureReported = false;
        saved = true;
        break;
    case categorystore::SaveOutcome::WriteFailed:
        m_savingCategory = false;
        if (!storage.saveFailureReported) {
            const StorageContext::RetryAnswer answer = storage.askRetrySave(path);
            storage.saveFailureReported = true;
            if (answer == StorageContext::RetryAnswer::Retry) {
                saved = SaveCategory();
                m_savingCategory = true;
            }
        }
        storage.allowExitNoSave();
        break;
    case categorystore::SaveOutcome::RenameFailed:
        m_savingCategory = false;
        storage.reporter().showError(result.message);
        storage.runEmergencyExit();
        return false;
    }
    m_savingCategory = false;
    if (remaximize && saved)
        MaximizeFieldToFullScreen(remaximize);
    traceLeave(u"SaveCategory END"_s);
    return saved;
}

void NotebookPages::markCategoryChanged(bool changed)
{
    m_categoryChanged = changed;
    if (m_env.categoryChangedShown)
        m_env.categoryChangedShown(changed);
    Q_EMIT changedStateShown(changed);
}

void NotebookPages::ctlOnChangeSaveTest(QWidget *control)
{
    if (m_loadingCategory || (m_env.startingUp && m_env.startingUp()))
        return;
    if (!m_categoryChanged) {
        if (m_env.lockActualCategory)
            m_env.lockActualCategory();
        else
            markCategoryChanged(true);
    }
    if (auto *line = qobject_cast<LineField *>(control)) {
        if (line->maxLength() > 0 && line->maxLength() - 1 < line->text().size() && line->hasFocus() &&
            m_env.storage)
            m_env.storage->reporter().showError(
                u"Textfield is full! Delete some lines or use another one!"_s);
    }
}

void NotebookPages::rememberActive(QWidget *control)
{
    if (auto *field = qobject_cast<RichTextField *>(control))
        m_activeTextField = field;
    else if (auto *line = qobject_cast<LineField *>(control))
        m_activeLineField = line;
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
    if (m_maximizeModeOn && m_env.storage)
        m_env.storage->reporter().showError(u"Error! Maximize Mode already on! "_s +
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
