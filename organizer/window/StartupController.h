#pragma once
// The organizer's start-up in its fixed order: the settings read while the
// window is made (CreateParams), the first stage (FormCreate), and the two
// timed stages that load the category and do the first-start work. Every
// stage stops once an exit path has run.

#include "organizer/notebook/WindowScaling.h"

#include <QObject>
#include <QTimer>

#include <functional>

class ExitController;
class WindowContext;

class StartupController : public QObject
{
    Q_OBJECT
public:
    StartupController(WindowContext &context, ExitController &exits,
                      std::function<void(const WindowScaling::Layout &)> applyLayout,
                      QObject *parent = nullptr);

    void CreateParams();
    void FormCreate();
    // TIMER 1 and TIMER 2; public so tests can step through them.
    void tmrAnwendungsStartOnTimer();
    void tmrAnwendungStartOneSecondTimer();

    // Steps of the first load and the first start; public for tests.
    void loadUserData();
    void applyUserDataConfiguration();
    void applyUserDataLayout(bool startingUp);
    void ScaleTheApplicationAtStartUp();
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
    std::function<void(const WindowScaling::Layout &)> m_applyLayout;
    WindowScaling::Layout m_layout;
    QTimer m_tmrAnwendungsStart;
    QTimer m_tmrAnwendungStartOneSecond;
    bool m_textsApplied = false;
    bool m_finished = false;
};
