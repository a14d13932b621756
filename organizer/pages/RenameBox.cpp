#include "organizer/pages/RenameBox.h"

#include "platform/richtext/LineField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

RenameBox::RenameBox(QWidget *window) : QObject(window)
{
    m_edit = new LineField(window);
    m_edit->setObjectName(u"edtRename"_s);
    m_edit->setFrame(false);
    m_edit->hide();
    m_edit->installEventFilter(this);
}

void RenameBox::open(Tag tag, const QRect &geometry, const QString &text, const QFont &font,
                     const QColor &background)
{
    finish();
    m_oldText = text;
    m_edit->setFont(font);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Qt::black);
    m_edit->setPalette(palette);
    m_edit->setGeometry(geometry);
    m_edit->clearForLoad();
    m_edit->setText(LineField::acceptable(text));
    m_tag = tag;
    m_edit->show();
    m_edit->raise();
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}

void RenameBox::finish()
{
    if (m_tag == None)
        return;
    // Closed before it hides: hiding takes the focus away, which ends it again.
    const int tag = m_tag;
    m_tag = None;
    const QString text = m_edit->text();
    m_edit->hide();
    Q_EMIT finished(tag, text);
}

void RenameBox::cancel()
{
    if (m_tag == None)
        return;
    m_edit->setText(m_oldText);
    finish();
}

bool RenameBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || m_tag == None)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut: {
        // Another control taking the focus ends it; the window losing it to
        // another program (or a menu opening) does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            finish();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finish();
            return true; // the Enter itself goes nowhere
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            finish();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
