#include "todo/ToDoApp.h"

#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "plugin-common/DialogPlacement.h"
#include "todo/ToDoArt.h"
#include "todo/ToDoInfoTexts.h"
#include "todo/ToDoWindow.h"

#include <QApplication>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

ToDoApplication::ToDoApplication(int &argc, char **argv) : LastResortApplication(argc, argv, QString())
{
    setReporter(&m_boxes);
}

int runChorepad(QApplication &app)
{
    QApplication::setApplicationName(u"Chorepad"_s);
    QApplication::setWindowIcon(todoart::programIcon());
    // The window may be hidden with only the tray icon left; it ends by its exits.
    QApplication::setQuitOnLastWindowClosed(false);

    // One copy per user and desktop session, like a mutex of the session: two
    // displays of the same user (or parallel test sessions) do not meet.
    SingleInstance instance(u"ToDoMutex"_s);
    instance.setTitle(u"Chorepad"_s);
    if (!instance.listen()) {
        if (instance.raiseRunningInstance(u"Chorepad"_s))
            return 0;
        // Nobody answered as the to-do window: go on without the guard.
    }

    ToDoWindowOptions options;
    options.programFolder = QApplication::applicationDirPath() + u'/';
    options.instance = &instance;
    const QStringList args = QApplication::arguments();
    options.startedHidden = args.size() > 1 && args.at(1) == u"-m";
    options.startCopy = [] { return QProcess::startDetached(QApplication::applicationFilePath(), {}); };

    QWidget *owner = nullptr;
    options.showInfo = [&owner] { TShowInfoDialog::Show(toDoInfoTexts(), u"English"_s, owner); };

    ToDoWindow window(options);
    owner = &window;
    QObject::connect(&window, &ToDoWindow::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A shutdown, log-out, closed terminal or Ctrl+C closes the window, which saves the list.
    TerminationSignals endings;
    endings.onTermination([&window] { window.close(); });
    return app.exec();
}
