#pragma once
// The seam between the start-up and exits and the notebook of pages: the
// actual category's loading and saving, the field modes, the rename box, the
// search state and the category buttons. Until the pages are built this
// default does nothing; the notebook's own controller overrides it.

#include "organizer/notebook/WindowScaling.h"
#include "organizer/storage/User.h"

class NotebookController
{
public:
    virtual ~NotebookController() = default;

    // Places the notebook's controls once the window has its size.
    virtual void applyLayout([[maybe_unused]] const WindowScaling::Layout &layout) {}
    // The settings' part of the look: word wrap, fonts and their sizes.
    virtual void applyUserDataLayout([[maybe_unused]] const TUser &user) {}

    // LoadCategory: reads the actual category into the pages.
    virtual void loadActualCategory() {}
    // SaveCategory: writes the actual category when it changed.
    virtual void saveCategory() {}
    // Ends a maximized field and cancels freeform editing.
    virtual void leaveFieldModes() {}
    // True while a field is maximized or the freeform layout mode is on.
    virtual bool fieldModeActive() const { return false; }
    // RenameFinished: closes an open rename box, keeping its text.
    virtual void finishRename() {}
    // Puts the search state back to idle.
    virtual void resetSearchState() {}
    // Gives the focus to the first field of the visible page.
    virtual void focusFirstFieldOfVisiblePage() {}
    // The shown column (1..3), category (1..20) and page (1..50), as the
    // settings give them at start. This default only remembers them.
    virtual void setActualPosition(int column, int category, int page)
    {
        m_column = column;
        m_category = category;
        m_page = page;
    }
    virtual int actualCategory() const { return m_category; }
    // The selected page tab, 0-based.
    virtual int selectedTabPosition() const { return m_page - 1; }
    // Shows the column's names and colours on the category buttons.
    virtual void refreshColumns() {}
    // makeOnlyNamedCategoriesVisual (true) or makeAllCategoriesVisible (false).
    virtual void showCategoryButtons([[maybe_unused]] bool onlyNamed) {}
    // indentPositionOfCategoryButton.
    virtual void indentCategoryButton([[maybe_unused]] int category) {}
    // Places the frame search box and fills both search boxes (first start).
    virtual void prepareSearchBoxes() {}
    // True while the actual category is changed: its file then carries this
    // instance's read-only marker.
    virtual bool categoryChanged() const { return false; }
    virtual void clearCategoryChanged() {}
    // 1..60, over all columns.
    virtual int actualCategoryIndex() const { return (m_column - 1) * 20 + m_category; }

private:
    int m_column = 1;
    int m_category = 1;
    int m_page = 1;
};

// The reminders, the calendar and the date preview, as the start-up and the
// exits call them. Defaults do nothing until those parts are built.
class DatesController
{
public:
    virtual ~DatesController() = default;

    virtual void loadCalendar() {}
    virtual bool calendarEnabled() const { return false; }
    virtual void saveCalendar() {}
    virtual void setFirstDayOfWeek() {}
    // calendarChanged: the calendar is written at the next exit.
    virtual void markCalendarChanged() {}
    virtual void loadReminder() {}
    virtual void saveReminder() {}
    virtual void saveReminderConfig() {}
    // doNotCloseWatchDate: true when the user keeps a due reminder watched.
    virtual bool keepWatchingDueReminder() { return false; }
    virtual void refreshAllDateRelevantThings() {}
    // DatePreviewEin.
    virtual void showDatePreview() {}
    // The change flags these parts own, cleared together by the emergency exit.
    virtual void clearChangeFlags() {}
};
