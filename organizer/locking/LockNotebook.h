#pragma once
// What the locking code needs from the notebook that shows the actual
// category: where it is, what was remembered at its last load or save, and
// the few steps a reload and the first change take.

#include <QtGlobal>

class LockNotebook
{
public:
    virtual ~LockNotebook() = default;

    // userSelectedColumn (1..3) and actualCategoryIndex (1..60).
    virtual int userSelectedColumn() const = 0;
    virtual int actualCategoryIndex() const = 0;
    // The category file's write time and identity at its last load or save
    // (files::fileStamp); -1 when it was missing.
    virtual qint64 categoryTimestamp() const = 0;
    // The actual category has unsaved changes and its file carries our marker.
    virtual bool categoryChanged() const = 0;

    // LoadCategory: fills the pages from the file again (clears categoryChanged).
    virtual void loadCategory() = 0;
    virtual int selectedTabPosition() const = 0;
    virtual int numberOfPages() const = 0;
    // Selects the tab and runs the tab strip's click handling.
    virtual void selectTabAndShow(int tab) = 0;
    // Shows the column records on the category buttons.
    virtual void refreshColumns() = 0;
    // The first change: shows the save button and sets categoryChanged.
    virtual void displaySaveButton() = 0;
};
