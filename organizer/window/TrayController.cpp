#include "organizer/window/TrayController.h"

#include "organizer/artwork/ApplicationIcon.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace Qt::Literals::StringLiterals;

TrayController::TrayController(bool trayAvailable, QObject *parent)
    : QObject(parent), m_available(trayAvailable)
{
    if (!m_available)
        return;
    m_menu = new QMenu();
    m_menu->setObjectName(u"pmnSymbolMenu"_s);
    auto add = [this](const char *name, const QString &caption, const QKeySequence &keys, auto signal) {
        QAction *action = m_menu->addAction(caption, this, signal);
        action->setObjectName(QString::fromLatin1(name));
        // Shown beside the caption; the window's keys do the work.
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    m_stayOnTop = add("mnuStayOnTopTray", u"Stay On &Top"_s, QKeySequence(u"Alt+T"_s),
                      &TrayController::stayOnTopRequested);
    m_stayOnTop->setCheckable(true);
    m_menu->addSeparator();
    // The launcher's entries come here, before "Configure Pl&ugins".
    m_configurePlugins =
        add("mnuConfigPlugins", u"Configure Pl&ugins"_s, {}, &TrayController::configurePluginsRequested);
    m_skin = add("mnuSkin", u"&Skin..."_s, {}, &TrayController::skinRequested);
    add("mnuNewDate", u"&New Date"_s, {}, &TrayController::newDateRequested);
    m_restore = add("mnuRestore", u"&Restore"_s, {}, &TrayController::restoreRequested);
    m_minimize =
        add("mnuMinimizeTray", u"&Minimize"_s, QKeySequence(Qt::Key_F12), &TrayController::minimizeRequested);
    m_menu->addSeparator();
    m_exit = add("mnuExitTray", u"E&xit"_s, QKeySequence(Qt::Key_Escape), &TrayController::exitRequested);
    connect(m_menu, &QMenu::aboutToShow, this, &TrayController::menuAboutToShow);

    // The program's icon, drawn once at start for the windows; drawn here only
    // where none was set.
    const QIcon programIcon = QGuiApplication::windowIcon();
    m_icon = new QSystemTrayIcon(programIcon.isNull() ? applicationIcon() : programIcon, this);
    m_icon->setObjectName(u"QWTrayIcon"_s);
    m_icon->setToolTip(u"Quirewell"_s);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT iconClicked();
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

void TrayController::showMenuItems(const chrome::TrayMenuState &state)
{
    if (!m_menu)
        return;
    m_restore->setVisible(state.restoreVisible);
    m_stayOnTop->setVisible(state.stayOnTopVisible);
    m_minimize->setVisible(state.minimizeVisible);
    m_configurePlugins->setVisible(state.configurePluginsVisible);
    m_configurePlugins->setEnabled(state.configurePluginsEnabled);
    m_skin->setVisible(state.skinVisible);
    m_skin->setEnabled(state.skinEnabled);
    m_exit->setEnabled(state.exitEnabled);
}

void TrayController::setStayOnTopChecked(bool checked)
{
    if (m_stayOnTop)
        m_stayOnTop->setChecked(checked);
}

bool TrayController::isVisible() const
{
    return m_icon && m_icon->isVisible();
}
