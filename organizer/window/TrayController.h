#pragma once
// The tray icon QWTrayIcon and its menu. Where the desktop has no tray the
// icon cannot show, so the window minimizes instead of hiding and stays
// reachable from the task bar.

#include "organizer/window/ChromeRules.h"

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

class TrayController : public QObject
{
    Q_OBJECT
public:
    TrayController(bool trayAvailable, QObject *parent = nullptr);
    ~TrayController() override;

    bool trayAvailable() const { return m_available; }
    // ShowInTrayOrBar: visible exactly in tray mode (and where a tray exists).
    void setVisible(bool visible);
    bool isVisible() const;
    // pmnSymbolMenuOnPopup: the items' visibility and enabling.
    void showMenuItems(const chrome::TrayMenuState &state);
    // "Stay On &Top" checked as the window is shown.
    void setStayOnTopChecked(bool checked);
    // A desktop notification from the tray icon, where the desktop shows
    // them; false (and nothing shown) otherwise.
    bool showMessage(const QString &title, const QString &text);
    // The menu, for the launcher's entries at its top (null without a tray).
    QMenu *menu() const { return m_menu; }
    QAction *firstItem() const { return m_configurePlugins; }

Q_SIGNALS:
    // The menu is about to open: answer with showMenuItems().
    void menuAboutToShow();
    // "&Restore".
    void restoreRequested();
    // QWTrayIconClick: a left click on the icon.
    void iconClicked();
    void stayOnTopRequested();
    void minimizeRequested();
    void newDateRequested();
    // "Configure Pl&ugins" and "&Skin...": the configuration dialog's pages.
    void configurePluginsRequested();
    void skinRequested();
    void exitRequested();

private:
    bool m_available;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_restore = nullptr;
    QAction *m_minimize = nullptr;
    QAction *m_configurePlugins = nullptr;
    QAction *m_skin = nullptr;
    QAction *m_stayOnTop = nullptr;
    QAction *m_exit = nullptr;
};
