#pragma once
// The operations on the pages of the actual category: insert, delete,
// rename, move (menu, keys and tab drags), copy and paste, with the pages
// menu of the tab strip and the two pictures beside it. Each takes the
// category's lock before it changes anything; pages never move inside the
// notebook, only the tab-to-page map and the captions do.

#include <QObject>

#include <functional>

class ClipboardMarkers;
class NotebookHost;
class NotebookPages;
class QAction;
class QMenu;
class RenameBox;
class StorageContext;

class PageOperations : public QObject
{
    Q_OBJECT
public:
    PageOperations(NotebookPages &notebook, NotebookHost &host, StorageContext &storage, RenameBox &rename,
                   ClipboardMarkers &clipboard);

    // pmnPagesMenu, the tab strip's popup menu.
    QMenu *menu() const { return m_menu; }
    // The entries the freeform editor and printing will serve; until they
    // are set those entries stay disabled.
    std::function<void(bool color)> printPage;
    std::function<void()> freeformDesign;
    // The freeform editor is open (most entries are disabled then).
    std::function<bool()> freeformModeOn;

    // InsertPage: an empty page right of the selected tab, selected; false
    // when the lock or the page limit refused it.
    bool InsertPage();
    // imgNewTabClick / mnuInsertPageClick.
    void imgNewTabClick();
    // mnuDeletePageClick: deletes the selected page, asking first unless it is empty.
    void mnuDeletePageClick();
    // imgDeleteTabClick: the same from the picture, with two pages or more.
    void imgDeleteTabClick();
    // mnuMovePageLeftClick / mnuMovePageRightClick (also Ctrl+Alt+Left/Right).
    void movePage(int direction);
    // advTabSetTabMoved: a tab dragged from one position to another.
    void advTabSetTabMoved(int from, int to);
    // renamePage: opens the rename box over the selected tab.
    void renamePage();
    // The page part of RenameFinished (tag 20).
    void pageRenameFinished(const QString &text);
    // copyPageToClipboard: the selected page in its clipboard form.
    void copyPageToClipboard();
    // PastePage: the clipboard's page right of the selected tab.
    void PastePage();
    // The shared paste for a page: refused at the page limit with its message.
    void pastePageChecked();
    // pmnPagesMenuOnPopup: enables the entries.
    void pmnPagesMenuOnPopup();

    static QString pageLimitMessage();

private:
    // The page of a tab emptied (clearPage without the caption).
    void clearPage(int tab);
    // Selects the tab and runs the click handling even when it was selected.
    void showTab(int tab);
    // InsertPage once the lock is held: answers the new tab, -1 at the limit.
    int insertUnlocked();
    QAction *addItem(const char *name, const QString &caption, void (PageOperations::*slot)());
    bool freeform() const;

    NotebookPages &m_notebook;
    NotebookHost &m_host;
    StorageContext &m_storage;
    RenameBox &m_rename;
    ClipboardMarkers &m_clipboard;
    QMenu *m_menu = nullptr;
    int m_editedTab = 0;
};
