#include "organizer/window/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget *window, Actions actions)
    : QObject(window), m_window(window), m_actions(std::move(actions))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    return FormKeyDown(*static_cast<QKeyEvent *>(event));
}

bool KeyPreview::FormKeyDown(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool startingUp = m_actions.startingUp && m_actions.startingUp();
    const int key = event.key();

    // Keys that act once the start-up has finished.
    if (!startingUp) {
        if (key == Qt::Key_S && (ctrl || alt)) {
            if (m_actions.saveCategory)
                m_actions.saveCategory();
            return true;
        }
        if (key == Qt::Key_F2 && (ctrl || alt) && m_actions.toggleToolBars) {
            m_actions.toggleToolBars();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && alt && m_actions.maximizeMinimizeWindow) {
            m_actions.maximizeMinimizeWindow();
            return true;
        }
        if (key == Qt::Key_T && (ctrl || alt) && m_actions.stayOnTop) {
            m_actions.stayOnTop();
            return true;
        }
        if (key == Qt::Key_F9 && !ctrl && !alt && m_actions.backup) {
            m_actions.backup();
            return true;
        }
        if (key == Qt::Key_F10 && !ctrl && !alt && m_actions.configuration) {
            m_actions.configuration();
            return true;
        }
        if (((key == Qt::Key_F6 && !ctrl && !alt) || (key == Qt::Key_P && ctrl && !alt)) &&
            m_actions.printPreview) {
            m_actions.printPreview();
            return true;
        }
        if (key == Qt::Key_F8 && !ctrl && !alt) {
            if (m_actions.toggleReminder)
                m_actions.toggleReminder();
            return true;
        }
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && ctrl && alt) {
            if (m_actions.moveCategory)
                m_actions.moveCategory(key == Qt::Key_Up);
            return true;
        }
        if (key == Qt::Key_L && ctrl && alt) {
            if (m_actions.toggleErrorLog)
                m_actions.toggleErrorLog();
            return true;
        }
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && ctrl && alt) {
            if (m_actions.movePage)
                m_actions.movePage(key == Qt::Key_Left ? -1 : 1);
            return true;
        }
        if (key == Qt::Key_W && (ctrl || alt)) {
            if (m_actions.deletePage)
                m_actions.deletePage();
            return true;
        }
        if (key == Qt::Key_E && ctrl != alt) {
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
    if (key == Qt::Key_F1 && m_actions.help) {
        m_actions.help();
        return true;
    }
    const bool renameOpen = m_actions.renameOpen && m_actions.renameOpen();
    if (key == Qt::Key_F2 && !ctrl && !alt) {
        if (!renameOpen && m_actions.renameKey)
            m_actions.renameKey();
        return true;
    }
    if (key == Qt::Key_Escape && renameOpen) {
        // The text the button or tab had before, and the rename ends.
        if (m_actions.cancelRename)
            m_actions.cancelRename();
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
