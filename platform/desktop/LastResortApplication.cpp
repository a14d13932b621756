#include "platform/desktop/LastResortApplication.h"

#include "platform/messages/Reporter.h"
#include "platform/messages/UnhandledError.h"

#include <QMessageBox>

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The class as written in the source ("std::logic_error"), not the compiler's code for it.
QString demangled(const char *name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : name);
}

} // namespace

LastResortApplication::LastResortApplication(int &argc, char **argv, const QString &unknownMessage)
    : QApplication(argc, argv), m_unknownMessage(unknownMessage)
{
}

void LastResortApplication::setReporter(Reporter *reporter)
{
    m_reporter = reporter;
}

bool LastResortApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportUnhandled(QString::fromUtf8(error.what()), demangled(typeid(error).name()));
    } catch (...) {
        const std::type_info *type = abi::__cxa_current_exception_type();
        reportUnhandled(m_unknownMessage, type ? demangled(type->name()) : u"unknown"_s);
    }
    return false;
}

void LastResortApplication::noteUnhandled(const QString &, bool) {}

void LastResortApplication::reportUnhandled(const QString &message, const QString &className)
{
    const QString text = messages::unhandledErrorText(message, className);
    // An error raised while its own box is up would stack boxes without end.
    if (m_reporting) {
        noteUnhandled(text, false);
        return;
    }
    m_reporting = true;
    try {
        noteUnhandled(text, true);
        if (m_reporter) {
            m_reporter->showError(text, u"Error"_s);
        } else {
            QMessageBox box(QMessageBox::Critical, u"Error"_s, QString(text).replace(u"\r\n"_s, u"\n"_s),
                            QMessageBox::Ok);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
    } catch (...) {
        noteUnhandled(u"Exception"_s, false);
    }
    m_reporting = false;
}
