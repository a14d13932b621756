#pragma once
// The notebook of the main window: the page controls, the twenty category
// buttons with the column arrows, the page tabs with the scroll bar, and the
// actual category's loading into and saving from the controls. Only the
// actual category lives in memory, in the controls; switching categories
// saves the one being left and loads the next into the same controls.

#include "organizer/artwork/SkinPictures.h"
#include "organizer/notebook/CategoryLoadPlan.h"
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/notebook/PageLayout.h"
#include "organizer/notebook/PageTabs.h"
#include "organizer/notebook/WindowScaling.h"
#include "organizer/pages/NotebookController.h"
#include "organizer/pages/NotebookHost.h"
#include "organizer/pages/PageControls.h"
#include "organizer/storage/CategoryRecord.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QObject>
#include <QPointer>

#include <array>

class AdvTabSet;
class CategoryButton;
class ColumnStore;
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
    bool categoryChanged() const override { return m_categoryChanged; }
    void clearCategoryChanged() override { m_categoryChanged = false; }
    int actualCategoryIndex() const override { return (m_column - 1) * 20 + m_actualCategory; }

    // ---- the window's look and geometry -----------------------------------
    // Places every control of the notebook from the window layout and sets
    // the page metrics and fonts.
    void applyLayout(const WindowScaling::Layout &layout) override;
    void applyUserDataLayout(const TUser &user) override;
    void applyPictures(const SkinPictures &pictures);
    void setMainFont(const QString &family);
    // ScaleNotebookHeight: the tool bars were shown or hidden; the notebook
    // and the vertical page metrics are refitted and every page laid out again.
    void ScaleNotebookHeight(bool bigToolBarVisible);

    // ---- loading and saving ----------------------------------------------
    void LoadCategory() override;
    // Loads the actual category again from its file and shows the same tab
    // when it still exists (after another instance changed the file).
    void ReloadAndRestoreCategory();
    // True when the category is on disk (or had no changes); false when the
    // save failed, so that a switch stops and the edits stay in the controls.
    bool SaveCategory() override;
    bool loadingCategory() const { return m_loadingCategory; }
    // The category file's write time at its last load or save, in UTC
    // milliseconds; -1 when it was missing.
    qint64 categoryTimestamp() const { return m_categoryTimestamp; }
    bool savingCategory() const { return m_savingCategory; }
    // The controls as plain values, and the record a save writes from them.
    CategorySnapshot snapshotOfControls() const;
    CategoryRecord categoryFromControls() const;
    QString categoryPath() const;
    // ctlOnChangeSaveTest: the first change of a loaded category locks it.
    void ctlOnChangeSaveTest(QWidget *control);
    // displaySaveButton / hideSaveButton.
    void markCategoryChanged(bool changed);

    // ---- category buttons and columns ----------------------------------
    int column() const { return m_column; }
    int indentedCategory() const { return m_indentedCategory; }
    void btnCategoryClick(int number);
    void CategorySelected(int number);
    void indentPositionOfCategoryButton(int number) override;
    void UNindentPositionOfCategoryButton(int number);
    void UNindentPositionOfALLCategoryButtons();
    void makeOnlyNamedCategoriesVisual();
    void makeAllCategoriesVisible();
    void selectColumn(int column);
    void imgArrowUpClick();
    void imgArrowDownClick();
    void warpToPage(const QString &link);
    CategoryButton *categoryButton(int number) const;
    QLabel *arrowUp() const { return m_arrowUp; }
    QLabel *arrowDown() const { return m_arrowDown; }
    bool lastNavigationWasPage() const { return m_lastNavigationWasPage; }

    // ---- pages and tabs ---------------------------------------------------
    PageControls &pages() const { return *m_pages; }
    AdvTabSet *tabSet() const { return m_tabs; }
    QScrollBar *scrollBar() const { return m_scrollBar; }
    QLabel *pageIcon(int which) const { return m_pageIcons.at(std::size_t(which)); }
    enum PageIcon { NewTab, NewTabDeactivated, DeleteTab, DeleteTabDeactivated };
    const PageTabs &tabMap() const { return m_tabMap; }
    PageTabs &tabMap() { return m_tabMap; }
    PageLayouts &pageLayouts() { return m_layouts; }
    int numberOfPages() const { return m_tabMap.numberOfPages(); }
    int actualPage() const { return m_actualPage; }
    void setNumberOfPagesAndTabs(int n);
    void activateOrDeactivatePageIcons();
    void selectTab(int tab);
    void advTabSetClick();
    void ScrollBarChange(int position);
    void clearAllPageNames();

    // ---- page designs ---------------------------------------------------
    void makePageDesign(int page, int design);
    void makeAllPagesDesign();
    void makeCategoryDesign(int categoryDesign);
    int getCategoryDesign() const;
    // The page menu's "Page Design": lock, then let the user choose.
    void mnuPageDesignClick();
    void choosePageDesign();
    // The category menu's "Design".
    void mnuCategoryDesignClick();

    // ---- the maximized field ------------------------------------------
    bool maximizeModeOn() const { return m_maximizeModeOn; }
    void TurnMaximizeModeOn(QWidget *control);
    void MaximizeFieldToFullScreen(RichTextField *field);
    void TurnMaximizeModeOff();
    QLabel *minimizeFieldPanel() const { return m_minimizeFieldPanel; }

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

private:
    void applyLoadPlan(const CategoryLoadPlan &plan);
    void clearCategoryControls();
    void showPageOfTab(int tab);
    void setArrowsForColumn();
    void placeCategoryButtons();
    void onMouseDownOnButton(int number, Qt::MouseButton button, bool doubleClick);
    void rememberActive(QWidget *control);
    void DisplayMinimizeFieldPanel();
    void updateDeleteIconForModes();

    QWidget *m_window;
    StorageContext &m_storage;
    ColumnStore &m_columns;
    TUser &m_user;
    NotebookHost &m_host;
    PageControls *m_pages = nullptr;
    QPointer<PageControls> m_pagesAlive;
    AdvTabSet *m_tabs = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    std::array<QLabel *, 4> m_pageIcons{};
    std::array<CategoryButton *, 20> m_buttons{};
    QLabel *m_arrowUp = nullptr;
    QLabel *m_arrowDown = nullptr;
    QLabel *m_minimizeFieldPanel = nullptr;
    SkinPictures m_pictures;
    QList<QImage> m_buttonImages;
    WindowScaling::Layout m_layout;
    bool m_layoutApplied = false;

    PageTabs m_tabMap;
    PageLayouts m_layouts;
    // Pages whose file hid the title line: laying them out keeps it hidden.
    std::array<bool, kMaxPages> m_titleHidden{};
    int m_column = 1;
    int m_actualCategory = 1;
    int m_indentedCategory = 1;
    int m_actualPage = 1;
    bool m_categoryChanged = false;
    bool m_loadingCategory = false;
    bool m_savingCategory = false;
    bool m_lastNavigationWasPage = false;
    bool m_inTabClick = false;
    qint64 m_categoryTimestamp = -1;

    bool m_maximizeModeOn = false;
    QPointer<RichTextField> m_maximizedField;
    QPointer<RichTextField> m_activeTextField;
    QPointer<LineField> m_activeLineField;
};
