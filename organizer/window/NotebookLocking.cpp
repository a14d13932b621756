#include "organizer/window/NotebookLocking.h"

#include "organizer/locking/WriteProtectionQuestion.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/window/WindowContext.h"
#include "platform/widgets/TDSColorButton.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

int PagesLockNotebook::userSelectedColumn() const
{
    return m_pages.column();
}

int PagesLockNotebook::actualCategoryIndex() const
{
    return m_pages.actualCategoryIndex();
}

qint64 PagesLockNotebook::categoryTimestamp() const
{
    return m_pages.categoryTimestamp();
}

bool PagesLockNotebook::categoryChanged() const
{
    return m_pages.categoryChanged();
}

void PagesLockNotebook::loadCategory()
{
    m_pages.LoadCategory();
}

int PagesLockNotebook::selectedTabPosition() const
{
    return m_pages.selectedTabPosition();
}

int PagesLockNotebook::numberOfPages() const
{
    return m_pages.numberOfPages();
}

void PagesLockNotebook::selectTabAndShow(int tab)
{
    m_pages.selectTab(tab);
    m_pages.advTabSetClick();
}

void PagesLockNotebook::refreshColumns()
{
    m_pages.refreshColumns();
}

void PagesLockNotebook::displaySaveButton()
{
    m_pages.markCategoryChanged(true);
}

NotebookLocking::NotebookLocking(QWidget *window, WindowContext &context, NotebookPages &pages)
    : m_context(context), m_pages(pages), m_notebook(pages)
{
    LockController::Hooks hooks;
    hooks.beep = [] { QApplication::beep(); };
    hooks.askOkIgnore = [this, window](const QString &text) {
        if (m_context.options().askWriteProtection)
            return m_context.options().askWriteProtection(text);
        return askWriteProtectionIgnore(
            window->isVisible() ? window : nullptr, text, [this] { m_context.leaveTopmostForDialog(); },
            [this] { m_context.returnTopmostAfterDialog(); });
    };
    m_lock =
        std::make_unique<LockController>(context.storage(), context.columns(), m_notebook, std::move(hooks));

    m_gate = std::make_unique<FirstChangeGate>();
    m_gate->isOpen = [this] { return m_pages.categoryChanged() || m_pages.loadingCategory(); };
    m_gate->lockActualCategoryForEdit = [this] { return lockActualCategoryForEdit(); };

    m_indicator = new SavingIndicator(window);
    m_indicator->button()->setToolTip(u"Save [CTRL + S]"_s);
    m_indicator->exitNoSaveEnabled = [this](bool on) {
        if (on)
            m_context.storage().allowExitNoSave();
    };
}

NotebookLocking::~NotebookLocking() = default;

bool NotebookLocking::lockActualCategoryForEdit()
{
    return m_lock->lockActualCategoryForEdit();
}
