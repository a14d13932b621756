#include "organizer/pages/PageOperations.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/ClipboardMarkers.h"
#include "organizer/pages/NotebookHost.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/RenameBox.h"
#include "organizer/storage/CategoryClipboard.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "platform/richtext/LineField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QMenu>

#include <exception>

using namespace Qt::Literals::StringLiterals;

PageOperations::PageOperations(NotebookPages &notebook, NotebookHost &host, StorageContext &storage,
                               RenameBox &rename, ClipboardMarkers &clipboard)
    : QObject(&notebook), m_notebook(notebook), m_host(host), m_storage(storage), m_rename(rename),
      m_clipboard(clipboard)
{
    m_menu = new QMenu(notebook.tabSet());
    m_menu->setObjectName(u"pmnPagesMenu"_s);
    addItem("mnuRenamePage", u"Re&name"_s, &PageOperations::renamePage);
    addItem("mnuInsertPage", u"&Insert New Page"_s, &PageOperations::imgNewTabClick);
    m_menu->addSeparator();
    addItem("mnuCopyPage", u"Copy"_s, &PageOperations::copyPageToClipboard);
    addItem("mnuPastePage", u"Paste"_s, &PageOperations::pastePageChecked);
    addItem("mnuDeletePage", u"&Delete Page"_s, &PageOperations::mnuDeletePageClick);
    m_menu->addSeparator();
    connect(addItem("mnuMovePageLeft", u"Move &Left"_s, nullptr), &QAction::triggered, this,
            [this] { movePage(-1); });
    connect(addItem("mnuMovePageRight", u"Move &Right"_s, nullptr), &QAction::triggered, this,
            [this] { movePage(1); });
    m_menu->addSeparator();
    connect(addItem("mnuPrintPageColor", u"&Print Page (Color)"_s, nullptr), &QAction::triggered, this,
            [this] {
                if (printPage)
                    printPage(true);
            });
    connect(addItem("mnuPrintPageGreyscale", u"Print Page (&Greyscale)"_s, nullptr), &QAction::triggered,
            this, [this] {
                if (printPage)
                    printPage(false);
            });
    m_menu->addSeparator();
    connect(addItem("mnuFreeformDesign", u"Freeform Design\tF5"_s, nullptr), &QAction::triggered, this,
            [this] {
                if (freeformDesign)
                    freeformDesign();
            });
    connect(addItem("mnuPageDesign", u"Page &Design"_s, nullptr), &QAction::triggered, this,
            [this] { m_notebook.mnuPageDesignClick(); });
    connect(m_menu, &QMenu::aboutToShow, this, &PageOperations::pmnPagesMenuOnPopup);
    notebook.tabSet()->setPopupMenu(m_menu);
}

QAction *PageOperations::addItem(const char *name, const QString &caption, void (PageOperations::*slot)())
{
    QAction *action = m_menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

QString PageOperations::pageLimitMessage()
{
    return u"It is not possible to insert a new Page\r\nThe maximum of %1 Pages has been reached."_s.arg(
        kMaxPages);
}

bool PageOperations::freeform() const
{
    return freeformModeOn && freeformModeOn();
}

void PageOperations::showTab(int tab)
{
    AdvTabSet *tabs = m_notebook.tabSet();
    if (tabs->tabIndex() == tab)
        m_notebook.advTabSetClick();
    else
        m_notebook.selectTab(tab);
}

void PageOperations::clearPage(int tab)
{
    m_notebook.session().clearPageControls(m_notebook.tabMap().tabToPage(tab) + 1);
}

// ---- insert and delete ---------------------------------------------------------

int PageOperations::insertUnlocked()
{
    QStringList captions = m_notebook.tabView().captions();
    const int tab = m_notebook.tabMap().insertPage(m_notebook.selectedTabPosition(), captions);
    if (tab < 0)
        return -1;
    m_notebook.tabView().applyCaptions(captions);
    // The notebook page may hold a page deleted earlier: laid out anew and emptied.
    const int page = m_notebook.tabMap().tabToPage(tab) + 1;
    m_notebook.setTitleHidden(page, false);
    m_notebook.makePageDesign(page, PageDesigns::kOneField);
    clearPage(tab);
    return tab;
}

bool PageOperations::InsertPage()
{
    const TraceScope trace(u"InsertPage"_s);
    int tab = -1;
    if (m_host.lockActualCategoryForEdit() && m_notebook.numberOfPages() < kMaxPages)
        tab = insertUnlocked();
    showTab(tab >= 0 ? tab : m_notebook.selectedTabPosition());
    return tab >= 0;
}

void PageOperations::imgNewTabClick()
{
    m_rename.finish();
    if (m_notebook.numberOfPages() < kMaxPages && !m_notebook.maximizeModeOn())
        InsertPage();
}

void PageOperations::mnuDeletePageClick()
{
    const TraceScope trace(u"mnuDeletePageClick"_s);
    if (m_notebook.numberOfPages() < 2 || !m_host.lockActualCategoryForEdit())
        return;
    // The lock may have reloaded the category: look again.
    const int tab = m_notebook.selectedTabPosition();
    if (m_notebook.numberOfPages() < 2 || tab < 0 || tab >= m_notebook.numberOfPages())
        return;
    const QString caption = m_notebook.tabSet()->tabCaption(tab);
    const int page = m_notebook.tabMap().tabToPage(tab) + 1;
    const notebookrules::PageState state = pageState(m_notebook.session().snapshotOfPage(page, 0), caption);
    if (!notebookrules::checkIfPageIsEmpty(state) &&
        !m_storage.reporter().askYesNo(u"Do you really want to delete the Page '%1'?"_s.arg(caption)))
        return;
    clearPage(tab);
    QStringList captions = m_notebook.tabView().captions();
    const int next = m_notebook.tabMap().deletePage(tab, captions);
    if (next < 0)
        return;
    m_notebook.tabView().applyCaptions(captions);
    showTab(next);
}

void PageOperations::imgDeleteTabClick()
{
    m_rename.finish();
    if (m_notebook.numberOfPages() >= 2 && !m_notebook.maximizeModeOn())
        mnuDeletePageClick();
}

// ---- moves ---------------------------------------------------------------------

void PageOperations::movePage(int direction)
{
    m_rename.finish();
    const int tab = m_notebook.selectedTabPosition();
    const int neighbour = tab + (direction < 0 ? -1 : 1);
    if (neighbour < 0 || neighbour >= m_notebook.numberOfPages() || !m_host.lockActualCategoryForEdit())
        return;
    QStringList captions = m_notebook.tabView().captions();
    if (!m_notebook.tabMap().movePage(tab, neighbour, captions))
        return;
    m_notebook.tabView().applyCaptions(captions);
    showTab(neighbour);
}

void PageOperations::advTabSetTabMoved(int from, int to)
{
    if (!m_host.lockActualCategoryForEdit())
        return;
    QStringList captions = m_notebook.tabView().captions();
    if (m_notebook.tabMap().movePage(from, to, captions))
        m_notebook.tabView().applyCaptions(captions);
    showTab(m_notebook.selectedTabPosition());
}

// ---- rename --------------------------------------------------------------------

void PageOperations::renamePage()
{
    m_rename.finish();
    AdvTabSet *tabs = m_notebook.tabSet();
    const int tab = tabs->tabIndex();
    if (tab < 0 || tab >= m_notebook.numberOfPages() || !m_host.lockActualCategoryForEdit())
        return;
    tabs->ensureTabVisible(tab);
    const QRect r = tabs->tabRect(tab);
    const QRect geometry(r.left() + tabs->x() + 2, r.top() + tabs->y(), r.width() + 8, tabs->tabHeight());
    m_editedTab = tab;
    m_rename.open(RenameBox::PageName, geometry, tabs->tabCaption(tab), tabs->font(),
                  QColor(0xF0, 0xED, 0xF6));
}

void PageOperations::pageRenameFinished(const QString &text)
{
    const int tab = m_editedTab;
    AdvTabSet *tabs = m_notebook.tabSet();
    if (tab < 0 || tab >= m_notebook.numberOfPages() || text == tabs->tabCaption(tab))
        return;
    const QString name = text.isEmpty() ? u"-"_s : text;
    tabs->setTabCaption(tab, name);
    m_notebook.tabView().showPageOfTab(tab);
    LineField *title = m_notebook.pages().titleLine(m_notebook.tabMap().tabToPage(tab) + 1);
    if (name != u"-" && title->text().trimmed().isEmpty())
        title->setText(name);
}

// ---- copy and paste ------------------------------------------------------------

void PageOperations::copyPageToClipboard()
{
    const TraceScope trace(u"copyPageToClipboard"_s);
    m_rename.finish();
    const int tab = m_notebook.selectedTabPosition();
    // Saved first, as every copy leaves the file current; the text itself is
    // made from the pages shown, so it is right even when the save failed.
    m_notebook.SaveCategory();
    QString text;
    try {
        text = categoryclipboard::pageToClipboardText(m_notebook.session().pageRecordOfTab(tab),
                                                      m_notebook.tabSet()->tabCaption(tab), tab + 1);
    } catch (...) {
        m_storage.reporter().showError(diagnostics::exceptionInText(u"Copy Page"_s));
        return;
    }
    m_clipboard.setText(text);
}

void PageOperations::pastePageChecked()
{
    m_rename.finish();
    if (m_notebook.numberOfPages() >= kMaxPages) {
        m_storage.reporter().showError(pageLimitMessage());
        return;
    }
    m_notebook.leaveFieldModes();
    PastePage();
}

void PageOperations::PastePage()
{
    const TraceScope trace(u"PastePage"_s);
    Reporter &reporter = m_storage.reporter();
    if (!m_host.lockActualCategoryForEdit())
        return;
    if (!m_clipboard.isQuirewellPageInClipboard()) {
        reporter.showError(
            u"Error! The clipboard does not contain a Quirewell Page! Please report us this bug: "_s +
            contact::supportAddress());
        return;
    }
    try {
        // Read whole before anything changes: a text that is no page leaves
        // the category as it was.
        const categoryclipboard::ClipboardPage pasted =
            categoryclipboard::readClipboardPage(m_clipboard.text());
        if (!pasted.page) {
            reporter.showError(u"Paste Error: Page not found! Please report us this bug: "_s +
                               contact::supportAddress());
            return;
        }
        if (m_notebook.numberOfPages() >= kMaxPages) {
            reporter.showError(pageLimitMessage());
            return;
        }
        // An unnamed category takes the page's name; that is a change of the
        // column, which needs the column's lock. Refused, the page comes
        // without the name; the lock may also bring a name given elsewhere.
        auto unnamed = [this, &pasted] {
            const TCategory &entry =
                m_notebook.columns().column(m_notebook.column()).category(m_notebook.actualCategory());
            return !pasted.name.isEmpty() && pasted.name != u"-" && pasted.name != entry.categoryName &&
                   entry.categoryName.trimmed().isEmpty();
        };
        if (unnamed() && m_host.lockColumn()) {
            if (unnamed()) {
                m_notebook.columns()
                    .column(m_notebook.column())
                    .category(m_notebook.actualCategory())
                    .categoryName = pasted.name;
                m_host.unlockColumnAndSave();
            } else {
                m_host.unlockColumnUnchanged();
            }
            m_notebook.refreshColumns();
        }
        const int tab = insertUnlocked();
        if (tab < 0)
            return;
        m_notebook.tabSet()->setTabCaption(tab, pasted.name);
        const int page = m_notebook.tabMap().tabToPage(tab) + 1;
        m_notebook.session().applyPageRecord(page, *pasted.page);
        notebookrules::applyLoadedPage(m_notebook.pageLayouts().page(page), *pasted.page);
        m_notebook.makePageDesign(page, pasted.page->design);
        showTab(tab);
    } catch (...) {
        reporter.showError(diagnostics::exceptionInText(u"PastePage"_s));
    }
}

// ---- the menu ------------------------------------------------------------------

void PageOperations::pmnPagesMenuOnPopup()
{
    const bool editor = freeform();
    const bool maximized = m_notebook.maximizeModeOn();
    const int pages = m_notebook.numberOfPages();
    const int tab = m_notebook.selectedTabPosition();
    auto item = [this](const char *name) { return m_menu->findChild<QAction *>(QString::fromLatin1(name)); };
    item("mnuRenamePage")->setEnabled(!editor);
    const bool insert = !editor && !maximized && pages < kMaxPages;
    item("mnuInsertPage")->setEnabled(insert);
    item("mnuCopyPage")->setEnabled(!editor && !maximized);
    item("mnuPastePage")->setEnabled(insert && m_clipboard.isQuirewellPageInClipboard());
    item("mnuDeletePage")->setEnabled(!editor && !maximized && pages >= 2);
    item("mnuMovePageLeft")->setEnabled(!editor && tab > 0);
    item("mnuMovePageRight")->setEnabled(!editor && tab < pages - 1);
    item("mnuPrintPageColor")->setEnabled(!editor && bool(printPage));
    item("mnuPrintPageGreyscale")->setEnabled(!editor && bool(printPage));
    item("mnuFreeformDesign")->setEnabled(!editor && !maximized && bool(freeformDesign));
    item("mnuPageDesign")->setEnabled(!editor && !maximized);
}
