#include "organizer/window/StartupController.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/InterfaceLanguage.h"
#include "organizer/diagnostics/Internationalization.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/locking/CrashLeftovers.h"
#include "organizer/pages/NotebookController.h"
#include "organizer/window/ApplicationControl.h"
#include "organizer/window/CompanionCalls.h"
#include "organizer/window/DatesController.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/FirstStartFiles.h"
#include "organizer/window/TrayController.h"
#include "organizer/window/WindowContext.h"
#include "platform/desktop/StartMinimized.h"
#include "platform/desktop/TaskBarPresence.h"

#include "QuirewellVersion.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kVersion = QStringLiteral(QUIREWELL_VERSION);
const QString kOneInstanceTitle = u"Quirewell "_s + kVersion;
const QString kOrganizerTitle = u"Quirewell Organizer"_s;

QScreen *screenOf(QWidget *window)
{
    QScreen *screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

StartupController::StartupController(WindowContext &context, ExitController &exits,
                                     std::function<void(const WindowScaling::Layout &)> applyLayout,
                                     QObject *parent)
    : QObject(parent), m_context(context), m_exits(exits),
      m_migration(std::make_unique<MigrationController>(context, exits)),
      m_applyLayout(std::move(applyLayout))
{
    m_tmrAnwendungsStart.setObjectName(u"tmrAnwendungsStart"_s);
    m_tmrAnwendungsStart.setSingleShot(true);
    m_tmrAnwendungsStart.setInterval(1);
    connect(&m_tmrAnwendungsStart, &QTimer::timeout, this, &StartupController::tmrAnwendungsStartOnTimer);
    m_tmrAnwendungStartOneSecond.setObjectName(u"tmrAnwendungStartOneSecond"_s);
    m_tmrAnwendungStartOneSecond.setSingleShot(true);
    m_tmrAnwendungStartOneSecond.setInterval(context.options().secondStageDelayMs);
    connect(&m_tmrAnwendungStartOneSecond, &QTimer::timeout, this,
            &StartupController::tmrAnwendungStartOneSecondTimer);
}

void StartupController::CreateParams()
{
    const TraceScope trace(u"CreateParams"_s);
    MainWindowState &state = m_context.state();
    state.startingUp = true;
    QDir::setCurrent(state.QWPath);
    state.userDataLoadFailed = m_context.users().loadUserDataCreateParams();
    // A first start writes the files before the load: what was read ahead may be gone.
    if (state.userDataLoadFailed)
        m_context.notebook().dropCategoryReadAhead();
    // Tray mode: no task-bar button. Only where a tray exists, so the window
    // always stays reachable.
    // A tool window alone still gets a button from some task bars.
    if (m_context.user().userShowInstance == TRAYSYMBOL && m_context.trayAvailable()) {
        m_context.window()->setWindowFlag(Qt::Tool, true);
        desktop::skipTaskBar(m_context.window());
    }
}

void StartupController::loadUserData()
{
    const TraceScope trace(u"loadUserData"_s);
    const TUserInternalLoadSaveState state = m_context.users().loadUserData();
    if (state == USER_ERRORLOCKED || state == USER_ERRORINDEX)
        return; // reported, and the emergency exit has run
    if (state == USER_ERRORNOTEXISTS) {
        m_context.state().firstStart = true;
        if (!firststart::testFolderRights(m_context.storage())) {
            m_context.clearAllChangeFlags();
            if (m_context.reporter().askYesNo(firststart::rightsQuestion())) {
                for (const QString &hint : firststart::rightsHints(m_context.state().QWPath))
                    m_context.reporter().showInformation(hint);
            }
            m_exits.ExitNoSaveClick();
            return;
        }
        firststart::copyTutorialFiles(m_context.storage());
        firststart::completeAllMissingFiles(m_context.storage(), m_context.state().missingFilesCompleted,
                                            m_context.columns());
        applyUserDataConfiguration();
        applyUserDataLayout(true);
        m_context.setUserDataChanged();
        m_context.saveUserData();
        if (m_context.state().ended)
            return;
    }
    m_context.users().finishLoadUserData();
}

void StartupController::FormCreate()
{
    const TraceScope trace(u"FormCreate"_s);
    MainWindowState &state = m_context.state();
    QWidget *window = m_context.window();
    traceLine(u"Form1.Width  = "_s + QString::number(window->width()));
    m_context.setTitle(kOneInstanceTitle);

    // Settings of an older product are converted first, then read as ours.
    if (!m_migration->legacyConfigPath().isEmpty()) {
        // Converting older settings may write the category files.
        m_context.notebook().dropCategoryReadAhead();
        if (m_context.options().migrationMode)
            m_context.options().migrationMode();
        else
            m_migration->migrationMode();
        if (!state.ended)
            loadUserData();
    }
    if (state.ended)
        return;
    if (state.userDataLoadFailed)
        loadUserData();
    if (state.ended)
        return;
    leftovers::removeCrashLeftovers(m_context.storage());

    ScaleTheApplicationAtStartUp();
    applyUserDataConfiguration();
    applyUserDataLayout(true);

    for (int column = 1; column <= 3; ++column) {
        m_context.columns().loadColumn(column);
        // A missing, locked or damaged column file has ended the program.
        if (state.ended)
            return;
    }
    m_context.notebook().refreshColumns();
    m_context.notebook().showCategoryButtons(m_context.user().userCategoriesAutoHide);
    m_context.dates().loadCalendar();
    m_tmrAnwendungsStart.start();
}

void StartupController::tmrAnwendungsStartOnTimer()
{
    const TraceScope trace(u"TIMER 1 Start 0,001 Second..."_s, u"TIMER 1 End"_s);
    m_tmrAnwendungsStart.stop();
    MainWindowState &state = m_context.state();
    if (state.ended)
        return;
    QWidget *window = m_context.window();
    window->move(m_context.user().userFormPositionLeft, m_context.user().userFormPositionTop);
    m_context.notebook().indentPositionOfCategoryButton(m_context.notebook().actualCategory());
    // Asked while an old category is left whose category file is missing or
    // only holds the empty form a first start writes.
    if (m_migration->legacyCategoriesPending()) {
        // Converting older categories writes their files.
        m_context.notebook().dropCategoryReadAhead();
        if (m_context.options().migrationModeCategories)
            m_context.options().migrationModeCategories();
        else
            m_migration->migrationModeCategories();
    }
    if (state.ended)
        return;
    if (!state.migrationEnded)
        m_context.notebook().LoadCategory();
    if (state.ended)
        return;
    if (m_context.options().arguments.value(0) == u"-m"_s)
        state.startMinimized = true;
    else
        window->show();
    m_context.dates().loadReminder();
    Q_EMIT windowShown();
    m_tmrAnwendungStartOneSecond.start();
}

void StartupController::tmrAnwendungStartOneSecondTimer()
{
    const TraceScope trace(u"TIMER 2 Start 1 Second..."_s, u"TIMER 2 End"_s);
    m_tmrAnwendungStartOneSecond.stop();
    MainWindowState &state = m_context.state();
    if (state.ended)
        return;
    if (!m_textsApplied)
        diagnostics::Internationalization(m_context.reporter(), m_textsApplied);

    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(201, 227, 253));
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);

    if (state.firstStart) {
        TUser &user = m_context.user();
        user.userSearchWindowPosition = TOPRIGHT;
        m_context.notebook().prepareSearchBoxes();
        user.userCategoriesAutoHide = false;
        user.userMenuBarVisible = true;
        m_context.notebook().showCategoryButtons(false);
        m_context.dates().setFirstDayOfWeek();
        firststart::scanForEarlierDatabases(m_context.storage());
        // No busy cursor here: the library's screens share this process, so
        // it would show over the welcome screen itself.
        m_context.leaveTopmostForDialog();
        m_context.companion().showWelcome();
        m_context.returnTopmostAfterDialog();
        m_context.setUserDataChanged();
        m_context.dates().markCalendarChanged();
    }
    if (state.ended)
        return;
    state.startingUp = false;

    if (state.startMinimized) {
        QWidget *window = m_context.window();
        if (m_context.user().userShowInstance == TRAYSYMBOL && m_context.trayAvailable()) {
            if (m_context.tray())
                m_context.tray()->setVisible(true);
        } else {
            // Mapped minimized from the first: a window shown normally and then
            // minimized is restored again by a window manager that focuses
            // newly mapped windows a moment after mapping them.
            window->showMinimized();
            // A window manager that is slow to take the window in may drop the
            // minimize and show it: it is asked again until it has it down.
            desktop::keepMinimizedUntilIconic(
                window, [this] { return m_context.state().startMinimized && !m_context.state().ended; });
        }
    }

    checkCompanionLibrary();
    deleteLegacyProgramFiles();
    m_context.dates().showDatePreview();
    m_finished = true;
    Q_EMIT startupFinished();
}

void StartupController::checkCompanionLibrary()
{
    bool compatible = false;
    try {
        compatible = m_context.companion().testCongruency(
            kVersion, diagnostics::languageNameGerman(diagnostics::interfaceLanguage));
    } catch (...) {
        traceLine(u"Exception"_s);
        compatible = false;
    }
    if (!compatible)
        m_context.reporter().showError(
            u"Attention! The used DLL is not compatible!\r\nThis can happen when the installation has been "
            u"incomplete.\r\nTo solve this error, please close Quirewell with the menu\r\nentry \"Exit\" and "
            u"execute the setup again."_s);
}

void StartupController::deleteLegacyProgramFiles()
{
    FileSystem &fs = m_context.storage().fs();
    for (const QString &name : {u"kv3.exe"_s, u"System/kv3.dll"_s}) {
        const QString path = m_context.storage().pathOf(name);
        if (fs.exists(path) && !fs.remove(path))
            traceLine(u"Exception"_s);
    }
}

void StartupController::ScaleTheApplicationAtStartUp()
{
    const TraceScope trace(u"ScaleTheApplicationAtStartUp"_s);
    const QRect screen = screenOf(m_context.window())->geometry();
    WindowScaling::Input input;
    input.screenWidth = screen.width();
    input.screenHeight = screen.height();
    input.zoomPercent = m_context.user().userZoomWindowPercent;
    // The tool bars arrive with the notebook's chrome; until then none is shown.
    input.bigToolBarVisible = false;
    m_layout = WindowScaling::compute(input);
    QWidget *window = m_context.window();
    window->setMaximumSize(m_layout.windowWidth, m_layout.windowHeight);
    window->resize(m_layout.windowWidth, m_layout.windowHeight);
    if (m_applyLayout)
        m_applyLayout(m_layout);
}

void StartupController::applyUserDataConfiguration()
{
    const TraceScope trace(u"applyUserDataConfiguration"_s);
    TUser &user = m_context.user();
    QWidget *window = m_context.window();

    // Runs at start, after the settings dialog and at every column switch:
    // what is already as the settings say is left alone, so nothing moves,
    // flickers or is grabbed again.
    if (chrome.makeZoomMenues)
        chrome.makeZoomMenues();

    // A position that would leave the window off every screen goes back to
    // the nearest monitor's corner.
    const QRect wanted(user.userFormPositionLeft, user.userFormPositionTop, window->width(),
                       window->height());
    QScreen *monitor = QGuiApplication::screenAt(wanted.center());
    if (!monitor)
        monitor = screenOf(window);
    const WindowScaling::KeptPosition kept = WindowScaling::keepOnDesktop(
        wanted, monitor->availableVirtualGeometry(), monitor->geometry(), user.userZoomWindowPercent);
    if (kept.leftMoved || kept.topMoved) {
        user.userFormPositionLeft = kept.position.x();
        user.userFormPositionTop = kept.position.y();
        m_context.setUserDataChanged();
    }
    if (window->pos() != kept.position)
        window->move(kept.position);

    m_context.applyStayOnTop();
    ShowInTrayOrBar();
    const QString title = user.userStartOneInstance ? kOneInstanceTitle : kOrganizerTitle;
    if (window->windowTitle() != title)
        m_context.setTitle(title);
    // Code 0 holds no key; an unchanged code grabs nothing again.
    m_context.hotKey().setHotKey(user.userHotkey);

    const int column = user.userSelectedColumn;
    if (column < 1 || column > 3)
        user.userSelectedColumn = 1;
    const TColumnPosition &position = user.userColumn(user.userSelectedColumn);
    m_context.notebook().setActualPosition(user.userSelectedColumn, position.columnLastSelectedCategory,
                                           position.columnLastSelectedPage);
}

void StartupController::applyUserDataLayout(bool startingUp)
{
    const TraceScope trace(u"applyUserDataLayout"_s);
    TUser &user = m_context.user();
    m_context.notebook().applyUserDataLayout(user);
    if (user.userSearchWindowPosition != TOPLEFT)
        user.userSearchWindowPosition = TOPRIGHT;
    m_context.setUserDataChanged();
    if (!startingUp)
        m_context.notebook().showCategoryButtons(user.userCategoriesAutoHide);
    if (chrome.showToolBars)
        chrome.showToolBars(user.userMenuBarVisible);
}

void StartupController::ShowInTrayOrBar()
{
    if (m_context.tray())
        m_context.tray()->setVisible(m_context.user().userShowInstance == TRAYSYMBOL);
}
