#include "timer/TimerReporter.h"

#include <QMessageBox>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

void MessageBoxReporter::showError(const QString &text)
{
    show(true, text);
}

void MessageBoxReporter::showInformation(const QString &text)
{
    show(false, text);
}

void MessageBoxReporter::show(bool error, const QString &text)
{
    QPointer<QWidget> owner = m_owner;
    // A ringing timer stays on top; the box must not open behind it.
    const bool wasOnTop = owner && owner->isVisible() && (owner->windowFlags() & Qt::WindowStaysOnTopHint);
    if (wasOnTop) {
        owner->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        owner->show();
    }
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    error ? u"Error"_s : u"Ovenchime-Timer"_s, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (wasOnTop && owner) {
        owner->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        owner->show();
    }
}
