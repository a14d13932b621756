#include "platform/richtext/FieldCaret.h"

#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

// A text field's viewport has the focus events; the field is its parent.
QWidget *fieldOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QTextEdit *>(w) || qobject_cast<QLineEdit *>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

FieldCaret FieldCaret::of(QWidget *focus)
{
    FieldCaret caret;
    QWidget *field = fieldOf(focus);
    if (auto *edit = qobject_cast<QTextEdit *>(field))
        caret.m_position = edit->textCursor().position();
    else if (auto *line = qobject_cast<QLineEdit *>(field))
        caret.m_position = line->cursorPosition();
    else
        return caret;
    caret.m_field = field;
    return caret;
}

bool FieldCaret::restore() const
{
    QWidget *field = m_field;
    // A field on a page that is no longer shown keeps the focus where it went.
    if (!field || !field->isVisibleTo(field->window()) || !field->isEnabled())
        return false;
    if (auto *edit = qobject_cast<QTextEdit *>(field)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(std::clamp(m_position, 0, edit->document()->characterCount() - 1));
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    } else if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setCursorPosition(std::clamp(m_position, 0, int(line->text().size())));
    }
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

QRect FieldCaret::caretRect() const
{
    QWidget *field = m_field;
    if (auto *edit = qobject_cast<QTextEdit *>(field))
        return edit->cursorRect().translated(edit->viewport()->pos());
    if (field)
        return QRect(field->rect().center(), QSize(1, 1));
    return QRect();
}
