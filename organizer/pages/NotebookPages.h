#pragma once
// The notebook of the main window: the page controls, the twenty category
// buttons with the column arrows, the page tabs with the scroll bar, and the
// actual category's loading into and saving from the controls. Only the
// actual category lives in memory, in the controls; switching categories
// saves the one being left and loads the next into the same controls.
//
// A facade over its parts: CategoryButtons, PageTabView, CategorySession
// and MaximizedField; it keeps the position shown and the page designs, and
// runs the navigation that needs several parts at once.

#include "organizer/artwork/SkinPictures.h"
#include "organizer/notebook/PageLayout.h"
#include "organizer/notebook/PageTabs.h"
#include "organizer/notebook/WindowScaling.h"
#include "organizer/pages/CategorySession.h"
#include "organizer/pages/NotebookController.h"
#include "organizer/pages/NotebookHost.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/PageTabView.h"
#include "organizer/storage/CategoryRecord.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QObject>
#include <QPointer>

#include <array>

class AdvTabSet;
class CategoryButton;
class CategoryButtons;
class CategoryOperations;
class FreeformEditor;
class ClipboardMarkers;
class PageOperations;
class RenameBox;
class ColumnStore;
class SearchHooks;
class MaximizedField;
class QLabel;
class QScrollBar;
class StorageContext;
struct TUser;

class NotebookPages : public QObject, public NotebookController
{
    Q_OBJECT
public:
    NotebookPages(QWidget *window, StorageContext &storage, ColumnStore &columns, TUser &user,
                  NotebookHost &host);
    ~NotebookPages() override;

    // ---- the seam the start-up and exits call -----------------------------
    void leaveFieldModes() override;
    bool fieldModeActive() const override;
    void finishRename() override;
    void resetSearchState() override;
    void prepareSearchBoxes() override;
    void focusFirstFieldOfVisiblePage() override;
    void setActualPosition(int column, int category, int page) override;
    int actualCategory() const override { return m_actualCategory; }
    int selectedTabPosition() const override;
    void refreshColumns() override;
    void showCategoryButtons(bool onlyNamed) override;
    bool categoryChanged() const override { return m_session->categoryChanged(); }
    void clearCategoryChanged() override { m_session->clearCategoryChanged(); }
    int actualCategoryIndex() const override { return (m_column - 1) * 20 + m_actualCategory; }

    // ---- the window's look and geometry -----------------------------------
    // Places every control of the notebook from the window layout and sets
    // the page metrics and fonts.
    void applyLayout(const WindowScaling::Layout &layout) override;
    void applyUserDataLayout(const TUser &user) override;
    void applyPictures(const SkinPictures &pictures);
    // The window applies its skin's pictures right after every layout: the
    // layout then leaves the pictures to it rather than draw them twice.
    void setSkinFollowsLayout(bool follows) { m_skinFollowsLayout = follows; }
    void setMainFont(const QString &family);
    // ScaleNotebookHeight: the tool bars were shown or hidden; the notebook
    // and the vertical page metrics are refitted and every page laid out again.
    void ScaleNotebookHeight(bool bigToolBarVisible);
    // The notebook's place and page metrics as they were before a refit, and
    // every page laid out again by them.
    void restoreNotebookFit(const QRect &geometry, const PageMetrics &metrics);

    // ---- loading and saving (CategorySession) ---------------------------
    // An open freeform editor is cancelled first: its page is about to change.
    void LoadCategory() override;
    void dropCategoryReadAhead() override { m_session->dropCategoryReadAhead(); }
    // ReloadAndRestoreCategory: loads the actual category again from its file
    // and shows the same tab when it still exists (another instance changed it).
    void ReloadAndRestoreCategory();
    bool SaveCategory() override { return m_session->SaveCategory(); }
    bool saveCategoryQuietly() override { return m_session->SaveCategory(false); }
    bool saveCategoryCopy(const QString &path) override { return m_session->saveCategoryCopy(path); }
    QString actualCategoryName() const override;
    QString actualCategoryFile() const override { return m_session->categoryPath(); }
    bool loadingCategory() const { return m_session->loadingCategory(); }
    bool savingCategory() const { return m_session->savingCategory(); }
    qint64 categoryTimestamp() const { return m_session->categoryTimestamp(); }
    CategoryRecord categoryFromControls() const { return m_session->categoryFromControls(); }
    QString categoryPath() const { return m_session->categoryPath(); }
    void markCategoryChanged(bool changed) { m_session->markCategoryChanged(changed); }
    CategorySession &session() const { return *m_session; }

    // ---- category buttons and columns (CategoryButtons) -----------------
    int column() const { return m_column; }
    int indentedCategory() const { return m_indentedCategory; }
    // btnCategoryClick: a click on a category button selects its category.
    void btnCategoryClick(int number);
    // CategorySelected: saves the category being left, then loads the chosen one.
    void CategorySelected(int number);
    void indentPositionOfCategoryButton(int number) override;
    void UNindentPositionOfCategoryButton(int number);
    // makeOnlyNamedCategoriesVisual / makeAllCategoriesVisible (see CategoryButtons).
    void makeOnlyNamedCategoriesVisual();
    void makeAllCategoriesVisible();
    // selectColumn: saves, then shows the column at its remembered category and page.
    void selectColumn(int column);
    // imgArrowUpClick / imgArrowDownClick: the column above / below.
    void imgArrowUpClick();
    void imgArrowDownClick();
    // The search's own switch: saves the category being left (false, and
    // nothing changes, when that fails), shows the column (without loading
    // its remembered category) and loads the category at its first tab; the
    // search state stays as it is.
    bool selectCategoryForSearch(int column, int number);
    // The buttons' captions and the arrows of a column the search walks
    // through, nothing loaded; showColumnLabels(column()) puts them back.
    void showColumnLabels(int column);
    // The search that resetSearchState and prepareSearchBoxes reach.
    void setSearch(SearchHooks *search) { m_search = search; }
    // warpToPage: follows a page link "(category/page)" or "[category/page]".
    void warpToPage(const QString &link);
    CategoryButton *categoryButton(int number) const;
    QLabel *arrowUp() const;
    QLabel *arrowDown() const;
    bool lastNavigationWasPage() const { return m_lastNavigationWasPage; }
    void setLastNavigationWasPage(bool page) { m_lastNavigationWasPage = page; }

    // ---- pages and tabs (PageTabView) -------------------------------------
    PageControls &pages() const { return *m_pages; }
    PageTabView &tabView() const { return *m_tabView; }
    AdvTabSet *tabSet() const { return m_tabView->tabSet(); }
    QScrollBar *scrollBar() const { return m_tabView->scrollBar(); }
    QLabel *pageIcon(int which) const { return m_tabView->pageIcon(which); }
    const PageTabs &tabMap() const { return m_tabView->tabMap(); }
    PageTabs &tabMap() { return m_tabView->tabMap(); }
    PageLayouts &pageLayouts() { return m_layouts; }
    const PageLayouts &pageLayouts() const { return m_layouts; }
    int numberOfPages() const { return m_tabView->numberOfPages(); }
    // actualPage: the page shown, 1-based, as the settings remember it.
    int actualPage() const { return m_actualPage; }
    void setActualPage(int page) { m_actualPage = page; }
    void setNumberOfPagesAndTabs(int n) { m_tabView->setNumberOfPagesAndTabs(n); }
    void selectTab(int tab) { m_tabView->selectTab(tab); }
    // advTabSetClick: the tab strip's click; shows the selected tab's page.
    void advTabSetClick();
    // ScrollBarChange: the scroll bar under the page selects the tab at its position.
    void ScrollBarChange(int position);

    // ---- page designs ---------------------------------------------------
    // makePageDesign: arranges the page's fields by the design.
    void makePageDesign(int page, int design);
    // makeAllPagesDesign: lays every page out again by its design.
    void makeAllPagesDesign();
    // makeCategoryDesign: the pages and their designs of a category design.
    void makeCategoryDesign(int categoryDesign);
    int getCategoryDesign() const;
    // Pages whose file hid the title line: laying them out keeps it hidden.
    void setTitleHidden(int page, bool hidden) { m_titleHidden.at(std::size_t(page - 1)) = hidden; }
    void showAllTitles() { m_titleHidden.fill(false); }
    // mnuPageDesignClick: the page menu's "Page Design": lock, then let the user choose.
    void mnuPageDesignClick();
    void choosePageDesign();
    // mnuCategoryDesignClick: the category menu's "Design".
    void mnuCategoryDesignClick();

    // ---- page and category operations -----------------------------------
    // The rename box shared by category buttons and page tabs.
    RenameBox &renameBox() const { return *m_rename; }
    bool renameOpen() const;
    // Esc with an open rename: the old text back, the rename finished.
    void cancelRename();
    // The rename key (F2): the page after page navigation, else the category.
    void renameKey();
    PageOperations &pageOperations() const { return *m_pageOperations; }
    CategoryOperations &categoryOperations() const { return *m_categoryOperations; }
    ClipboardMarkers &clipboardMarkers() const { return *m_clipboard; }
    ColumnStore &columns() const { return m_columns; }
    // The paste key (Ctrl+V): a copied category or page is pasted (true);
    // for anything else the field pastes by itself (false).
    bool pasteKey();

    // ---- the maximized field (MaximizedField) --------------------------
    MaximizedField &maximizedField() const { return *m_maximized; }
    // maximizeModeOn and the mode's steps (see MaximizedField).
    bool maximizeModeOn() const;
    void TurnMaximizeModeOn(QWidget *control);
    void MaximizeFieldToFullScreen(RichTextField *field);
    void TurnMaximizeModeOff();
    QLabel *minimizeFieldPanel() const;

    // ---- the freeform layout editor ----------------------------------------
    FreeformEditor &freeformEditor() const { return *m_freeform; }
    bool freeformModeOn() const;

    // The text and line field that last had the focus.
    RichTextField *activeTextField() const { return m_activeTextField; }
    LineField *activeLineField() const { return m_activeLineField; }

Q_SIGNALS:
    // The saving indicator: the category has changes now / again none.
    void changedStateShown(bool changed);
    // setUserDataChanged: the position shown (column, category, page) moved.
    void userDataChanged();
    // Every line and text field when it is made (the first-change gate watches its input).
    void fieldCreated(QWidget *field);
    // The actual category was written to its file as `record`.
    void categorySaved(const QString &path, const CategoryRecord &record);

private:
    void onMouseDownOnButton(int number, Qt::MouseButton button, bool doubleClick);
    void onTabMoved(int from, int to);
    void rememberActive(QWidget *control);
    void onRenameFinished(int tag, const QString &text);

    QWidget *m_window;
    TUser &m_user;
    NotebookHost &m_host;
    StorageContext &m_storage;
    ColumnStore &m_columns;
    PageControls *m_pages = nullptr;
    QPointer<PageControls> m_pagesAlive;
    MaximizedField *m_maximized = nullptr;
    PageTabView *m_tabView = nullptr;
    CategoryButtons *m_buttons = nullptr;
    CategorySession *m_session = nullptr;
    RenameBox *m_rename = nullptr;
    ClipboardMarkers *m_clipboard = nullptr;
    PageOperations *m_pageOperations = nullptr;
    CategoryOperations *m_categoryOperations = nullptr;
    FreeformEditor *m_freeform = nullptr;
    SkinPictures m_pictures;
    WindowScaling::Layout m_layout;
    bool m_layoutApplied = false;
    bool m_skinFollowsLayout = false;

    PageLayouts m_layouts;
    std::array<bool, kMaxPages> m_titleHidden{};
    int m_column = 1;
    int m_actualCategory = 1;
    int m_indentedCategory = 1;
    int m_actualPage = 1;
    bool m_lastNavigationWasPage = false;
    bool m_inTabClick = false;
    SearchHooks *m_search = nullptr;

    QPointer<RichTextField> m_activeTextField;
    QPointer<LineField> m_activeLineField;
};
