#include "organizer/diagnostics/QuirewellApplication.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Reporter.h"
#include "organizer/diagnostics/SessionLog.h"
#include "organizer/diagnostics/Trace.h"

#include <QMessageBox>

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace {

QString demangled(const char *name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : name);
}

} // namespace

QuirewellApplication::QuirewellApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void QuirewellApplication::setReporter(Reporter *reporter)
{
    m_reporter = reporter;
}

bool QuirewellApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportUnhandled(QString::fromUtf8(error.what()), demangled(typeid(error).name()));
    } catch (...) {
        const std::type_info *type = abi::__cxa_current_exception_type();
        reportUnhandled(QStringLiteral("Unknown error"),
                        type ? demangled(type->name()) : QStringLiteral("unknown"));
    }
    return false;
}

void QuirewellApplication::reportUnhandled(const QString &message, const QString &className)
{
    const QString text = diagnostics::unhandledErrorText(message, className);
    // An error raised while its own box is up would stack boxes without end.
    if (m_reporting) {
        // Not shown, but still this run's error: the error-log panel lists it.
        diagnostics::SessionLog::instance().addError(text);
        traceLine(text);
        return;
    }
    m_reporting = true;
    try {
        if (m_reporter) {
            m_reporter->showError(text);
        } else {
            diagnostics::SessionLog::instance().addError(text);
            traceMessage(text);
            QString shown = text;
            shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), shown, QMessageBox::Ok);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
    } catch (const std::exception &error) {
        traceLine(QStringLiteral("Exception: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        traceLine(QStringLiteral("Exception"));
    }
    m_reporting = false;
}
