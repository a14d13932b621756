#include "organizer/window/ApplicationControl.h"

#include "platform/desktop/SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSystemTrayIcon>

void QtApplicationControl::processEvents()
{
    QCoreApplication::processEvents();
}

void QtApplicationControl::quit()
{
    // Queued, so a quit asked for during start-up (before exec) still ends the loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool QtApplicationControl::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void QtApplicationControl::releaseInstanceGuard()
{
    if (m_guard)
        m_guard->release();
}

void QtApplicationControl::setInstanceTitle(const QString &title)
{
    if (m_guard)
        m_guard->setTitle(title);
}

bool QtApplicationControl::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString QtApplicationControl::programFile() const
{
    return QCoreApplication::applicationFilePath();
}
