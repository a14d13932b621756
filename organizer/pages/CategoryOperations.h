#pragma once
// The operations on the actual category: naming it (which is how an empty
// button becomes a category), colouring its button, deleting its content,
// and copying and pasting it through the clipboard, with the category menu
// of the buttons. A category is its entry in the shown column and its file;
// each operation takes both locks before it changes either.

#include "organizer/storage/Column.h"

#include <QColor>
#include <QObject>

#include <functional>

class ClipboardMarkers;
class NotebookHost;
class NotebookPages;
class PageOperations;
class QAction;
class QMenu;
class QPoint;
class RenameBox;
class StorageContext;

class CategoryOperations : public QObject
{
    Q_OBJECT
public:
    CategoryOperations(NotebookPages &notebook, NotebookHost &host, StorageContext &storage,
                       RenameBox &rename, ClipboardMarkers &clipboard, PageOperations &pages);

    // pmnCategoriesMenu.
    QMenu *menu() const { return m_menu; }

    // ---- hooks of the parts built elsewhere --------------------------------
    // The category moves: "Move &Up" and "Move Do&wn" stand in the menu and
    // run these; unset, the entries are disabled.
    void setMoveHandlers(std::function<void()> up, std::function<void()> down);
    QAction *moveUpAction() const { return m_moveUp; }
    QAction *moveDownAction() const { return m_moveDown; }
    // "&Printpreview" and "&Open folder here"; unset, disabled.
    std::function<void()> printPreview;
    std::function<void()> openFolder;
    // The freeform editor is open (renaming, deleting, colouring, pasting,
    // moving, printing and designs are disabled then).
    std::function<bool()> freeformModeOn;

    // Opens the menu at `globalPosition` for the actual category's button.
    void popup(const QPoint &globalPosition);

    // renameCategory: the rename box over the button of the category.
    void renameCategory(int number);
    // The category part of RenameFinished (tag 10).
    void categoryRenameFinished(const QString &text);
    // mnuCategoryColorClick: the colour item with the tag (1 … 9).
    void mnuCategoryColorClick(int tag);
    // clearCategoryButAsk: deletes content, name and colour after asking.
    void clearCategoryButAsk();
    // ClearWholeCategory: every page emptied, two pages left; with
    // `clearName` also the name and colour.
    void ClearWholeCategory(bool clearName);
    // mnuCopyCategoryClick: the actual category in its clipboard form.
    void mnuCopyCategoryClick();
    // PasteCategory: the clipboard's category over the actual one.
    void PasteCategory();
    // mnuPasteClick: a copied category, else a copied page.
    void mnuPasteClick();
    // pmnCategoriesMenuOnPopup: check mark, enabled and visible entries.
    void pmnCategoriesMenuOnPopup();

    // The rename box's background for a category: its colour, white for a
    // button without caption.
    static QColor renameBoxColor(int categoryColor, bool captionEmpty);
    static QString noCategoryInClipboardMessage();

private:
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);
    bool freeform() const;
    bool categoryIsEmpty() const;
    TCategory &entry() const;

    NotebookPages &m_notebook;
    NotebookHost &m_host;
    StorageContext &m_storage;
    RenameBox &m_rename;
    ClipboardMarkers &m_clipboard;
    PageOperations &m_pages;
    QMenu *m_menu = nullptr;
    QMenu *m_colorMenu = nullptr;
    QAction *m_moveUp = nullptr;
    QAction *m_moveDown = nullptr;
    std::function<void()> m_moveUpHandler;
    std::function<void()> m_moveDownHandler;
    int m_editedButton = 0;
};
