#include "organizer/diagnostics/MessageBoxes.h"

#include "organizer/diagnostics/SessionLog.h"
#include "organizer/diagnostics/Trace.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {

enum Kind { Information, Error, Question };

// Our texts break lines with CR LF; the label wants plain line feeds.
QString displayText(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Runs the leave hook now and the return hook when it goes out of scope, also
// when the box throws.
class TopmostGuard
{
public:
    TopmostGuard(const std::function<void()> &leave, const std::function<void()> &ret) : m_return(ret)
    {
        if (leave)
            leave();
    }
    ~TopmostGuard()
    {
        if (m_return)
            m_return();
    }
    TopmostGuard(const TopmostGuard &) = delete;
    TopmostGuard &operator=(const TopmostGuard &) = delete;

private:
    const std::function<void()> &m_return;
};

} // namespace

MessageBoxes::MessageBoxes(QWidget *owner) : m_owner(owner) {}

void MessageBoxes::setOwner(QWidget *owner)
{
    m_owner = owner;
}

void MessageBoxes::setTopmostHooks(std::function<void()> leaveTopmost, std::function<void()> returnTopmost)
{
    m_leaveTopmost = std::move(leaveTopmost);
    m_returnTopmost = std::move(returnTopmost);
}

void MessageBoxes::showInformation(const QString &text, const QString &title)
{
    showBox(Information, text, title);
}

void MessageBoxes::showError(const QString &text, const QString &title)
{
    diagnostics::SessionLog::instance().addError(text);
    showBox(Error, text, title);
}

int MessageBoxes::askYesNoAnswer(const QString &text, const QString &title)
{
    return showBox(Question, text, title);
}

int MessageBoxes::showBox(int kind, const QString &text, const QString &title)
{
    traceMessage(text);
    try {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return Failed;
        TopmostGuard topmost(m_leaveTopmost, m_returnTopmost);

        QMessageBox box(m_owner);
        box.setTextFormat(Qt::PlainText);
        box.setText(displayText(text));
        box.setWindowModality(Qt::ApplicationModal);
        switch (kind) {
        case Information:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(u"Information"_s);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Error:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(u"Error"_s);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        default:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(u"Confirm"_s);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        }
        if (!title.isEmpty())
            box.setWindowTitle(title);
        const int pressed = box.exec();
        if (kind != Question)
            return Yes;
        return pressed == QMessageBox::Yes ? Yes : No;
    } catch (const std::exception &error) {
        traceLine(u"Exception: "_s + QString::fromUtf8(error.what()));
    } catch (...) {
        traceLine(u"Exception"_s);
    }
    return Failed;
}

int MessageBoxes::askChoice(const QString &text, const QStringList &buttons, const QString &title)
{
    traceMessage(text);
    try {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || buttons.isEmpty())
            return -1;
        TopmostGuard topmost(m_leaveTopmost, m_returnTopmost);
        QMessageBox box(m_owner);
        box.setTextFormat(Qt::PlainText);
        box.setText(displayText(text));
        box.setWindowModality(Qt::ApplicationModal);
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(title.isEmpty() ? u"Confirm"_s : title);
        QList<QAbstractButton *> made;
        for (const QString &caption : buttons)
            made.append(box.addButton(caption, QMessageBox::AcceptRole));
        // Return, Escape and closing the box take the first button: the one
        // that gives nothing up.
        box.setDefaultButton(qobject_cast<QPushButton *>(made.first()));
        box.setEscapeButton(made.first());
        box.exec();
        const qsizetype chosen = made.indexOf(box.clickedButton());
        return chosen < 0 ? 0 : int(chosen);
    } catch (...) {
        traceLine(u"Exception"_s);
    }
    return -1;
}

QString MessageBoxes::askSaveFileName(const QString &caption, const QString &suggestedPath)
{
    try {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return {};
        TopmostGuard topmost(m_leaveTopmost, m_returnTopmost);
        return QFileDialog::getSaveFileName(m_owner, caption, suggestedPath);
    } catch (...) {
        traceLine(u"Exception"_s);
    }
    return {};
}

void MessageBoxes::waitForRetry(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const bool gui = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (gui) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Nothing else runs during the pause, so push the cursor out now.
        QGuiApplication::sync();
    }
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    if (gui)
        QApplication::restoreOverrideCursor();
}
