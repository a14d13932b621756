#include "todo/ToDoMessages.h"

#include "plugin-common/DialogPlacement.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kSupportAddress = u"support@quirewell.example"_s;
}

QString todomessages::exceptionText(const QString &operation)
{
    return u"Exception in "_s + operation +
           u"\r\nThis is - likely - an undiscovered bug!\r\nPlease report the bug to the development team at:\r\n"_s +
           kSupportAddress + u"\r\nThank you!"_s;
}

void todomessages::showException(Reporter &reporter, const QString &operation)
{
    reporter.showError(exceptionText(operation), u"Exception"_s);
}

int ToDoMessageBoxes::run(int icon, const QString &title, const QString &text, bool question)
{
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, QString(text).replace(u"\r\n"_s, u"\n"_s),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    // The box stays above the always-on-top window instead of hiding behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    placeDialogOver(&box, m_parent);
    return box.exec();
}

// Without a title a box carries the program's name.
void ToDoMessageBoxes::showInformation(const QString &text, const QString &title)
{
    run(QMessageBox::Information, title.isEmpty() ? u"Chorepad"_s : title, text, false);
}

void ToDoMessageBoxes::showError(const QString &text, const QString &title)
{
    run(QMessageBox::Critical, title.isEmpty() ? u"Chorepad"_s : title, text, false);
}

int ToDoMessageBoxes::askYesNoAnswer(const QString &text, const QString &title)
{
    return run(QMessageBox::Question, title.isEmpty() ? u"Chorepad"_s : title, text, true) == QMessageBox::Yes
               ? Yes
               : No;
}

ToDoSaveChoice ToDoMessageBoxes::askAfterFailedSave(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Critical, title, QString(text).replace(u"\r\n"_s, u"\n"_s),
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QPushButton *retry = box.addButton(u"&Retry"_s, QMessageBox::AcceptRole);
    QPushButton *saveAs = box.addButton(u"&Save as…"_s, QMessageBox::ActionRole);
    QPushButton *discard = box.addButton(u"&Close without saving"_s, QMessageBox::DestructiveRole);
    box.setDefaultButton(retry);
    // Escape must not throw the edits away.
    box.setEscapeButton(retry);
    placeDialogOver(&box, m_parent);
    box.exec();
    if (box.clickedButton() == saveAs)
        return ToDoSaveChoice::SaveAs;
    if (box.clickedButton() == discard)
        return ToDoSaveChoice::CloseWithoutSaving;
    return ToDoSaveChoice::Retry;
}

QString ToDoMessageBoxes::chooseSaveFile(const QString &suggested)
{
    return QFileDialog::getSaveFileName(m_parent, u"Save the to-do list as"_s, suggested,
                                        u"To-do lists (*.xml);;All files (*)"_s);
}
