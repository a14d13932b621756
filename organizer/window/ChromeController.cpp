#include "organizer/window/ChromeController.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/SessionLog.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/WindowChrome.h"
#include "organizer/window/BigToolBar.h"
#include "organizer/window/ChromeRules.h"
#include "organizer/window/CompanionCommands.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/ToolBars.h"
#include "organizer/window/TrayController.h"
#include "organizer/window/WindowContext.h"
#include "organizer/window/WindowMenus.h"
#include "platform/shell/Shell.h"

#include "QuirewellVersion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

ChromeController::ChromeController(QWidget *window, WindowContext &context, ExitController &exits,
                                   CompanionCommands &commands, WindowChrome &frame, TrayController *tray)
    : QObject(window), m_window(window), m_context(context), m_exits(exits), m_commands(commands),
      m_frame(frame), m_tray(tray)
{
    openWithShell = [](const QString &target) { return shell::openWithShell(target); };

    WindowMenus::Hooks hooks;
    hooks.freeformModeOn = [this] { return freeformModeOn && freeformModeOn(); };
    hooks.searchBoxHasText = [this] { return !m_toolBars->bigToolBar()->searchBox()->text().isEmpty(); };
    hooks.bigToolBarShown = [this] { return m_toolBars->shown(); };
    hooks.categoryChanged = [this] { return m_context.notebook().categoryChanged(); };
    hooks.screenWidth = [this] {
        QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->geometry().width() : 1600;
    };
    hooks.zoomPercent = [this] { return int(m_context.user().userZoomWindowPercent); };
    hooks.stayOnTop = [this] { mnuStayOnTopClick(); };
    hooks.help = [this] { mnuOnlineHelpClick(); };
    hooks.about = [this] { imgLogoShowAboutClick(); };
    hooks.showMenu = [this] { m_toolBars->imgMenuAufClick(); };
    hooks.hideMenu = [this] { m_toolBars->imgMenuZuClick(); };
    hooks.configuration = [this] { m_commands.LaunchConfigs(u"Info"_s); };
    hooks.backup = [this] { m_commands.mnuBackupClick(); };
    hooks.minimize = [this] { m_exits.minimizeQuirewell(); };
    hooks.exitNoSave = [this] { m_exits.ExitNoSaveClick(); };
    hooks.exit = [this] { m_exits.ExitQuirewell(false); };
    hooks.zoom = [this](int percent) { mnuProzentClick(percent); };
    m_menus = new WindowMenus(window, std::move(hooks));

    ToolBars::Hooks bars;
    bars.refitNotebook = [this](bool shown) {
        if (m_pages)
            m_pages->ScaleNotebookHeight(shown);
    };
    bars.endMaximizedField = [this] {
        if (m_pages && m_pages->maximizeModeOn())
            m_pages->TurnMaximizeModeOff();
    };
    m_toolBars = new ToolBars(window, std::move(bars));
    BigToolBar *big = m_toolBars->bigToolBar();
    big->setCommand(BigToolBar::Button::OpenMainMenu, [this] { tbnOpenMainMenuMouseDown(); });
    big->setCommand(BigToolBar::Button::StayOnTop, [this] { mnuStayOnTopClick(); });
    big->setCommand(BigToolBar::Button::Backup, [this] { m_commands.mnuBackupClick(); });
    big->setCommand(BigToolBar::Button::Config, [this] { m_commands.LaunchConfigs(u"Info"_s); });
    big->setCommand(BigToolBar::Button::Skins, [this] { m_commands.LaunchConfigs(u"Skins"_s); });
    big->setCommand(BigToolBar::Button::Help, [this] { mnuOnlineHelpClick(); });
    big->setCommand(BigToolBar::Button::About, [this] { imgLogoShowAboutClick(); });
    big->setCommand(BigToolBar::Button::Reminder, [this] {
        if (toggleReminder)
            toggleReminder();
    });
    big->setCommand(BigToolBar::Button::Calendar, [this] {
        if (toggleCalendar)
            toggleCalendar();
    });

    m_context.stayOnTopShown = [this](bool onTop) { stayOnTopShown(onTop); };
    connect(&m_context.hotKey(), &desktop::GlobalHotKey::activated, this, &ChromeController::WMHotkey);
    connect(&m_context.hotKey(), &desktop::GlobalHotKey::failed, this, [](const QString &text) {
        // The program runs on without it; the error log says why the key does nothing.
        diagnostics::SessionLog::instance().addError(text);
    });
    if (m_tray)
        connect(m_tray, &TrayController::stayOnTopRequested, this, &ChromeController::mnuStayOnTopClick);
}

// The window's context is gone by now (the window's members go before its
// child objects), so nothing of it is touched here.
ChromeController::~ChromeController() = default;

void ChromeController::setNotebook(NotebookPages *pages)
{
    m_pages = pages;
    if (!m_pages)
        return;
    BigToolBar *big = m_toolBars->bigToolBar();
    big->setCommand(BigToolBar::Button::Save, [this] { m_context.notebook().SaveCategory(); });
    // Like the save button on the frame: usable while there is something to save.
    QToolButton *save = big->button(BigToolBar::Button::Save);
    save->setEnabled(m_pages->categoryChanged());
    connect(m_pages, &NotebookPages::changedStateShown, save, &QToolButton::setEnabled);
    watchCategoryButtonHints();
}

void ChromeController::apply(const WindowScaling::Layout &layout)
{
    m_layout = layout;
    m_layoutApplied = true;
    m_toolBars->apply(layout);
}

void ChromeController::stayOnTopShown(bool onTop)
{
    m_frame.setStayOnTopMark(onTop);
    m_menus->setStayOnTopChecked(onTop);
    if (m_tray)
        m_tray->setStayOnTopChecked(onTop);
    QToolButton *button = m_toolBars->bigToolBar()->button(BigToolBar::Button::StayOnTop);
    button->setCheckable(true);
    button->setChecked(onTop);
    m_toolBars->bigToolBar()->setStayOnTopShown(onTop);
    m_window->update();
}

void ChromeController::mnuStayOnTopClick()
{
    const TraceScope trace(u"mnuStayOnTopClick"_s);
    TUser &user = m_context.user();
    user.userWindowStayOnTop = !user.userWindowStayOnTop;
    m_context.applyStayOnTop();
    m_context.setUserDataChanged();
}

void ChromeController::mnuProzentClick(int percent)
{
    const TraceScope trace(u"mnuProzentClick"_s);
    if (percent < 50 || percent > 100)
        return;
    m_context.user().userZoomWindowPercent = std::uint8_t(percent);
    m_context.setUserDataChanged();
    m_exits.applyNewZoomLevelAndRestart();
}

void ChromeController::MaximizeMinimizeWindow()
{
    const TraceScope trace(u"MaximizeMinimizeWindow"_s);
    const bool full = m_menus->zoomItem(false, chrome::kZoomItems - 1)->isChecked();
    mnuProzentClick(full ? 90 : 100);
}

void ChromeController::WMHotkey()
{
    const TraceScope trace(u"WMHotkey"_s);
    MainWindowState &state = m_context.state();
    if (state.ended)
        return;
    if (state.startMinimized) {
        m_window->show();
        m_window->showNormal();
        state.startMinimized = false;
        m_window->raise();
        m_window->activateWindow();
        try {
            m_context.notebook().focusFirstFieldOfVisiblePage();
        } catch (...) {
        }
        return;
    }
    const bool active = desktop::activeOnDesktop(m_window);
    if (active) {
        m_exits.minimizeQuirewell();
        return;
    }
    m_window->showNormal();
    m_window->move(m_context.user().userFormPositionLeft, m_context.user().userFormPositionTop);
    m_context.setUserDataChanged();
    m_window->raise();
    m_window->activateWindow();
    m_context.dates().refreshAllDateRelevantThings();
}

void ChromeController::imgMenuMouseDown(Qt::MouseButton button, const QPoint &globalPosition)
{
    if (button == Qt::RightButton) {
        m_menus->mainMenu()->popup(globalPosition);
        return;
    }
    switch (m_context.user().userClickedOnSymbol) {
    case SYMBOLEXIT:
        m_exits.ExitQuirewell(false);
        break;
    case SYMBOLMINIMIZE:
        m_exits.minimizeQuirewell();
        break;
    default:
        m_menus->mainMenu()->popup(globalPosition);
        break;
    }
}

void ChromeController::tbnOpenMainMenuMouseDown()
{
    QToolButton *button = m_toolBars->bigToolBar()->button(BigToolBar::Button::OpenMainMenu);
    button->setEnabled(false);
    const QPoint at = m_window->pos() + QPoint(30, m_toolBars->bigToolBar()->height() + 30);
    m_menus->mainMenu()->exec(at);
    button->setEnabled(true);
}

void ChromeController::mnuOnlineHelpClick()
{
    const TraceScope trace(u"mnuOnlineHelpClick"_s);
    QToolButton *button = m_toolBars->bigToolBar()->button(BigToolBar::Button::Help);
    button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> manual = chrome::firstManual(
        m_context.storage().programFolder(), [](const QString &path) { return QFileInfo::exists(path); });
    if (!manual || !openWithShell(*manual))
        openWithShell(contact::manualPage());
    QApplication::restoreOverrideCursor();
    button->setEnabled(true);
}

void ChromeController::imgLogoShowAboutClick()
{
    const TraceScope trace(u"imgLogoShowAboutClick"_s);
    m_context.leaveTopmostForDialog();
    m_context.companion().showAbout(QStringLiteral(QUIREWELL_VERSION), m_context.user().userWindowStayOnTop,
                                    m_window);
    m_context.returnTopmostAfterDialog();
}

bool ChromeController::framePicturePressed(QMouseEvent *event)
{
    if (!m_layoutApplied)
        return false;
    const QPoint at = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    const WindowScaling::Layout &l = m_layout;
    if (l.mainMenuPanel.contains(at)) {
        imgMenuMouseDown(event->button(), global);
        return true;
    }
    if (l.zoomCornerLeft.contains(at) || l.zoomCornerRight.contains(at)) {
        m_menus->zoomCornerMenu()->popup(global);
        return true;
    }
    // The logo, the top-right corner and the lettering: About on a left
    // click, stay-on-top on a right one (the lettering has only the left).
    const bool logo = (l.logoVisible && l.logo.contains(at)) || l.cornerTopRight.contains(at);
    if (logo && event->button() == Qt::RightButton) {
        mnuStayOnTopClick();
        return true;
    }
    if ((logo || l.lettering.contains(at)) && event->button() == Qt::LeftButton) {
        imgLogoShowAboutClick();
        return true;
    }
    return false;
}

void ChromeController::watchCategoryButtonHints()
{
    for (int n = 1; n <= 20; ++n)
        if (CategoryButton *button = m_pages->categoryButton(n))
            button->installEventFilter(this);
}

bool ChromeController::eventFilter(QObject *watched, QEvent *event)
{
    // ApplicationEventsShowHint for the category buttons.
    if (event->type() != QEvent::ToolTip || !m_pages)
        return false;
    auto *button = qobject_cast<CategoryButton *>(watched);
    if (!button || !button->objectName().contains(u"Site"_s))
        return false;
    const int tag = button->objectName().mid(4).toInt();
    const int column = m_pages->column();
    std::optional<QDateTime> modified;
    try {
        const QFileInfo file(
            QDir(m_context.storage().programFolder()).filePath(names::getCategoryFilename(column, tag)));
        if (file.exists())
            modified = file.lastModified();
    } catch (...) {
        modified.reset();
    }
    QString text = chrome::categoryButtonHint(tag, column, m_context.storage().programFolder(), modified);
    text.replace(u"\r\n"_s, u"\n"_s);
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, button);
    return true;
}
