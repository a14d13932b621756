#include "organizer/locking/FirstChangeGate.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <iterator>

namespace {

const char *const kGateProperty = "qwFirstChangeGateField";

// The field a watched object belongs to (a text field's viewport → the field).
QWidget *fieldOf(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    if (widget->property(kGateProperty).toBool())
        return widget;
    QWidget *parent = widget->parentWidget();
    if (parent && parent->property(kGateProperty).toBool())
        return parent;
    return nullptr;
}

bool fieldReadOnly(const QWidget *field)
{
    if (auto *edit = qobject_cast<const QTextEdit *>(field))
        return edit->isReadOnly();
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->isReadOnly();
    return true;
}

bool tabInserts(const QWidget *field)
{
    if (auto *edit = qobject_cast<const QTextEdit *>(field))
        return !edit->tabChangesFocus();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return !plain->tabChangesFocus();
    return false;
}

} // namespace

FirstChangeGate::FirstChangeGate(QObject *parent) : QObject(parent) {}

void FirstChangeGate::watch(QWidget *field)
{
    if (!field || field->property(kGateProperty).toBool())
        return;
    field->setProperty(kGateProperty, true);
    field->installEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
        area->viewport()->installEventFilter(this);
}

bool FirstChangeGate::open() const
{
    return isOpen && isOpen();
}

bool FirstChangeGate::isEditingKey(const QWidget *field, const QKeyEvent *event)
{
    static const QKeySequence::StandardKey edits[] = {
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
        QKeySequence::InsertParagraphSeparator,
        QKeySequence::InsertLineSeparator,
    };
    const bool multiLine =
        qobject_cast<const QTextEdit *>(field) || qobject_cast<const QPlainTextEdit *>(field);
    for (QKeySequence::StandardKey key : edits) {
        if (!event->matches(key))
            continue;
        // Enter in a one-line field only confirms.
        if (!multiLine &&
            (key == QKeySequence::InsertParagraphSeparator || key == QKeySequence::InsertLineSeparator))
            return false;
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return multiLine;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return tabInserts(field);
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    // Control combinations are commands, not text (Alt Gr arrives without Control).
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    for (const QChar c : text)
        if (c.isPrint() || c == QLatin1Char('\t'))
            return true;
    return false;
}

bool FirstChangeGate::consult()
{
    if (open())
        return true;
    if (m_asking)
        return false; // a question is already open: nothing changes meanwhile
    if (!lockActualCategoryForEdit)
        return true;
    m_asking = true;
    const bool allowed = lockActualCategoryForEdit();
    m_asking = false;
    if (!allowed)
        ++m_refused;
    return allowed;
}

bool FirstChangeGate::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *field = fieldOf(watched);
    if (!field || fieldReadOnly(field))
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == field && isEditingKey(field, static_cast<QKeyEvent *>(event)) && !consult())
            return true;
        break;
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(event);
        const bool edits =
            !im->commitString().isEmpty() || !im->preeditString().isEmpty() || im->replacementLength() > 0;
        if (edits && !consult()) {
            if (QInputMethod *method = QGuiApplication::inputMethod())
                method->reset();
            return true;
        }
        break;
    }
    case QEvent::Drop:
        if (!consult()) {
            auto *drop = static_cast<QDropEvent *>(event);
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where the desktop has one.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
            !consult())
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FirstChangeGate::changeArrived()
{
    if (open() || m_pending || m_asking)
        return;
    m_pending = true;
    // Never from inside the notification: the lock may replace the document
    // that is just being changed.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        if (!open() && lockActualCategoryForEdit) {
            m_asking = true;
            lockActualCategoryForEdit();
            m_asking = false;
        }
    });
}
