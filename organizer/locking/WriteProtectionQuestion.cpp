#include "organizer/locking/WriteProtectionQuestion.h"

#include "organizer/diagnostics/Trace.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

using namespace Qt::Literals::StringLiterals;

bool askWriteProtectionIgnore(QWidget *owner, const QString &text, const std::function<void()> &leaveTopmost,
                              const std::function<void()> &returnTopmost)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    bool ignore = false;
    if (leaveTopmost)
        leaveTopmost();
    try {
        QString shown = text;
        shown.replace(u"\r\n"_s, u"\n"_s);
        QMessageBox box(owner);
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(u"Confirm"_s);
        box.setTextFormat(Qt::PlainText);
        box.setText(shown);
        box.setWindowModality(Qt::ApplicationModal);
        QPushButton *ok = box.addButton(u"OK"_s, QMessageBox::AcceptRole);
        // No mnemonic: the box opens in the middle of typing, and a letter
        // typed on must never remove somebody else's marker.
        QPushButton *ignoreButton = box.addButton(u"Ignore"_s, QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        ignore = box.clickedButton() == ignoreButton;
    } catch (...) {
        traceLine(u"Exception"_s);
    }
    if (returnTopmost)
        returnTopmost();
    return ignore;
}
