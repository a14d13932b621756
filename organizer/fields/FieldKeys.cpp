#include "organizer/fields/FieldKeys.h"

#include "organizer/fields/FieldCommands.h"
#include "organizer/fields/FieldLinks.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

const char *const kWatchedProperty = "qwFieldKeysField";

constexpr categorycolor::Value kLightRed = 14737663;
constexpr categorycolor::Value kSilver = 15263976;

QWidget *fieldOf(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    if (widget->property(kWatchedProperty).toBool())
        return widget;
    QWidget *parent = widget->parentWidget();
    return parent && parent->property(kWatchedProperty).toBool() ? parent : nullptr;
}

} // namespace

FieldKeys::FieldKeys(FieldCommands &commands, FieldLinks &links, QObject *parent)
    : QObject(parent), m_commands(commands), m_links(links)
{
}

void FieldKeys::watch(QWidget *field)
{
    if (!field || field->property(kWatchedProperty).toBool())
        return;
    field->setProperty(kWatchedProperty, true);
    field->installEventFilter(this);
    if (auto *rich = qobject_cast<RichTextField *>(field)) {
        rich->viewport()->installEventFilter(this);
        connect(rich, &RichTextField::urlClicked, &m_links, &FieldLinks::rtfURLClick);
    }
}

bool FieldKeys::ctlOnKeyDown(QWidget *field, const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool altOnly = alt && !ctrl;
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    auto *rich = qobject_cast<RichTextField *>(field);
    const bool selection = rich && rich->textCursor().hasSelection();
    const int key = event.key();

    if (rich) {
        if (key == Qt::Key_I && altOnly && !shift) {
            m_commands.toggleStyle(rich, FieldCommands::Style::Italic);
            return true;
        }
        if (ctrl && keypad && (key == Qt::Key_Minus || key == Qt::Key_Plus)) {
            m_commands.changeFontSize(rich, key == Qt::Key_Plus ? 1 : -1);
            return true;
        }
        if ((key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift)) && (ctrl || selection)) {
            m_commands.unIndent(rich);
            return true;
        }
        if (key == Qt::Key_Tab && !shift && (ctrl || (selection && !alt))) {
            m_commands.indent(rich);
            return true;
        }
        if (ctrl && !alt && !shift) {
            switch (key) {
            case Qt::Key_B:
            case Qt::Key_F:
                m_commands.toggleStyle(rich, FieldCommands::Style::Bold);
                return true;
            case Qt::Key_K:
                m_commands.toggleStyle(rich, FieldCommands::Style::Italic);
                return true;
            case Qt::Key_U:
                m_commands.toggleStyle(rich, FieldCommands::Style::Underline);
                return true;
            case Qt::Key_D:
                m_commands.toggleStyle(rich, FieldCommands::Style::Strikeout);
                return true;
            default:
                break;
            }
        }
    }
    if (key == Qt::Key_Space && (ctrl || altOnly)) {
        m_commands.toggleMaximized(field);
        return true;
    }
    if ((key == Qt::Key_R || key == Qt::Key_G) && (ctrl || altOnly)) {
        if (shift)
            m_commands.setFieldBackgroundColor(field, key == Qt::Key_R ? kLightRed : kSilver);
        else
            m_commands.setFontColor(field, key == Qt::Key_R ? QColor(255, 0, 0) : QColor(192, 192, 192));
        return true;
    }
    // Paste text only; the window's own paste keys come before the field's.
    if (key == Qt::Key_V && ctrl && shift && !alt) {
        m_commands.pasteTextOnly(field);
        return true;
    }
    if (key == Qt::Key_N && ctrl && !alt) {
        m_commands.normalizeCommand(field);
        return true;
    }
    if (key == Qt::Key_A && (ctrl || altOnly) && !shift) {
        m_commands.selectAll(field);
        return true;
    }
    if (key == Qt::Key_D && altOnly && !shift) {
        m_commands.insertDate(field);
        return true;
    }
    return false;
}

bool FieldKeys::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *field = fieldOf(watched);
    if (!field)
        return false;
    const bool onField = watched == field;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (onField)
            m_commands.fieldEntered(field);
        break;
    case QEvent::KeyPress:
        if (onField) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (ctlOnKeyDown(field, *key)) {
                key->accept();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
        // A right press belongs to the field and its menu: it must not reach
        // the window behind, whose own menu would open instead.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton &&
            (!onField || qobject_cast<LineField *>(field)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (!onField) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && m_commands.formatCopied())
                if (auto *rich = qobject_cast<RichTextField *>(field)) {
                    // After the field has set its selection.
                    QPointer<RichTextField> alive(rich);
                    QTimer::singleShot(0, this, [this, alive] {
                        if (alive)
                            m_commands.rtfOnMouseUp(alive);
                    });
                }
        }
        break;
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (auto *rich = qobject_cast<RichTextField *>(field); rich && !onField) {
            const int position = rich->cursorForPosition(mouse->position().toPoint()).position();
            QPointer<RichTextField> alive(rich);
            QTimer::singleShot(0, this, [this, alive, position] {
                if (alive)
                    m_links.ctlInFieldDblClick(alive, position);
            });
        } else if (auto *line = qobject_cast<LineField *>(field); line && onField) {
            const int position = line->cursorPositionAt(mouse->position().toPoint());
            QPointer<LineField> alive(line);
            QTimer::singleShot(0, this, [this, alive, position] {
                if (alive)
                    m_links.ctlInDescriptionDblClick(alive, position);
            });
        }
        break;
    }
    case QEvent::ContextMenu: {
        auto *menu = static_cast<QContextMenuEvent *>(event);
        if (showMenu) {
            showMenu(field, menu->globalPos());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
