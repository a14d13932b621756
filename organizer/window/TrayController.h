#pragma once
// The tray icon QWTrayIcon and its menu. Where the desktop has no tray the
// icon cannot show, so the window minimizes instead of hiding and stays
// reachable from the task bar.

#include <QObject>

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

Q_SIGNALS:
    // "&Restore", or a click on the icon.
    void restoreRequested();
    void minimizeRequested();
    void newDateRequested();
    void exitRequested();

private:
    bool m_available;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
};
