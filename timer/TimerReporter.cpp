#include "timer/TimerReporter.h"

#include "plugin-common/DialogPlacement.h"

#include <QMessageBox>
#include <QPointer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

void MessageBoxReporter::showError(const QString &text, const QString &title)
{
    show(QMessageBox::Critical, text, title.isEmpty() ? u"Error"_s : title);
}

void MessageBoxReporter::showInformation(const QString &text, const QString &title)
{
    show(QMessageBox::Information, text, title.isEmpty() ? u"Ovenchime-Timer"_s : title);
}

int MessageBoxReporter::askYesNoAnswer(const QString &text, const QString &title)
{
    return show(QMessageBox::Question, text, title.isEmpty() ? u"Ovenchime-Timer"_s : title) ==
                   QMessageBox::Yes
               ? Yes
               : No;
}

int MessageBoxReporter::show(int icon, const QString &text, const QString &title)
{
    // A ringing timer stays on top; the box must not open behind it.
    QPointer<QWindow> top = m_owner && m_owner->isVisible() ? m_owner->windowHandle() : nullptr;
    const bool wasOnTop = top && (top->flags() & Qt::WindowStaysOnTopHint);
    if (wasOnTop)
        top->setFlag(Qt::WindowStaysOnTopHint, false);
    const bool question = icon == QMessageBox::Question;
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_owner);
    box.setTextFormat(Qt::PlainText);
    placeDialogOver(&box, m_owner);
    const int pressed = box.exec();
    if (wasOnTop && top)
        top->setFlag(Qt::WindowStaysOnTopHint, true);
    return pressed;
}
