#include "organizer/window/NotebookLocking.h"

#include "organizer/locking/WriteProtectionQuestion.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/window/WindowContext.h"
#include "platform/richtext/FieldCaret.h"
#include "platform/richtext/FieldNotice.h"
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
    : m_window(window), m_context(context), m_pages(pages), m_notebook(pages)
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
    // A reload gives the focus to the page's first field: the typing goes on
    // where it was, and a short notice says why the text changed.
    const FieldCaret caret = FieldCaret::of(m_window ? m_window->focusWidget() : nullptr);
    const qint64 loadedTime = m_pages.categoryTimestamp();
    const bool locked = m_lock->lockActualCategoryForEdit();
    if (!m_lock->lastLockReloaded())
        return locked;
    const bool restored = caret.restore();
    if (m_pages.categoryTimestamp() != loadedTime && m_window && m_window->isVisible()) {
        QWidget *near = restored ? caret.field() : m_window;
        const QPoint at = restored ? caret.caretRect().bottomLeft() : m_window->rect().center();
        FieldNotice::show(near, at, reloadedNotice());
    }
    return locked;
}

QString NotebookLocking::reloadedNotice()
{
    return QStringLiteral("Another Quirewell instance changed this category: it was reloaded with those "
                          "changes, and your last input was not applied.");
}
