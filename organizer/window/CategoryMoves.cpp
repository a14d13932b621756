#include "organizer/window/CategoryMoves.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/locking/LockController.h"
#include "organizer/notebook/CategoryDrop.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/notebook/PageMetrics.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/window/WindowContext.h"
#include "platform/files/FileOps.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cstdlib>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// categoryMoveBusy for the time of one move, cleared on every way out.
struct CategoryMoves::Busy
{
    explicit Busy(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
    bool &m_flag;
};

namespace {

QString checksumText(const QString &which, const QString &detail)
{
    return u"ERROR: While moving the categories a "_s + which + u" error has occured! "_s + detail +
           u" Please check the medium where you save the files and check your Quirewell database for "
           u"integry."_s;
}

int columnOf(int index)
{
    return (index - 1) / 20 + 1;
}

int numberOf(int index)
{
    return (index - 1) % 20 + 1;
}

} // namespace

CategoryMoves::CategoryMoves(QWidget *window, WindowContext &context, NotebookPages &pages,
                             LockController &locks)
    : QObject(window), m_window(window), m_context(context), m_pages(pages), m_locks(locks)
{
    m_moveUp = new QAction(u"Move &Up"_s, this);
    m_moveUp->setObjectName(u"mnuMoveUp"_s);
    connect(m_moveUp, &QAction::triggered, this, [this] { mnuMoveUpClick(m_menuButton); });
    m_moveDown = new QAction(u"Move Do&wn"_s, this);
    m_moveDown->setObjectName(u"mnuMoveDown"_s);
    connect(m_moveDown, &QAction::triggered, this, [this] { mnuMoveDownClick(m_menuButton); });
    for (int n = 1; n <= 20; ++n)
        if (CategoryButton *button = m_pages.categoryButton(n))
            button->installEventFilter(this);
}

QString CategoryMoves::writeProtectedText(const QString &path)
{
    return u"Cannot access "_s + path +
           u" because it is write protected. If you work in a network, another user may write in this "
           u"Category at this time. Wait a while and try again. If you do not work in a network, remove the "
           u"write protection manually."_s;
}

QString CategoryMoves::couldNotMoveText(int place)
{
    return u"FATAL ERROR! Could not move Category! Please close Quirewell with\r\nthe option \"Exit (No "
           u"Save)\" from the main menu, make a backup of your Quirewell folder.\r\nPlease contact "_s +
           contact::supportAddress() + u" "_s + QString::number(place);
}

QString CategoryMoves::categoryPath(int index) const
{
    return m_context.storage().pathOf(names::getCategoryFilenameFromIndex1to60(index));
}

void CategoryMoves::showError(const QString &text)
{
    m_context.storage().reporter().showError(text);
}

void CategoryMoves::processNonInputEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool CategoryMoves::neighbourHeld(int index)
{
    const QString path = categoryPath(index);
    if (!files::isReadOnly(m_context.storage().fs(), path))
        return false;
    showError(writeProtectedText(path));
    return true;
}

// ---- the exchange ----------------------------------------------------------

bool CategoryMoves::switchCategory(int a, int b)
{
    const TraceScope trace(u"switchCategory"_s);
    if (a < 1 || a > 60 || b < 1 || b > 60 || std::abs(a - b) != 1)
        return false;
    FileSystem &fs = m_context.storage().fs();
    const QString fileA = categoryPath(a);
    const QString fileB = categoryPath(b);
    const QString scratch = m_context.storage().pathOf(m_context.scratch().GetRenameFileName());

    // The neighbour was tested when the move began; another instance may
    // have taken it since. Nothing has changed yet, so refusing is clean.
    if (files::isReadOnly(fs, fileB)) {
        showError(writeProtectedText(fileB));
        return false;
    }
    // A place whose file is missing holds an empty category: it gets the
    // file a first start writes, so that there are two files to trade.
    for (const QString &path : {fileA, fileB}) {
        if (!fs.exists(path) && !fs.writeAll(path, categoryfile::emptyForm(6))) {
            showError(couldNotMoveText(1));
            return false;
        }
    }
    const QString oldA = files::fileChecksum(fs, fileA);
    const QString oldB = files::fileChecksum(fs, fileB);
    const bool markedA = files::isReadOnly(fs, fileA);

    bool failed = false;
    if (!files::setReadOnly(fs, fileA, false) || !files::setReadOnly(fs, fileB, false)) {
        showError(couldNotMoveText(1));
        failed = true;
    }
    // Every rename refuses to replace a file: a name that is taken (a stray
    // scratch file, a category file another instance made) fails the
    // exchange instead of silently destroying that file.
    if (!failed && !fs.renameNoReplace(fileB, scratch)) {
        showError(couldNotMoveText(2));
        failed = true;
    }
    if (!failed && !fs.renameNoReplace(fileA, fileB)) {
        if (fs.exists(scratch))
            fs.renameNoReplace(scratch, fileB);
        showError(couldNotMoveText(2));
        failed = true;
    }
    if (!failed && !fs.renameNoReplace(scratch, fileA)) {
        if (fs.exists(fileB))
            fs.renameNoReplace(fileB, fileA);
        if (fs.exists(scratch))
            fs.renameNoReplace(scratch, fileB);
        showError(couldNotMoveText(3));
        failed = true;
    }

    const QString newA = files::fileChecksum(fs, fileA);
    const QString newB = files::fileChecksum(fs, fileB);
    const QString reportAgain =
        u"If this bug occurs again, please report this bug to the Quirewell team:\r\n"_s +
        contact::supportAddress();
    if (failed) {
        const QString fatal =
            u"FATAL ERROR: While moving the categories a checksum error has occured that could not be "
            u"solved! "
            u"Please check the medium where you save the files and check your Quirewell database for "
            u"integry."_s;
        const QString report =
            u"Please report this bug and all the circumstances to the Quirewell team:\r\n"_s +
            contact::supportAddress();
        for (const bool differs : {newA != oldA, newB != oldB}) {
            if (differs) {
                showError(fatal);
                showError(report);
            }
        }
        // What the rename name still holds is a category: the exit must not
        // delete it with the scratch files.
        if (fs.exists(scratch))
            m_context.scratch().keepRenameFile();
        // The shown category stays under its own name and still has its
        // changes: its marker goes back on until the next save.
        if (markedA && fs.exists(fileA))
            files::setReadOnly(fs, fileA, true);
        m_context.storage().allowExitNoSave();
        return false;
    }
    if (newA != oldB) {
        if (newA == newB) {
            showError(checksumText(u"checksum1"_s, u"Both checksums of the moved files are the same!"_s));
        } else if (newA != oldA) {
            showError(checksumText(u"checksum1"_s, u"checksum1 of the moved files is not correct!"_s));
        } else {
            // The renames answered success, yet A still holds its own content.
            failed = true;
            showError(checksumText(u"checksum1"_s, u"Both checksums of the moved files are switched!"_s));
        }
        showError(reportAgain);
    }
    if (newB != oldA) {
        if (newA == newB)
            showError(checksumText(u"checksum2"_s, u"Both checksums of the moved files are the same!"_s));
        else if (newB != oldB)
            showError(checksumText(u"checksum2"_s, u"checksum2 of the moved files is not correct!"_s));
        if (!failed)
            showError(reportAgain);
    }
    if (failed) {
        return false;
    }

    ColumnStore &columns = m_context.columns();
    std::swap(columns.column(columnOf(a)).category(numberOf(a)),
              columns.column(columnOf(b)).category(numberOf(b)));
    // No events run here: until the caller has moved the selection along,
    // the shown category's index names the neighbour's file.
    m_pages.refreshColumns();
    return true;
}

// ---- one place ---------------------------------------------------------------

bool CategoryMoves::moveCategoryDown()
{
    const TraceScope trace(u"moveCategoryDown"_s);
    const int a = m_pages.actualCategoryIndex();
    const int b = a + 1;
    if (b > 60)
        return false;
    const bool crossing = a == 20 || a == 40;
    // Leaving the column loads the category anew: it must be on disk first.
    if (crossing && !m_pages.SaveCategory())
        return false;
    if (!switchCategory(a, b))
        return false;
    if (crossing) {
        m_context.user().userColumn(columnOf(b)).columnLastSelectedCategory = 1;
        m_pages.selectColumn(columnOf(b));
        return m_pages.actualCategoryIndex() == b;
    }
    m_pages.setActualPosition(m_pages.column(), numberOf(b), m_pages.actualPage());
    m_pages.indentPositionOfCategoryButton(numberOf(b));
    return true;
}

bool CategoryMoves::moveCategoryUp()
{
    const TraceScope trace(u"moveCategoryUp"_s);
    const int a = m_pages.actualCategoryIndex();
    const int b = a - 1;
    if (b < 1)
        return false;
    const bool crossing = a == 21 || a == 41;
    if (crossing && !m_pages.SaveCategory())
        return false;
    if (!switchCategory(a, b))
        return false;
    if (crossing) {
        m_context.user().userColumn(columnOf(b)).columnLastSelectedCategory = 20;
        m_pages.selectColumn(columnOf(b));
        return m_pages.actualCategoryIndex() == b;
    }
    m_pages.setActualPosition(m_pages.column(), numberOf(b), m_pages.actualPage());
    m_pages.indentPositionOfCategoryButton(numberOf(b));
    return true;
}

bool CategoryMoves::MoveCategoryDownCheckThenMove()
{
    m_pages.leaveFieldModes();
    if (!m_locks.lockActualCategory())
        return false;
    if (neighbourHeld(m_pages.actualCategoryIndex() + 1))
        return false;
    return moveCategoryDown();
}

bool CategoryMoves::MoveCategoryUpCheckThenMove()
{
    m_pages.leaveFieldModes();
    if (!m_locks.lockActualCategory())
        return false;
    if (neighbourHeld(m_pages.actualCategoryIndex() - 1))
        return false;
    return moveCategoryUp();
}

// ---- the guarded move ------------------------------------------------------

bool CategoryMoves::moveActualCategory(int steps)
{
    MainWindowState &state = m_context.state();
    if (steps == 0 || state.categoryMoveBusy || state.ended)
        return false;
    const int from = m_pages.actualCategoryIndex();
    if (from + steps < 1 || from + steps > 60)
        return false;
    const TraceScope trace(u"moveActualCategory"_s);
    const Busy busy(state.categoryMoveBusy);
    const int place = m_pages.actualCategory() + steps;
    const bool leavesColumn = place < 1 || place > 20;
    if (!(leavesColumn ? m_locks.lockAllColumns() : m_locks.lockColumn()))
        return false;

    m_pages.makeAllCategoriesVisible();
    const int direction = steps > 0 ? 1 : -1;
    const int count = std::abs(steps);
    bool free = true;
    for (int i = 1; i <= count && free; ++i)
        free = !neighbourHeld(from + direction * i);
    int done = 0;
    while (free && done < count && !state.ended) {
        if (!(direction > 0 ? MoveCategoryDownCheckThenMove() : MoveCategoryUpCheckThenMove()))
            break; // the rest of the move would pass files nobody checked
        ++done;
        if (done < count)
            processNonInputEvents();
    }
    if (state.ended)
        return false;
    m_pages.SaveCategory();
    if (leavesColumn)
        m_locks.UNlockAllColumnsAndSave();
    else
        m_locks.UNlockColumnAndSave();
    m_pages.refreshColumns();
    m_pages.makeOnlyNamedCategoriesVisual();
    if (done > 0)
        m_context.setUserDataChanged();
    return done == count;
}

// ---- menu and keys -----------------------------------------------------------

void CategoryMoves::mnuMoveUpClick(int buttonNumber)
{
    if (m_context.state().categoryMoveBusy)
        return;
    m_pages.btnCategoryClick(buttonNumber);
    if (m_pages.actualCategory() == buttonNumber)
        moveActualCategory(-1);
}

void CategoryMoves::mnuMoveDownClick(int buttonNumber)
{
    if (m_context.state().categoryMoveBusy)
        return;
    m_pages.btnCategoryClick(buttonNumber);
    if (m_pages.actualCategory() == buttonNumber)
        moveActualCategory(1);
}

void CategoryMoves::prepareMenuItems(int buttonNumber)
{
    m_menuButton = buttonNumber;
    const int index = (m_pages.column() - 1) * 20 + buttonNumber;
    m_moveUp->setVisible(index > 1);
    m_moveDown->setVisible(index < 60);
}

void CategoryMoves::addMenuItems(QMenu *menu, int buttonNumber)
{
    prepareMenuItems(buttonNumber);
    menu->addAction(m_moveUp);
    menu->addAction(m_moveDown);
}

void CategoryMoves::popupOwnMenu(int buttonNumber, const QPoint &globalPosition)
{
    auto *menu = new QMenu(m_window);
    menu->setObjectName(u"pmnCategoryMoves"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addMenuItems(menu, buttonNumber);
    menu->popup(globalPosition);
}

void CategoryMoves::moveByKey(bool up)
{
    // An open rename is finished instead; the key moves nothing then.
    const bool renaming = m_pages.renameOpen();
    m_pages.finishRename();
    m_pages.setLastNavigationWasPage(false);
    if (!renaming)
        moveActualCategory(up ? -1 : 1); // the menu's guarded move
}

// ---- dragging a button -------------------------------------------------------

bool CategoryMoves::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<CategoryButton *>(watched);
    if (!button || m_resendingRelease)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (m_context.state().categoryMoveBusy)
            return true;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // The button selects its category first; the drag starts after.
            m_leftPressed = true;
            QPointer<CategoryButton> pressed(button);
            QTimer::singleShot(0, this, [this, pressed, global] {
                if (pressed && m_leftPressed)
                    startDrag(pressed, global);
            });
            startDrag(button, global);
        }
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton && m_ownMenu) {
            const int number = button->tag();
            QTimer::singleShot(0, this, [this, number, global] {
                if (m_pages.actualCategory() == number)
                    popupOwnMenu(number, global);
            });
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragState == 9 && button == m_dragged && !m_context.state().categoryMoveBusy &&
            (mouse->buttons() & Qt::LeftButton))
            dragTo(mouse->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_leftPressed = false;
        if (m_dragState != 9 || button != m_dragged || mouse->button() != Qt::LeftButton)
            return false;
        if (button->pos() == m_dragStart) {
            m_dragState = 0;
            return false; // a plain click
        }
        drop();
        // The names moved, not the button: its own release (a click on the
        // category now under it) must not select another category.
        QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton,
                            Qt::NoButton, mouse->modifiers());
        m_resendingRelease = true;
        QCoreApplication::sendEvent(button, &outside);
        m_resendingRelease = false;
        return true;
    }
    default:
        return false;
    }
}

void CategoryMoves::startDrag(CategoryButton *button, const QPoint &globalPosition)
{
    if (m_context.state().categoryMoveBusy || m_pages.actualCategory() != button->tag())
        return;
    if (m_dragState == 9 && m_dragged == button)
        return;
    m_dragState = 9;
    m_dragged = button;
    m_dragStart = button->pos();
    m_lastMouse = globalPosition;
    for (int n = 1; n <= 20; ++n) {
        const CategoryButton *b = m_pages.categoryButton(n);
        m_categoryButtonCentres.at(std::size_t(n - 1)) = b->y() + roundHalfEven(b->height() / 2.0);
    }
    button->raise();
}

void CategoryMoves::dragTo(const QPoint &globalPosition)
{
    CategoryButton *button = m_dragged;
    m_pages.finishRename();
    const QPoint delta = globalPosition - m_lastMouse;
    m_lastMouse = globalPosition;
    // The panel right of the notebook, down to the save button below the arrows.
    const QWidget *notebook = m_window->findChild<QWidget *>(u"ntbNotebook"_s);
    const int left = notebook ? notebook->geometry().right() + 1 : 0;
    const int right = m_window->width() - 10;
    int top = 10;
    int bottom = m_window->height();
    if (m_window->height() > 430) {
        // Small windows put the up arrow above 30: the button can still reach it.
        const QLabel *up = m_pages.arrowUp();
        top = up->isVisible() ? std::min(30, up->y()) : 30;
        if (const QWidget *save = m_window->findChild<QWidget *>(u"cbtSaveButton"_s))
            bottom = save->geometry().bottom();
    }
    // The button follows the mouse as far as the limits let it, so that it
    // can reach the arrows at the ends of the panel.
    QRect moved = button->geometry().translated(delta);
    moved.moveLeft(std::clamp(moved.left(), left, std::max(left, right - moved.width() + 1)));
    moved.moveTop(std::clamp(moved.top(), top, std::max(top, bottom - moved.height() + 1)));
    button->move(moved.topLeft());
}

void CategoryMoves::drop()
{
    CategoryButton *button = m_dragged;
    m_dragState = 0;
    if (m_context.state().categoryMoveBusy || !button)
        return;
    CategoryDrop::Release release;
    release.number = button->tag();
    release.startLeft = m_dragStart.x();
    release.startTop = m_dragStart.y();
    release.left = button->x();
    release.top = button->y();
    release.width = button->width();
    release.height = button->height();
    release.startCentres = m_categoryButtonCentres;
    const QLabel *up = m_pages.arrowUp();
    const QLabel *down = m_pages.arrowDown();
    release.arrowUpVisible = up->isVisible();
    release.arrowUpCentre = up->y() + roundHalfEven(up->height() / 2.0);
    release.arrowDownVisible = down->isVisible();
    release.arrowDownCentre = down->y() + roundHalfEven(down->height() / 2.0);
    const int steps = CategoryDrop::steps(release);

    button->move(m_dragStart.x(), button->y());
    if (steps != 0 && m_pages.actualCategory() == release.number) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        moveActualCategory(steps);
        QApplication::restoreOverrideCursor();
    }
    if (button)
        button->move(m_dragStart);
    // The indented edge belongs to whichever button is the actual one now.
    for (int n = 1; n <= 20; ++n)
        if (n != m_pages.actualCategory())
            m_pages.UNindentPositionOfCategoryButton(n);
    m_pages.indentPositionOfCategoryButton(m_pages.actualCategory());
    m_window->update();
}
