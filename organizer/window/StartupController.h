#pragma once
// The organizer's start-up in its fixed order: the settings read while the
// window is made (CreateParams), the first stage (FormCreate), and the two
// timed stages that load the category and do the first-start work. Every
// stage stops once an exit path has run.

#include "organizer/notebook/WindowScaling.h"
#include "organizer/window/MigrationController.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class ExitController;
class WindowContext;

class StartupController : public QObject
{
    Q_OBJECT
public:
    StartupController(WindowContext &context, ExitController &exits,
                      std::function<void(const WindowScaling::Layout &)> applyLayout,
                      QObject *parent = nullptr);

    // CreateParams: reads the settings while the window is made.
    void CreateParams();
    // FormCreate: the first stage (settings, scaling, column files, category buttons).
    void FormCreate();
    // TIMER 1 and TIMER 2; public so tests can step through them.
    // tmrAnwendungsStartOnTimer: the application-start timer loads the actual category.
    void tmrAnwendungsStartOnTimer();
    // tmrAnwendungStartOneSecondTimer: a second later, texts, hints and the first-start work.
    void tmrAnwendungStartOneSecondTimer();

    // Steps of the first load and the first start; public for tests.
    // loadUserData: the full load of the settings file.
    void loadUserData();
    // applyUserDataConfiguration: the settings' position and behaviour applied to the window.
    void applyUserDataConfiguration();
    // applyUserDataLayout: the settings' look (fonts, word wrap, buttons) applied.
    void applyUserDataLayout(bool startingUp);
    // ScaleTheApplicationAtStartUp: the window and notebook sized for the screen.
    void ScaleTheApplicationAtStartUp();
    // ShowInTrayOrBar: the window shown, or kept down in the tray or task bar.
    void ShowInTrayOrBar();

    const WindowScaling::Layout &layout() const { return m_layout; }
    bool finished() const { return m_finished; }

Q_SIGNALS:
    // The window has been shown (or left hidden with "-m").
    void windowShown();
    // The third stage has run.
    void startupFinished();

private:
    void checkCompanionLibrary();
    void deleteLegacyProgramFiles();

    WindowContext &m_context;
    ExitController &m_exits;
    // The conversion of an older format, unless the options bring their own.
    std::unique_ptr<MigrationController> m_migration;
    std::function<void(const WindowScaling::Layout &)> m_applyLayout;
    WindowScaling::Layout m_layout;
    QTimer m_tmrAnwendungsStart;
    QTimer m_tmrAnwendungStartOneSecond;
    bool m_textsApplied = false;
    bool m_finished = false;
};
