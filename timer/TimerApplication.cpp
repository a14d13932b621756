#include "timer/TimerApplication.h"

#include "plugin-common/DialogPlacement.h"

#include <QMessageBox>

#include <exception>
#include <typeinfo>

using namespace Qt::Literals::StringLiterals;

TimerApplication::TimerApplication(int &argc, char **argv) : QApplication(argc, argv) {}

QString TimerApplication::unknownErrorText(const QString &message, const QString &kind)
{
    return u"An unknown error occured:\r\n"_s + message + u" ("_s + kind + u")"_s;
}

bool TimerApplication::notify(QObject *receiver, QEvent *event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        text = unknownErrorText(QString::fromLocal8Bit(e.what()), QString::fromLatin1(typeid(e).name()));
    } catch (...) {
        text = unknownErrorText(u"unknown"_s, u"unknown"_s);
    }
    if (m_sink) {
        m_sink(text);
    } else {
        QMessageBox box(QMessageBox::Critical, u"Error"_s, text);
        box.setTextFormat(Qt::PlainText);
        placeDialogOver(&box, nullptr);
        box.exec();
    }
    return false;
}

void chooseMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
