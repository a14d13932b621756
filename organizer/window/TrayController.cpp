#include "organizer/window/TrayController.h"

#include "organizer/artwork/ApplicationIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

using namespace Qt::Literals::StringLiterals;

TrayController::TrayController(bool trayAvailable, QObject *parent)
    : QObject(parent), m_available(trayAvailable)
{
    if (!m_available)
        return;
    m_menu = new QMenu();
    m_configurePlugins =
        m_menu->addAction(u"Configure Pl&ugins"_s, this, &TrayController::configurePluginsRequested);
    m_skin = m_menu->addAction(u"&Skin..."_s, this, &TrayController::skinRequested);
    m_restore = m_menu->addAction(u"&Restore"_s, this, &TrayController::restoreRequested);
    m_minimize = m_menu->addAction(u"&Minimize"_s, this, &TrayController::minimizeRequested);
    m_menu->addAction(u"&New Date"_s, this, &TrayController::newDateRequested);
    m_menu->addSeparator();
    m_menu->addAction(u"E&xit"_s, this, &TrayController::exitRequested);
    connect(m_menu, &QMenu::aboutToShow, this, &TrayController::menuAboutToShow);

    m_icon = new QSystemTrayIcon(applicationIcon(), this);
    m_icon->setObjectName(u"QWTrayIcon"_s);
    m_icon->setToolTip(u"Quirewell"_s);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT restoreRequested();
    });
}

TrayController::~TrayController()
{
    delete m_menu;
}

void TrayController::setVisible(bool visible)
{
    if (m_icon)
        m_icon->setVisible(visible);
}

bool TrayController::showMessage(const QString &title, const QString &text)
{
    if (!m_icon || !m_icon->isVisible() || !QSystemTrayIcon::supportsMessages())
        return false;
    m_icon->showMessage(title, text, QSystemTrayIcon::Information, 10000);
    return true;
}

void TrayController::showMenuItemsFor(bool windowAway, bool minimizeAllowed)
{
    if (!m_menu)
        return;
    m_restore->setVisible(windowAway);
    m_minimize->setVisible(!windowAway && minimizeAllowed);
    m_configurePlugins->setVisible(!windowAway);
    m_skin->setVisible(!windowAway);
}

bool TrayController::isVisible() const
{
    return m_icon && m_icon->isVisible();
}
