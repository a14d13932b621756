#pragma once
// The notebook's side of sharing the program folder with other instances:
// the lock controller over the notebook pages, the gate that asks for the
// category's lock before a field takes its first change, and the save button.

#include "organizer/locking/FirstChangeGate.h"
#include "organizer/locking/LockController.h"
#include "organizer/locking/LockNotebook.h"
#include "organizer/locking/SavingIndicator.h"

#include <memory>

class NotebookPages;
class QWidget;
class WindowContext;

// The notebook pages as the lock controller sees them.
class PagesLockNotebook : public LockNotebook
{
public:
    explicit PagesLockNotebook(NotebookPages &pages) : m_pages(pages) {}

    int userSelectedColumn() const override;
    int actualCategoryIndex() const override;
    qint64 categoryTimestamp() const override;
    bool categoryChanged() const override;
    void loadCategory() override;
    int selectedTabPosition() const override;
    int numberOfPages() const override;
    void selectTabAndShow(int tab) override;
    void refreshColumns() override;
    void displaySaveButton() override;

private:
    NotebookPages &m_pages;
};

class NotebookLocking
{
public:
    NotebookLocking(QWidget *window, WindowContext &context, NotebookPages &pages);
    ~NotebookLocking();

    LockController &lock() { return *m_lock; }
    FirstChangeGate &gate() { return *m_gate; }
    SavingIndicator &indicator() { return *m_indicator; }

    // The category's lock for a change about to be made: false also when the
    // category had to be reloaded first, because the change was meant for the
    // text that the reload replaced.
    bool lockActualCategoryForEdit();
    // Shown beside the caret when the first change reloaded the category.
    static QString reloadedNotice();

private:
    QWidget *m_window = nullptr;
    WindowContext &m_context;
    NotebookPages &m_pages;
    PagesLockNotebook m_notebook;
    std::unique_ptr<LockController> m_lock;
    std::unique_ptr<FirstChangeGate> m_gate;
    SavingIndicator *m_indicator = nullptr;
};
