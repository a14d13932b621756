// Ovenchime-Timer: the countdown timer plug-in.

#include "platform/desktop/TerminationSignals.h"
#include "timer/TFormOvenchimeTimer.h"
#include "timer/TimerApplication.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    chooseMediaBackend();
    TimerApplication app(argc, argv);
    app.setApplicationName(u"Ovenchime-Timer"_s);
    app.setQuitOnLastWindowClosed(false);

    TimerEnvironment environment;
    environment.arguments = app.arguments().mid(1);
    environment.programFolder = QCoreApplication::applicationDirPath() + u"/"_s;
    // The program folder is also the current folder and where the file dialog starts.
    QDir::setCurrent(environment.programFolder);

    TFormOvenchimeTimer window(environment);
    QObject::connect(&window, &TFormOvenchimeTimer::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A shutdown, log-out, closed terminal or Ctrl+C closes the window, which writes the settings.
    TerminationSignals endings;
    endings.onTermination([&window] { window.close(); });
    window.show();
    return app.exec();
}
