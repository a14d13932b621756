#include "todo/ToDoMessages.h"

#include "plugin-common/DialogPlacement.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kSupportAddress = u"support@quirewell.example"_s;
}

QString ToDoMessages::exceptionText(const QString &operation)
{
    return u"Exception in "_s + operation +
           u"\r\nThis is - likely - an undiscovered bug!\r\nPlease report the bug to the development team at:\r\n"_s +
           kSupportAddress + u"\r\nThank you!"_s;
}

void ToDoMessages::showException(const QString &operation)
{
    showError(u"Exception"_s, exceptionText(operation));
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

void ToDoMessageBoxes::showInformation(const QString &title, const QString &text)
{
    run(QMessageBox::Information, title, text, false);
}

void ToDoMessageBoxes::showError(const QString &title, const QString &text)
{
    run(QMessageBox::Critical, title, text, false);
}

bool ToDoMessageBoxes::askYesNo(const QString &title, const QString &text)
{
    return run(QMessageBox::Question, title, text, true) == QMessageBox::Yes;
}

ToDoSaveChoice ToDoMessageBoxes::askAfterFailedSave(const QString &title, const QString &text)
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
