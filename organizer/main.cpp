// The organizer: one instance per user brings itself forward when started
// again; otherwise the main window starts up and the event loop runs until an
// exit path ends it.

#include "organizer/diagnostics/MessageBoxes.h"
#include "organizer/diagnostics/QuirewellApplication.h"
#include "organizer/window/ApplicationControl.h"
#include "organizer/window/CompanionCalls.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/StartPictures.h"
#include "organizer/window/StartupController.h"
#include "organizer/window/TForm1.h"
#include "platform/desktop/FontSubstitutes.h"
#include "platform/desktop/SessionBusConnector.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/files/FileSystem.h"

#include "QuirewellVersion.h"

#include <QThreadPool>

#include <clocale>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
#if defined(__GLIBC__)
    // Blocks of a megabyte and more (a category file's bytes and text while
    // the search indexes it in idle time, a picture) come from the system and
    // go back to it when freed, and a heap trims what it holds free at its
    // end beyond a megabyte; otherwise the allocator raises both limits after
    // the first such block and keeps every later one in a thread's heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
    // Fontconfig reads its configuration and caches while the application
    // connects to the display and a running instance is asked; the first
    // window needs them. Nothing it reads may change meanwhile: the locale is
    // set here as the application sets it, and the one variable the
    // application takes out of the environment is a launcher's start-up id,
    // so with one of those it starts once the application exists.
    std::setlocale(LC_ALL, "");
    std::optional<desktop::FontConfigurationLoader> fontConfiguration;
    if (!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
        fontConfiguration.emplace();
    QuirewellApplication app(argc, argv);
    if (!fontConfiguration)
        fontConfiguration.emplace();
    // Meanwhile another thread draws the icon and loads the image-format
    // plugins, and once the fonts are set up draws the small tool bar's
    // pictures while the window is built.
    StartPictures pictures;
    // The framework's own worker threads (the painter splits large fills
    // among them) end a second after their last work instead of thirty, and
    // with them the fonts and memory each keeps for itself.
    QThreadPool::globalInstance()->setExpiryTimeout(1000);
    // And the desktop's message bus is connected, which the window's first
    // text control and the tray check wait for.
    desktop::SessionBusConnector sessionBus;
    QApplication::setApplicationName(u"Quirewell"_s);
    // The exits end the program themselves; hiding into the tray must not.
    QApplication::setQuitOnLastWindowClosed(false);

    // One instance per user and desktop session, as a session-local named mutex
    // would be: a start on another display (another session of the same user)
    // runs on its own.
    SingleInstance guard(u"QuirewellMutex"_s);
    // A running instance that only allows one of itself comes forward instead.
    if (guard.raiseRunningInstance(QStringLiteral("Quirewell " QUIREWELL_VERSION)))
        return 0;
    guard.listen();
    fontConfiguration->wait();
    desktop::installFontSubstitutes();
    // Not before: its letters resolve fonts, and the substitutes change them.
    pictures.drawToolBarPictures();
    // Every window and dialog, the companion library's too, shows it.
    QApplication::setWindowIcon(pictures.applicationIcon());

    MessageBoxes boxes;
    QtApplicationControl control(&guard);
    LibraryCompanionCalls companion;

    StartOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.arguments = QCoreApplication::arguments().mid(1);
    options.reporter = &boxes;
    options.app = &control;
    options.companion = &companion;
    options.files = &FileSystem::real();
    options.smallToolBarPictures = [&pictures] { return pictures.smallToolBarPictures(); };

    TForm1 form(options);
    // Until the window shows, boxes centre on the screen instead of over a
    // window that is not there yet.
    QObject::connect(&form.startup(), &StartupController::windowShown, &form,
                     [&boxes, &form] { boxes.setOwner(&form); });
    boxes.setTopmostHooks([&form] { form.context().leaveTopmostForDialog(); },
                          [&form] { form.context().returnTopmostAfterDialog(); });
    app.setReporter(&boxes);
    QObject::connect(&guard, &SingleInstance::raiseRequested, &form, &TForm1::bringForward);
    // The desktop session ends (log-out, shut-down, a terminal closed, Ctrl+C):
    // save and end like a close request.
    TerminationSignals endings;
    endings.onTermination([&form] { form.exits().FormCloseQuery(); });

    form.start();
    if (form.ended())
        return 0;
    return app.exec();
}
