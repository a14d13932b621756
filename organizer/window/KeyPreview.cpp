#include "organizer/window/KeyPreview.h"

#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWidget>

#include <optional>

KeyPreview::KeyPreview(QWidget *window, Actions actions)
    : QObject(window), m_window(window), m_actions(std::move(actions))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    if (event->type() == QEvent::InputMethod) {
        // Text an input method commits is typing, as a key would be.
        if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty() && m_actions.searchKeyTyped)
            m_actions.searchKeyTyped();
        return false;
    }
    const auto &key = *static_cast<QKeyEvent *>(event);
    // A key the focused control ignores travels on to its parents, through
    // this filter again: it was handled already.
    if (event == m_lastKey && m_lastReceiver && widget->isAncestorOf(m_lastReceiver) &&
        key.key() == m_lastKeyCode)
        return false;
    m_lastKey = event;
    m_lastKeyCode = key.key();
    m_lastReceiver = widget;
    if (FormKeyDown(key))
        return true;
    // The key reaches a field of a page (not the rename or search box): the
    // window's part of its handling.
    if ((qobject_cast<RichTextField *>(widget) || qobject_cast<LineField *>(widget)) &&
        widget->objectName().startsWith(u"page"))
        return fieldKeyDown(widget, key);
    return false;
}

bool KeyPreview::FormKeyDown(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool startingUp = m_actions.startingUp && m_actions.startingUp();
    const int key = event.key();
    const bool freeform = m_actions.freeformModeOn && m_actions.freeformModeOn();
    // Most window keys wait while the freeform editor is open.
    const bool notFreeform = !freeform;

    // The freeform editor's own keys act even while starting up.
    if (freeform && !ctrl && !alt && m_actions.freeformKey && m_actions.freeformKey(key))
        return true;

    // Keys that act once the start-up has finished.
    if (!startingUp) {
        if (notFreeform && key >= Qt::Key_1 && key <= Qt::Key_3 && ctrl != alt) {
            if (m_actions.columnKey)
                m_actions.columnKey(key - Qt::Key_0);
            return true;
        }
        if (notFreeform && (key == Qt::Key_Up || key == Qt::Key_Down) && ctrl != alt) {
            if (m_actions.categoryStep)
                m_actions.categoryStep(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (notFreeform && (key == Qt::Key_Left || key == Qt::Key_Right) && alt && !ctrl &&
            m_actions.pageStep)
            m_actions.pageStep(key == Qt::Key_Left ? -1 : 1); // the field sees the key too
        if (key == Qt::Key_F5 && !ctrl && !alt) {
            if (!freeform && m_actions.freeformStart)
                m_actions.freeformStart();
            return true;
        }
        if (key == Qt::Key_F7 && !ctrl && !alt && m_actions.calendar) {
            m_actions.calendar();
            return true;
        }
        const bool shiftHeld = mods & Qt::ShiftModifier;
        if (key == Qt::Key_I && ctrl)
            return true; // no italic here: that is Alt+I or Ctrl+K
        if (key == Qt::Key_V && ctrl && shiftHeld && m_actions.pasteTextOnly) {
            m_actions.pasteTextOnly();
            return true;
        }
        if (notFreeform && key == Qt::Key_S && (ctrl || alt)) {
            if (m_actions.saveCategory)
                m_actions.saveCategory();
            return true;
        }
        if (notFreeform && key == Qt::Key_F9 && !ctrl && !alt && m_actions.backup) {
            m_actions.backup();
            return true;
        }
        if (notFreeform && key == Qt::Key_F10 && !ctrl && !alt && m_actions.configuration) {
            m_actions.configuration();
            return true;
        }
        if (notFreeform && ((key == Qt::Key_F6 && !ctrl && !alt) || (key == Qt::Key_P && ctrl && !alt)) &&
            m_actions.printPreview) {
            m_actions.printPreview();
            return true;
        }
        if (key == Qt::Key_F8 && !ctrl && !alt) {
            if (m_actions.toggleReminder)
                m_actions.toggleReminder();
            return true;
        }
        if (notFreeform && (key == Qt::Key_Up || key == Qt::Key_Down) && ctrl && alt) {
            if (m_actions.moveCategory)
                m_actions.moveCategory(key == Qt::Key_Up);
            return true;
        }
        if (key == Qt::Key_L && ctrl && alt) {
            if (m_actions.toggleErrorLog)
                m_actions.toggleErrorLog();
            return true;
        }
        if (notFreeform && (key == Qt::Key_Left || key == Qt::Key_Right) && ctrl && alt) {
            if (m_actions.movePage)
                m_actions.movePage(key == Qt::Key_Left ? -1 : 1);
            return true;
        }
        if (notFreeform && key == Qt::Key_W && (ctrl || alt)) {
            if (m_actions.deletePage)
                m_actions.deletePage();
            return true;
        }
        if (notFreeform && key == Qt::Key_E && ctrl != alt) {
            if (m_actions.insertPage)
                m_actions.insertPage();
            return true;
        }
        const bool shift = mods & Qt::ShiftModifier;
        if (key == Qt::Key_C && ctrl && shift) {
            if (m_actions.copyCategory)
                m_actions.copyCategory();
            return true;
        }
        if (key == Qt::Key_V && ctrl && !shift && m_actions.pasteKey && m_actions.pasteKey())
            return true;
        const bool running = m_actions.searchRunning && m_actions.searchRunning();
        if (notFreeform && key == Qt::Key_F3 && shift && !ctrl && !alt) {
            if (!running && m_actions.showAllHits)
                m_actions.showAllHits();
            return true;
        }
        const bool searchKey =
            notFreeform && ((key == Qt::Key_F3 && !mods) || (key == Qt::Key_F && mods == Qt::AltModifier));
        if (searchKey && m_actions.searchBoxHasText && m_actions.searchBoxHasText()) {
            if (!running && m_actions.startSearch)
                m_actions.startSearch();
            return true;
        }
        if (searchKey || (notFreeform && key == Qt::Key_F4 && !mods)) {
            if (!running && m_actions.findKey)
                m_actions.findKey();
            return true;
        }
    }

    // Keys that act even while starting up.
    if (key == Qt::Key_F4 && (ctrl || alt)) {
        if (m_actions.exitQuirewell)
            m_actions.exitQuirewell();
        return true;
    }
    if (key == Qt::Key_F12) {
        if (m_actions.minimizeQuirewell)
            m_actions.minimizeQuirewell();
        return true;
    }
    const bool renameOpen = m_actions.renameOpen && m_actions.renameOpen();
    if (key == Qt::Key_F2 && !ctrl && !alt) {
        // Before the first category was loaded there is nothing to rename.
        const bool loaded = !m_actions.firstCategoryLoaded || m_actions.firstCategoryLoaded();
        if (!renameOpen && loaded && m_actions.renameKey)
            m_actions.renameKey();
        return true;
    }
    if (key == Qt::Key_Escape && renameOpen) {
        // The text the button or tab had before, and the rename ends.
        if (m_actions.cancelRename)
            m_actions.cancelRename();
        return true;
    }
    if (key == Qt::Key_Escape && m_actions.searchRunning && m_actions.searchRunning()) {
        if (m_actions.stopSearch)
            m_actions.stopSearch();
        return true;
    }
    if (key == Qt::Key_Escape && freeform) {
        if (m_actions.freeformCancel)
            m_actions.freeformCancel();
        return true;
    }
    if (key == Qt::Key_Escape) {
        const bool exit = m_actions.closingWithEsc && m_actions.closingWithEsc();
        if (exit && m_actions.exitQuirewell)
            m_actions.exitQuirewell();
        else if (!exit && m_actions.minimizeQuirewell)
            m_actions.minimizeQuirewell();
        return true;
    }
    return false;
}

// ---- the field's part -----------------------------------------------------------

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The visual line of the text edit's document at a position: its block and line index.
struct VisualLine
{
    QTextBlock block;
    int line = 0;
    int count = 1;
};

VisualLine visualLineAt(const QTextDocument *doc, int position)
{
    VisualLine v;
    v.block = doc->findBlock(position);
    if (QTextLayout *layout = v.block.layout(); layout && layout->lineCount() > 0) {
        v.count = layout->lineCount();
        const QTextLine line = layout->lineForTextPosition(position - v.block.position());
        v.line = line.isValid() ? line.lineNumber() : v.count - 1;
    }
    return v;
}

} // namespace

KeyPreview::CaretPlace KeyPreview::caretPlace(QWidget *field)
{
    CaretPlace place;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        place.firstLine = place.lastLine = true;
        place.atStart = line->cursorPosition() == 0;
        place.atEndOfText = line->cursorPosition() == line->text().size();
        return place;
    }
    auto *edit = qobject_cast<QTextEdit *>(field);
    if (!edit)
        return place;
    QTextDocument *doc = edit->document();
    // The lines exist only once the document is laid out.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    const int position = edit->textCursor().position();
    const VisualLine here = visualLineAt(doc, position);
    const bool firstBlock = here.block == doc->firstBlock();
    const bool lastBlock = here.block == doc->lastBlock();
    place.firstLine = firstBlock && here.line == 0;
    place.lastLine = lastBlock && here.line == here.count - 1;
    place.atStart = position == 0;
    place.atEndOfText = place.lastLine && position == here.block.position() + here.block.length() - 1;
    // The line after this one is the last and holds nothing, or one blank.
    if (!place.lastLine) {
        QTextBlock nextBlock = here.block;
        QString nextText;
        bool nextIsLast = false;
        if (here.line + 1 < here.count) {
            const QTextLine next = here.block.layout()->lineAt(here.line + 1);
            nextText = here.block.text().mid(next.textStart(), next.textLength());
            nextIsLast = lastBlock && here.line + 2 == here.count;
        } else {
            nextBlock = here.block.next();
            const int lines = nextBlock.layout() ? std::max(1, nextBlock.layout()->lineCount()) : 1;
            nextText = nextBlock.text();
            nextIsLast = nextBlock == doc->lastBlock() && lines == 1;
        }
        place.beforeEmptyLastLine = nextIsLast && (nextText.isEmpty() || nextText == u" ");
    }
    return place;
}

void KeyPreview::activateNextTextField(QWidget *element)
{
    if (!element)
        return;
    if (auto *edit = qobject_cast<QTextEdit *>(element)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(0);
        edit->setTextCursor(cursor);
    } else if (auto *line = qobject_cast<QLineEdit *>(element)) {
        line->setCursorPosition(line->text().size());
        line->deselect();
    }
    element->setFocus(Qt::OtherFocusReason);
}

bool KeyPreview::fieldKeyDown(QWidget *field, const QKeyEvent &event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool freeform = m_actions.freeformModeOn && m_actions.freeformModeOn();

    // Enter while a hit of the search is shown goes on to the next one.
    if (isEnter(key) && !shift && !ctrl && !alt && m_actions.searchHitShown && m_actions.searchHitShown()) {
        if (m_actions.continueSearch)
            m_actions.continueSearch();
        return true;
    }
    const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                              key == Qt::Key_Meta || key == Qt::Key_AltGr;
    if (!isEnter(key) && !modifierOnly && m_actions.searchKeyTyped)
        m_actions.searchKeyTyped();
    if (freeform)
        return false;

    const bool lineField = qobject_cast<QLineEdit *>(field) != nullptr;
    std::optional<Side> side;
    const CaretPlace place = caretPlace(field);
    if (isEnter(key) && shift && !ctrl && !alt)
        side = Side::Above;
    else if (key == Qt::Key_Up && !ctrl && !alt && place.firstLine)
        side = Side::Above;
    else if (isEnter(key) && !shift && !ctrl && !alt && lineField)
        side = Side::Below;
    else if (key == Qt::Key_Down && !ctrl && !alt && !shift && (place.lastLine || place.beforeEmptyLastLine))
        side = Side::Below;
    else if (key == Qt::Key_Left && !alt && place.atStart)
        side = Side::Left;
    else if (key == Qt::Key_Right && !alt && !shift && place.atEndOfText)
        side = Side::Right;
    if (side) {
        if (m_actions.neighbour)
            activateNextTextField(m_actions.neighbour(field, *side));
        return true;
    }
    // Page Up and Down stop at the ends instead of leaving the field.
    if (key == Qt::Key_PageUp && place.firstLine)
        return true;
    if (key == Qt::Key_PageDown && !shift && place.lastLine)
        return true;
    return false;
}

std::pair<int, int> KeyPreview::categoryStepTarget(int column, int category, int direction,
                                                   const std::function<bool(int)> &visible)
{
    if (direction < 0) {
        if (column == 1 && category == 1)
            return {0, 0};
        // The first category of a column continues at the last of the one before.
        if (category == 1)
            return {column - 1, 20};
        for (int n = category - 1; n >= 1; --n)
            if (visible(n) || (column == 1 && n == 1))
                return {column, n};
        // No visible button above: the walk goes on into the column before.
        return {column - 1, 20};
    }
    if (column == 3 && category == 20)
        return {0, 0};
    if (category == 20)
        return {column + 1, 1};
    for (int n = category + 1; n <= 20; ++n)
        if (visible(n) || (column == 3 && n == 20))
            return {column, n};
    // No visible button below: the walk goes on into the next column.
    return column < 3 ? std::pair{column + 1, 1} : std::pair{0, 0};
}
