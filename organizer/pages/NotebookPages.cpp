#include "organizer/pages/NotebookPages.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/CategoryButtons.h"
#include "organizer/pages/CategoryOperations.h"
#include "organizer/pages/ClickableImage.h"
#include "organizer/pages/ClipboardMarkers.h"
#include "organizer/pages/FreeformEditor.h"
#include "organizer/pages/MaximizedField.h"
#include "organizer/pages/PageOperations.h"
#include "organizer/pages/RenameBox.h"
#include "organizer/pages/SearchHooks.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"
#include "platform/widgets/AdvTabSet.h"

#include <QLabel>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

NotebookPages::NotebookPages(QWidget *window, StorageContext &storage, ColumnStore &columns, TUser &user,
                             NotebookHost &host)
    : QObject(window), m_window(window), m_user(user), m_host(host), m_storage(storage), m_columns(columns)
{
    // The first controls take the user's main family at once: each font is
    // then resolved and laid out once rather than first in a family never shown.
    PageControls::Fonts fonts;
    if (!m_user.userFontMain.isEmpty())
        fonts.family = m_user.userFontMain;
    m_pages = new PageControls(window, fonts);
    m_pagesAlive = m_pages;
    m_session = new CategorySession(*this, storage, columns, host);
    connect(m_session, &CategorySession::changedStateShown, this, &NotebookPages::changedStateShown);
    connect(m_session, &CategorySession::saved, this, &NotebookPages::categorySaved);
    PageControls::Handlers handlers;
    handlers.changed = [this](QWidget *control) { m_session->ctlOnChangeSaveTest(control); };
    handlers.entered = [this](QWidget *control) { rememberActive(control); };
    handlers.created = [this](QWidget *control) { Q_EMIT fieldCreated(control); };
    m_pages->setHandlers(std::move(handlers));
    m_pages->setBuilder(
        [this](int page, const CategoryPageRecord &record) { m_session->buildDeferredPage(page, record); });
    m_pages->setWordWrap(m_user.userWordWrap);

    m_maximized = new MaximizedField(window, *m_pages, storage.reporter());
    connect(m_maximized, &MaximizedField::pagesNeedLayout, this, &NotebookPages::makeAllPagesDesign);
    connect(m_maximized, &MaximizedField::modeChanged, this,
            [this] { m_tabView->activateOrDeactivatePageIcons(); });

    m_tabView = new PageTabView(window, *m_pages, storage.reporter(), *m_maximized);
    AdvTabSet *tabs = m_tabView->tabSet();
    connect(tabs, &AdvTabSet::click, this, &NotebookPages::advTabSetClick);
    connect(tabs, &AdvTabSet::change, this, [this](int) { finishRename(); });
    connect(tabs, &AdvTabSet::mouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
        resetSearchState();
        m_lastNavigationWasPage = true;
    });
    connect(tabs, &AdvTabSet::tabMoved, this, &NotebookPages::onTabMoved);
    connect(m_tabView->scrollBar(), &QScrollBar::valueChanged, this, &NotebookPages::ScrollBarChange);

    m_buttons = new CategoryButtons(window, columns, user);
    connect(m_buttons, &CategoryButtons::clicked, this, &NotebookPages::btnCategoryClick);
    connect(m_buttons, &CategoryButtons::mouseDown, this, &NotebookPages::onMouseDownOnButton);
    connect(m_buttons, &CategoryButtons::arrowUpClicked, this, &NotebookPages::imgArrowUpClick);
    connect(m_buttons, &CategoryButtons::arrowDownClicked, this, &NotebookPages::imgArrowDownClick);

    m_rename = new RenameBox(window);
    connect(m_rename, &RenameBox::finished, this, &NotebookPages::onRenameFinished);
    m_clipboard = new ClipboardMarkers(this);
    m_pageOperations = new PageOperations(*this, host, storage, *m_rename, *m_clipboard);
    m_categoryOperations =
        new CategoryOperations(*this, host, storage, *m_rename, *m_clipboard, *m_pageOperations);
    connect(tabs, &AdvTabSet::mouseDown, this,
            [this, tabs](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &, bool doubleClick) {
                if (doubleClick && tabs->tabIndex() >= 0 && tabs->tabIndex() < numberOfPages())
                    m_pageOperations->renamePage();
            });
    static_cast<ClickableImage *>(pageIcon(PageTabView::NewTab))->onClick = [this] {
        m_pageOperations->imgNewTabClick();
    };
    static_cast<ClickableImage *>(pageIcon(PageTabView::DeleteTab))->onClick = [this] {
        m_pageOperations->imgDeleteTabClick();
    };

    m_freeform = new FreeformEditor(window, *this, host, storage);
    m_pageOperations->freeformDesign = [this] { m_freeform->mnuFreeformModeStartClick(); };
    m_pageOperations->freeformModeOn = [this] { return m_freeform->freeformModeOn(); };
    m_categoryOperations->freeformModeOn = [this] { return m_freeform->freeformModeOn(); };

    // The built-in pictures are drawn when the window is laid out, at the
    // sizes it gives them (nothing is on screen before that).
    refreshColumns();
    setNumberOfPagesAndTabs(6);
    makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
    m_buttons->setArrowsForColumn(m_column);
}

NotebookPages::~NotebookPages()
{
    // The controls may outlive the controller (they belong to the window):
    // their changes must not reach it any more.
    if (m_pagesAlive)
        m_pages->setHandlers({});
}

// ---- look and geometry ---------------------------------------------------

void NotebookPages::applyLayout(const WindowScaling::Layout &layout)
{
    m_layout = layout;
    m_layoutApplied = true;
    m_pages->setGeometry(layout.notebook);
    m_pages->setMetrics(layout.page);
    PageControls::Fonts fonts = m_pages->fonts();
    // The window's skin gives the pages the user's main family right after
    // the layout; taking it here spares a round in the previous family.
    if (!m_user.userFontMain.isEmpty())
        fonts.family = m_user.userFontMain;
    fonts.textSize = layout.standardTextSize;
    fonts.titleSize = layout.standardTitleSize;
    fonts.descriptionSize = layout.standardDescriptionSize;
    m_pages->setFonts(fonts);
    m_tabView->applyLayout(layout);
    m_freeform->setToolBarRects(layout.bigToolBar, layout.smallToolBar);
    m_buttons->applyLayout(layout, m_indentedCategory);
    if (!m_skinFollowsLayout)
        applyPictures(m_pictures);
    makeAllPagesDesign();
    m_tabView->activateOrDeactivatePageIcons();
}

void NotebookPages::applyPictures(const SkinPictures &pictures)
{
    m_pictures = pictures;
    m_buttons->applyPictures(pictures);
    // Drawn at the notebook's size once the window is laid out; until then
    // the pages show plain paper (nothing is on screen yet at start).
    if (m_layoutApplied) {
        const QSize pageSize = m_pages->size().isEmpty() ? QSize(800, 600) : m_pages->size();
        if (pictures.isBuiltIn(SkinPicture::Background))
            m_pages->setBuiltInPageBackground(pageSize);
        else
            m_pages->setPageBackground(pictures.picture(SkinPicture::Background, pageSize));
    }
    m_tabView->applyPictures(pictures);
    const BuiltInPictures builtIn(ArtworkPalette::matching(pictures.windowColour()));
    m_maximized->setPanelPicture(
        QPixmap::fromImage(builtIn.render(WindowPicture::MinimizeField, QSize(36, 38))));
    refreshColumns();
}

void NotebookPages::applyUserDataLayout(const TUser &user)
{
    m_pages->setWordWrap(user.userWordWrap);
    PageControls::Fonts fonts = m_pages->fonts();
    fonts.family = user.userFontMain;
    // A size setting is the size in points less 5; 0 keeps the standard size.
    if (m_layoutApplied) {
        fonts.textSize = user.userFontSizeTextFields > 0 ? (user.userFontSizeTextFields & 0x7F) + 5
                                                         : m_layout.standardTextSize;
        fonts.descriptionSize = user.userFontSizeDecriptions > 0 ? user.userFontSizeDecriptions + 5
                                                                 : m_layout.standardDescriptionSize;
        fonts.titleSize =
            user.userFontSizeDecriptions > 0 ? user.userFontSizeDecriptions + 5 : m_layout.standardTitleSize;
    }
    m_pages->setFonts(fonts);
    if (user.userFontSizePageTabs > 0) {
        QFont font = tabSet()->font();
        font.setPointSize(user.userFontSizePageTabs + 5);
        tabSet()->setFont(font);
    }
    if (user.userFontSizeCategoryButtons > 0)
        m_buttons->setFontPointSize(user.userFontSizeCategoryButtons + 5);
    if (m_search)
        m_search->userDataLayoutChanged();
}

void NotebookPages::ScaleNotebookHeight(bool bigToolBarVisible)
{
    if (!m_layoutApplied)
        return;
    const QRect notebook = WindowScaling::refitNotebook(m_layout.windowWidth, m_layout.windowHeight,
                                                        m_layout.categoryColumnWidth,
                                                        m_layout.tabStrip.rect.height(), bigToolBarVisible);
    m_pages->setGeometry(notebook);
    m_pages->setMetrics(m_pages->metrics().refittedToHeight(notebook.height()));
    // A page still waiting as its record gets the new geometry when it is built.
    for (int p = 1; p <= m_pages->createdPageCount(); ++p)
        if (LineField *title = m_pages->pageBuilt(p) ? m_pages->existingTitleLine(p) : nullptr)
            title->setGeometry(m_pages->metrics().titleLineRect());
    makeAllPagesDesign();
}

void NotebookPages::restoreNotebookFit(const QRect &geometry, const PageMetrics &metrics)
{
    m_pages->setGeometry(geometry);
    m_pages->setMetrics(metrics);
    for (int p = 1; p <= m_pages->createdPageCount(); ++p)
        if (LineField *title = m_pages->pageBuilt(p) ? m_pages->existingTitleLine(p) : nullptr)
            title->setGeometry(metrics.titleLineRect());
    makeAllPagesDesign();
}

void NotebookPages::LoadCategory()
{
    if (freeformModeOn())
        m_freeform->xpbFreeformCancelClick();
    m_session->LoadCategory();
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
    const TraceScope trace(u"leaveFieldModes"_s);
    m_maximized->TurnMaximizeModeOff();
    if (m_freeform && m_freeform->freeformModeOn())
        m_freeform->xpbFreeformCancelClick();
}

bool NotebookPages::fieldModeActive() const
{
    return m_maximized->maximizeModeOn() || freeformModeOn();
}

bool NotebookPages::freeformModeOn() const
{
    return m_freeform && m_freeform->freeformModeOn();
}

void NotebookPages::finishRename()
{
    m_rename->finish();
}

bool NotebookPages::renameOpen() const
{
    return m_rename->isOpen();
}

void NotebookPages::cancelRename()
{
    m_rename->cancel();
}

void NotebookPages::onRenameFinished(int tag, const QString &text)
{
    if (tag == RenameBox::CategoryName)
        m_categoryOperations->categoryRenameFinished(text);
    else if (tag == RenameBox::PageName)
        m_pageOperations->pageRenameFinished(text);
}

void NotebookPages::renameKey()
{
    if (m_rename->isOpen())
        return;
    if (m_lastNavigationWasPage) {
        m_pageOperations->renamePage();
        return;
    }
    const int number = m_actualCategory;
    btnCategoryClick(number);
    m_categoryOperations->renameCategory(number);
}

bool NotebookPages::pasteKey()
{
    if (m_clipboard->isQuirewellCategoryInClipboard()) {
        leaveFieldModes();
        m_categoryOperations->PasteCategory();
        return true;
    }
    if (m_clipboard->isQuirewellPageInClipboard()) {
        m_pageOperations->pastePageChecked();
        return true;
    }
    return false;
}

void NotebookPages::resetSearchState()
{
    if (m_search)
        m_search->setIdle();
}

void NotebookPages::prepareSearchBoxes()
{
    if (m_search)
        m_search->prepareSearchBoxes();
}

void NotebookPages::focusFirstFieldOfVisiblePage()
{
    const int page = m_tabView->selectedNotebookPage();
    if (RichTextField *field = m_pages->existingTextField(page, 1); field && !field->isHidden())
        field->setFocus();
}

void NotebookPages::setActualPosition(int column, int category, int page)
{
    m_column = std::clamp(column, 1, 3);
    m_actualCategory = std::clamp(category, 1, 20);
    // The button drawn indented so far goes back, or a start on another
    // category would leave two buttons indented.
    if (m_indentedCategory != m_actualCategory)
        UNindentPositionOfCategoryButton(m_indentedCategory);
    m_indentedCategory = m_actualCategory;
    m_actualPage = std::clamp(page, 1, kMaxPages);
    m_buttons->setArrowsForColumn(m_column);
}

int NotebookPages::selectedTabPosition() const
{
    return m_tabView->selectedTabPosition();
}

QString NotebookPages::actualCategoryName() const
{
    return m_session->categoryName();
}

void NotebookPages::ReloadAndRestoreCategory()
{
    const TraceScope trace(u"ReloadAndRestoreCategory"_s);
    const int tab = selectedTabPosition();
    LoadCategory();
    if (tab < numberOfPages()) {
        selectTab(tab);
        advTabSetClick();
    }
}

void NotebookPages::rememberActive(QWidget *control)
{
    if (auto *field = qobject_cast<RichTextField *>(control))
        m_activeTextField = field;
    else if (auto *line = qobject_cast<LineField *>(control))
        m_activeLineField = line;
}

// ---- the maximized field ---------------------------------------------------

bool NotebookPages::maximizeModeOn() const
{
    return m_maximized->maximizeModeOn();
}

void NotebookPages::TurnMaximizeModeOn(QWidget *control)
{
    m_maximized->TurnMaximizeModeOn(control);
}

void NotebookPages::MaximizeFieldToFullScreen(RichTextField *field)
{
    m_maximized->MaximizeFieldToFullScreen(field);
}

void NotebookPages::TurnMaximizeModeOff()
{
    m_maximized->TurnMaximizeModeOff();
}

QLabel *NotebookPages::minimizeFieldPanel() const
{
    return m_maximized->minimizeFieldPanel();
}
