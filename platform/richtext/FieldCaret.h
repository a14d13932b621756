#pragma once

#include <QPointer>
#include <QWidget>

// Where the caret stood in a text or line field, so that it can be put back
// after the field's content was replaced underneath it (a category reloaded
// from its file): the same field, the same position, clamped to the new text.
class FieldCaret
{
public:
    FieldCaret() = default;
    // The caret of the field that has (or is) the focus widget; empty when
    // that is neither a text nor a line field.
    static FieldCaret of(QWidget *focus);

    QWidget *field() const { return m_field; }
    int position() const { return m_position; }

    // Gives the field the focus again with the caret at its position. False
    // when the field is gone or no longer shown.
    bool restore() const;
    // The caret's rectangle in the field's own coordinates.
    QRect caretRect() const;

private:
    QPointer<QWidget> m_field;
    int m_position = 0;
};
