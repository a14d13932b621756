#include "timer/TimerReporter.h"

#include "plugin-common/DialogPlacement.h"

#include <QMessageBox>
#include <QPointer>
#include <QWindow>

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
    // A ringing timer stays on top; the box must not open behind it.
    QPointer<QWindow> top = m_owner && m_owner->isVisible() ? m_owner->windowHandle() : nullptr;
    const bool wasOnTop = top && (top->flags() & Qt::WindowStaysOnTopHint);
    if (wasOnTop)
        top->setFlag(Qt::WindowStaysOnTopHint, false);
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    error ? u"Error"_s : u"Ovenchime-Timer"_s, text, QMessageBox::Ok, m_owner);
    box.setTextFormat(Qt::PlainText);
    placeDialogOver(&box, m_owner);
    box.exec();
    if (wasOnTop && top)
        top->setFlag(Qt::WindowStaysOnTopHint, true);
}
