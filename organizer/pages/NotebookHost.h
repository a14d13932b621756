#pragma once
// What the notebook asks of the window around it: the program's state, the
// category's lock before a change, the column checks and saves that belong
// to the user settings, and the companion's design choosers. What the
// notebook tells the window travels the other way, as signals of NotebookPages.

class NotebookHost
{
public:
    virtual ~NotebookHost() = default;

    // startingUp: the program is still starting (its own changes are no edits).
    virtual bool startingUp() const = 0;
    // The main window is shown (the focus goes to a field only then).
    virtual bool windowVisible() const = 0;
    // lockActualCategoryForEdit: marks the file as ours and the category
    // changed; false when the change must not be made.
    virtual bool lockActualCategoryForEdit() = 0;
    // lockBoth: the shown column's lock and the actual category's together
    // (renaming, colouring, clearing and pasting a category); false with
    // neither held when one is refused.
    virtual bool lockBoth() = 0;
    // lockColumn: the shown column's lock alone (a pasted page names its category).
    virtual bool lockColumn() = 0;
    // UNlockColumnAndSave / UNlockColumnKeineAenderung for the shown column.
    virtual void unlockColumnAndSave() = 0;
    virtual void unlockColumnUnchanged() = 0;
    // A first change reached a field without passing the first-change gate
    // (handled later, never inside the field's notification).
    virtual void firstChangeArrived() = 0;
    // testColumnsTimestampAndReloadIfChanged: another instance may have
    // renamed categories; run before a column is shown.
    virtual void testColumnsTimestampAndReloadIfChanged() = 0;
    // saveUserData: writes the settings before a column is left.
    virtual void saveUserData() = 0;
    // getDesignPage / getDesignCategory: the companion's design choosers;
    // the chosen code, 0 for no change of a category design.
    virtual int getDesignPage(int current) = 0;
    virtual int getDesignCategory(int current) = 0;
    // applyUserDataConfiguration: the settings applied again for the column
    // now shown (nothing that is already so is done again).
    virtual void applyUserDataConfiguration() {}
};
