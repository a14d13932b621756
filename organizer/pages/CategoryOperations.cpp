#include "organizer/pages/CategoryOperations.h"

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
#include "organizer/pages/PageOperations.h"
#include "organizer/pages/RenameBox.h"
#include "organizer/storage/CategoryClipboard.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "platform/richtext/LineField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QActionGroup>
#include <QMenu>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColorItem
{
    const char *name;
    const char *caption;
};

// The colour submenu's items; an item's tag is its place + 1, its colour
// the tag - 1.
constexpr std::array<ColorItem, 9> kColorItems{{
    {"mnuCategoryColorNormal", "&Normal"},
    {"mnuCategoryColorRed", "&Red"},
    {"mnuCategoryColorGreen", "&Green"},
    {"mnuCategoryColorBlue", "&Blue"},
    {"mnuCategoryColorYellow", "&Yellow"},
    {"mnuCategoryColorOrange", "&Orange"},
    {"mnuCategoryColorGray", "&Gray"},
    {"mnuCategoryColorPurple", "&Purple"},
    {"mnuCategoryColorAqua", "&Aqua"},
}};

} // namespace

CategoryOperations::CategoryOperations(NotebookPages &notebook, NotebookHost &host, StorageContext &storage,
                                       RenameBox &rename, ClipboardMarkers &clipboard, PageOperations &pages)
    : QObject(&notebook), m_notebook(notebook), m_host(host), m_storage(storage), m_rename(rename),
      m_clipboard(clipboard), m_pages(pages)
{
    m_menu = new QMenu(notebook.categoryButton(1)->parentWidget());
    m_menu->setObjectName(u"pmnCategoriesMenu"_s);
    connect(addItem(m_menu, "mnuRenameCategory", u"&Rename"_s), &QAction::triggered, this,
            [this] { renameCategory(m_notebook.actualCategory()); });
    m_menu->addSeparator();
    connect(addItem(m_menu, "mnuCopyCategory", u"Copy"_s), &QAction::triggered, this,
            &CategoryOperations::mnuCopyCategoryClick);
    connect(addItem(m_menu, "mnuPaste", u"Paste"_s), &QAction::triggered, this,
            &CategoryOperations::mnuPasteClick);
    connect(addItem(m_menu, "mnuDeleteCategory", u"&Delete"_s), &QAction::triggered, this,
            &CategoryOperations::clearCategoryButAsk);
    m_menu->addSeparator();
    // The places of the category moves, served by setMoveHandlers.
    m_moveUp = addItem(m_menu, "mnuMoveCategoryUp", u"Move &Up"_s);
    m_moveDown = addItem(m_menu, "mnuMoveCategoryDown", u"Move Do&wn"_s);
    connect(m_moveUp, &QAction::triggered, this, [this] {
        if (m_moveUpHandler)
            m_moveUpHandler();
    });
    connect(m_moveDown, &QAction::triggered, this, [this] {
        if (m_moveDownHandler)
            m_moveDownHandler();
    });
    m_menu->addSeparator();
    m_colorMenu = m_menu->addMenu(u"&Color"_s);
    m_colorMenu->setObjectName(u"mnuCategoryColor"_s);
    m_colorMenu->menuAction()->setObjectName(u"mnuCategoryColorMenu"_s);
    auto *group = new QActionGroup(m_colorMenu);
    group->setExclusive(true);
    for (std::size_t i = 0; i < kColorItems.size(); ++i) {
        QAction *item =
            addItem(m_colorMenu, kColorItems.at(i).name, QString::fromLatin1(kColorItems.at(i).caption));
        item->setCheckable(true);
        item->setData(int(i) + 1);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { mnuCategoryColorClick(int(i) + 1); });
    }
    m_menu->addSeparator();
    connect(addItem(m_menu, "mnuPrintpreview", u"&Printpreview\tF6"_s), &QAction::triggered, this, [this] {
        if (printPreview)
            printPreview();
    });
    connect(addItem(m_menu, "mnuCategoryDesign", u"&Design"_s), &QAction::triggered, this,
            [this] { m_notebook.mnuCategoryDesignClick(); });
    m_menu->addSeparator();
    connect(addItem(m_menu, "mnuOpenFolder", u"&Open folder here"_s), &QAction::triggered, this, [this] {
        if (openFolder)
            openFolder();
    });
    connect(m_menu, &QMenu::aboutToShow, this, &CategoryOperations::pmnCategoriesMenuOnPopup);
}

QAction *CategoryOperations::addItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void CategoryOperations::setMoveHandlers(std::function<void()> up, std::function<void()> down)
{
    m_moveUpHandler = std::move(up);
    m_moveDownHandler = std::move(down);
}

bool CategoryOperations::freeform() const
{
    return freeformModeOn && freeformModeOn();
}

TCategory &CategoryOperations::entry() const
{
    return m_notebook.columns().column(m_notebook.column()).category(m_notebook.actualCategory());
}

bool CategoryOperations::categoryIsEmpty() const
{
    QList<notebookrules::PageState> states;
    for (int t = 0; t < m_notebook.numberOfPages(); ++t)
        states.append(pageState(m_notebook.session().snapshotOfPage(m_notebook.tabMap().tabToPage(t) + 1, 0),
                                m_notebook.tabSet()->tabCaption(t)));
    return notebookrules::checkIfWholeCategoryIsEmpty(entry().categoryName, states);
}

QColor CategoryOperations::renameBoxColor(int categoryColor, bool captionEmpty)
{
    if (captionEmpty)
        return Qt::white;
    switch (categoryColor) {
    case CATEGORYRED:
        return QColor(255, 0, 0);
    case CATEGORYGREEN:
        return QColor(0, 255, 0);
    case CATEGORYBLUE:
        return QColor(0, 0, 255);
    case CATEGORYYELLOW:
        return QColor(255, 255, 0);
    case CATEGORYORANGE:
        return QColor(255, 128, 0);
    case CATEGORYGRAY:
        return QColor(192, 192, 192);
    case CATEGORYPURPLE:
        return QColor(255, 0, 255);
    case CATEGORYAQUA:
        return QColor(0, 255, 255);
    default:
        return QColor(0, 144, 255);
    }
}

QString CategoryOperations::noCategoryInClipboardMessage()
{
    return u"Error! The clipboard does not contain a Quirewell Category! Please report us this bug: "_s +
           contact::supportAddress();
}

void CategoryOperations::popup(const QPoint &globalPosition)
{
    m_menu->popup(globalPosition);
}

// ---- rename --------------------------------------------------------------------

void CategoryOperations::renameCategory(int number)
{
    const TraceScope trace(u"renameCategory"_s);
    m_rename.finish();
    if (number != m_notebook.actualCategory()) {
        m_notebook.btnCategoryClick(number);
        if (number != m_notebook.actualCategory())
            return; // the category being left could not be saved
    }
    if (!m_host.lockBoth())
        return;
    CategoryButton *button = m_notebook.categoryButton(number);
    button->show();
    const QRect r(button->mapTo(button->window(), QPoint(0, 0)), button->size());
    m_editedButton = number;
    m_rename.open(RenameBox::CategoryName, QRect(r.left() + 3, r.top() + 4, r.width() - 6, r.height() - 7),
                  button->caption(), button->font(),
                  renameBoxColor(entry().categoryColor, button->caption().isEmpty()));
}

void CategoryOperations::categoryRenameFinished(const QString &text)
{
    const TraceScope trace(u"RenameFinished"_s);
    CategoryButton *button = m_notebook.categoryButton(m_editedButton);
    if (!button || text == button->caption()) {
        m_host.unlockColumnUnchanged();
        return;
    }
    m_notebook.columns().column(m_notebook.column()).category(m_editedButton).categoryName = text;
    button->setCaption(text);
    const int tab = m_notebook.selectedTabPosition();
    AdvTabSet *tabs = m_notebook.tabSet();
    const QString caption = tabs->tabCaption(tab).trimmed();
    if (!text.isEmpty() && (caption.isEmpty() || caption == u"-"))
        tabs->setTabCaption(tab, text);
    m_notebook.tabView().showPageOfTab(tab);
    LineField *title = m_notebook.pages().titleLine(m_notebook.tabMap().tabToPage(tab) + 1);
    if (title->text().trimmed().isEmpty())
        title->setText(text);
    m_host.unlockColumnAndSave();
    m_notebook.refreshColumns();
    m_notebook.makeOnlyNamedCategoriesVisual();
}

// ---- colour and delete ---------------------------------------------------------

void CategoryOperations::mnuCategoryColorClick(int tag)
{
    const TraceScope trace(u"mnuCategoryColorClick"_s);
    m_rename.finish();
    if (tag < 1 || tag > int(kColorItems.size()) || !m_host.lockBoth())
        return;
    entry().categoryColor = TCategoryColor(tag - 1);
    m_host.unlockColumnAndSave();
    m_notebook.refreshColumns();
}

void CategoryOperations::clearCategoryButAsk()
{
    const TraceScope trace(u"clearCategoryButAsk"_s);
    m_rename.finish();
    if (!m_host.lockBoth())
        return;
    const QString caption = m_notebook.categoryButton(m_notebook.actualCategory())->caption();
    if (!categoryIsEmpty() &&
        !m_storage.reporter().askYesNo(
            u"Do you really want to delete the Category '%1' with all pages?"_s.arg(caption))) {
        m_host.unlockColumnUnchanged();
        return;
    }
    ClearWholeCategory(true);
    m_notebook.makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
    m_host.unlockColumnAndSave();
    m_notebook.refreshColumns();
    m_notebook.makeOnlyNamedCategoriesVisual();
}

void CategoryOperations::ClearWholeCategory(bool clearName)
{
    const TraceScope trace(u"ClearWholeCategory"_s);
    try {
        m_notebook.leaveFieldModes();
        m_notebook.session().clearCategoryControls();
        m_notebook.selectTab(0);
        m_notebook.tabView().showPageOfTab(0);
        m_notebook.setNumberOfPagesAndTabs(2);
        m_notebook.tabView().clearAllPageNames();
        m_notebook.tabMap().resetTabToPage();
        if (clearName) {
            entry().categoryName.clear();
            entry().categoryColor = CATEGORYNORMAL;
        }
    } catch (...) {
        m_storage.reporter().showError(diagnostics::exceptionInText(u"ClearWholeCategory"_s));
    }
}

// ---- copy and paste ------------------------------------------------------------

void CategoryOperations::mnuCopyCategoryClick()
{
    const TraceScope trace(u"mnuCopyCategoryClick"_s);
    m_rename.finish();
    m_notebook.leaveFieldModes();
    // The file is made current as a copy always leaves it; the text itself
    // comes from the pages shown, so a failed save cannot put an old file
    // on the clipboard.
    m_notebook.SaveCategory();
    const TCategory &category = entry();
    m_clipboard.setText(categoryclipboard::categoryToClipboardText(
        m_notebook.categoryFromControls(), category.categoryName, category.categoryColor));
}

void CategoryOperations::PasteCategory()
{
    const TraceScope trace(u"PasteCategory"_s);
    m_rename.finish();
    Reporter &reporter = m_storage.reporter();
    if (!m_clipboard.isQuirewellCategoryInClipboard()) {
        reporter.showError(noCategoryInClipboardMessage());
        return;
    }
    // Read whole before anything changes: a damaged text never becomes the file.
    const categoryclipboard::ClipboardCategory pasted =
        categoryclipboard::readClipboardCategory(m_clipboard.text());
    if (!pasted.valid) {
        traceLine(u"PasteCategory: "_s + pasted.problem);
        reporter.showError(noCategoryInClipboardMessage());
        return;
    }
    // What this instance changed is saved first: a paste that fails then
    // leaves the file as the pages show it.
    if (!m_notebook.SaveCategory() || !m_host.lockBoth())
        return;
    const QString caption = m_notebook.categoryButton(m_notebook.actualCategory())->caption();
    if (!categoryIsEmpty() &&
        !reporter.askYesNo(
            u"Do you want to insert the Category from the clipboard?\r\nAttention! The Category "
            u"\"%1\"\r\nwith all pages will be overwritten!"_s.arg(caption))) {
        m_host.unlockColumnUnchanged();
        return;
    }
    // The new file replaces the old one in one step while this instance
    // still holds its marker: no moment without a file, and a failed write
    // keeps the old one. Name and colour follow only once the file is there.
    const QString path = m_notebook.categoryPath();
    const categorystore::SaveResult result =
        categorystore::writeCategoryFile(m_storage, path, categoryfile::write(pasted.record));
    if (result.outcome != categorystore::SaveOutcome::Saved) {
        if (!result.tempPath.isEmpty())
            m_storage.fs().remove(result.tempPath);
        reporter.showError(diagnostics::undiscoveredBugTextAfterDetail(
            u"Error in PasteCategory: Cannot create new category file."_s));
        m_host.unlockColumnUnchanged();
        return;
    }
    m_notebook.markCategoryChanged(false);
    entry().categoryName = pasted.name;
    entry().categoryColor = pasted.color;
    m_host.unlockColumnAndSave();
    m_notebook.refreshColumns();
    m_notebook.LoadCategory();
    m_notebook.makeOnlyNamedCategoriesVisual();
}

void CategoryOperations::mnuPasteClick()
{
    if (m_clipboard.isQuirewellCategoryInClipboard())
        PasteCategory();
    else if (m_clipboard.isQuirewellPageInClipboard())
        m_pages.pastePageChecked();
}

// ---- the menu ------------------------------------------------------------------

void CategoryOperations::pmnCategoriesMenuOnPopup()
{
    const int color = entry().categoryColor;
    const int checked = color >= CATEGORYNORMAL && color <= CATEGORYAQUA ? color : CATEGORYNORMAL;
    const QList<QAction *> colors = m_colorMenu->actions();
    for (QAction *item : colors)
        item->setChecked(item->data().toInt() == checked + 1);

    const bool editor = freeform();
    auto item = [this](const char *name) { return m_menu->findChild<QAction *>(QString::fromLatin1(name)); };
    item("mnuRenameCategory")->setEnabled(!editor);
    item("mnuDeleteCategory")->setEnabled(!editor);
    m_colorMenu->menuAction()->setEnabled(!editor);
    item("mnuPaste")
        ->setEnabled(!editor && (m_clipboard.isQuirewellCategoryInClipboard() ||
                                 m_clipboard.isQuirewellPageInClipboard()));
    item("mnuPrintpreview")->setEnabled(!editor && bool(printPreview));
    item("mnuCategoryDesign")->setEnabled(!editor);
    item("mnuOpenFolder")->setEnabled(bool(openFolder));
    m_moveUp->setEnabled(!editor && bool(m_moveUpHandler));
    m_moveDown->setEnabled(!editor && bool(m_moveDownHandler));
    m_moveUp->setVisible(!(m_notebook.column() == 1 && m_notebook.actualCategory() == 1));
    m_moveDown->setVisible(!(m_notebook.column() == 3 && m_notebook.actualCategory() == 20));
}
