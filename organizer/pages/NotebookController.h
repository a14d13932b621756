#pragma once
// The notebook as the start-up, the exits and the main window drive it: the
// actual category's loading and saving, the field modes, the position shown
// and the category buttons.

#include "organizer/notebook/WindowScaling.h"

#include <QString>

struct TUser;

class NotebookController
{
public:
    virtual ~NotebookController() = default;

    // Places the notebook's controls once the window has its size.
    virtual void applyLayout(const WindowScaling::Layout &layout) = 0;
    // The settings' part of the look: word wrap, fonts and their sizes.
    virtual void applyUserDataLayout(const TUser &user) = 0;

    // LoadCategory: reads the actual category into the pages.
    virtual void LoadCategory() = 0;
    // Forgets the actual category's file read ahead while the window was
    // built: something may change the files before the load.
    virtual void dropCategoryReadAhead() {}
    // SaveCategory: writes the actual category when it changed; false when
    // the save failed and the edits are still only in the controls.
    virtual bool SaveCategory() = 0;
    // Ends a maximized field (and any other field mode).
    virtual void leaveFieldModes() = 0;
    // True while a field is maximized.
    virtual bool fieldModeActive() const = 0;
    // RenameFinished: closes an open rename box, keeping its text.
    virtual void finishRename() = 0;
    // Puts the search state back to idle.
    virtual void resetSearchState() = 0;
    // Places the frame search box and fills both search boxes (first start).
    virtual void prepareSearchBoxes() = 0;
    // Gives the focus to the first field of the visible page.
    virtual void focusFirstFieldOfVisiblePage() = 0;
    // The shown column (1..3), category (1..20) and page (1..50), as the
    // settings give them at start.
    virtual void setActualPosition(int column, int category, int page) = 0;
    virtual int actualCategory() const = 0;
    // actualCategoryIndex: 1..60, over all columns.
    virtual int actualCategoryIndex() const = 0;
    // The selected page tab, 0-based.
    virtual int selectedTabPosition() const = 0;
    // Shows the column's names and colours on the category buttons.
    virtual void refreshColumns() = 0;
    // makeOnlyNamedCategoriesVisual (true) or makeAllCategoriesVisible (false).
    virtual void showCategoryButtons(bool onlyNamed) = 0;
    // indentPositionOfCategoryButton: draws the button of the actual category indented.
    virtual void indentPositionOfCategoryButton(int category) = 0;
    // categoryChanged: the actual category has unsaved changes, and its file
    // then carries this instance's read-only marker.
    virtual bool categoryChanged() const = 0;
    // Forgets the changes without saving them (the emergency exit).
    virtual void clearCategoryChanged() = 0;

    // For the exit's question about changes that could not be saved: the
    // actual category's name and file, a save that asks nothing when it fails,
    // and a copy of the category written to a file the user chose.
    virtual QString actualCategoryName() const { return {}; }
    virtual QString actualCategoryFile() const { return {}; }
    virtual bool saveCategoryQuietly() { return SaveCategory(); }
    virtual bool saveCategoryCopy(const QString &path)
    {
        (void)path;
        return false;
    }
};
