#include "organizer/window/TForm1.h"

#include "organizer/artwork/SkinLoading.h"
#include "organizer/diagnostics/ErrorLogPanel.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/fields/FieldCommands.h"
#include "organizer/fields/FieldKeys.h"
#include "organizer/fields/FieldLinks.h"
#include "organizer/fields/FieldMenu.h"
#include "organizer/fields/SmallToolBar.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/CategoryOperations.h"
#include "organizer/pages/CategorySession.h"
#include "organizer/pages/ClipboardMarkers.h"
#include "organizer/pages/FreeformEditor.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/PageOperations.h"
#include "organizer/pages/PageTabView.h"
#include "organizer/pages/WindowChrome.h"
#include "organizer/plugins/menu/PluginMenu.h"
#include "organizer/reminders/CalendarPanel.h"
#include "organizer/reminders/DateInsertion.h"
#include "organizer/reminders/DatePreviewBar.h"
#include "organizer/reminders/ReminderController.h"
#include "organizer/reminders/ReminderPanel.h"
#include "organizer/search/SearchController.h"
#include "organizer/storage/CategoryReadAhead.h"
#include "organizer/window/ApplicationControl.h"
#include "organizer/window/BigToolBar.h"
#include "organizer/window/CategoryMoves.h"
#include "organizer/window/ChromeController.h"
#include "organizer/window/ChromeRules.h"
#include "organizer/window/CompanionCommands.h"
#include "organizer/window/DesktopNotification.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/KeyPreview.h"
#include "organizer/window/NotebookLocking.h"
#include "organizer/window/NotebookRecovery.h"
#include "organizer/window/OpenFolderHere.h"
#include "organizer/window/PrintCommands.h"
#include "organizer/window/ReminderDates.h"
#include "organizer/window/StartupController.h"
#include "organizer/window/ToolBars.h"
#include "organizer/window/TrayController.h"
#include "organizer/window/WindowMenus.h"
#include "organizer/window/WindowNotebookHost.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/shell/Shell.h"
#include "platform/widgets/TDSColorButton.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

TForm1::TForm1(const StartOptions &options, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_context(std::make_unique<WindowContext>(this, options)),
      m_exits(std::make_unique<ExitController>(*m_context))
{
    setObjectName(u"Form1"_s);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    // The actual category's file is read on the side while the window is built.
    std::unique_ptr<CategoryReadAhead> readAhead;
    if (!options.notebook)
        readAhead = CategorySession::readActualCategoryAhead(m_context->storage());

    m_frame = std::make_unique<WindowChrome>(this);
    m_dragger.setFinished([this] { finishMove(); });
    connect(m_frame->minimizeIcon(), &PictureButton::clicked, this, [this] { m_exits->minimizeQuirewell(); });
    connect(m_frame->exitIcon(), &PictureButton::clicked, this, [this] { m_exits->ExitQuirewell(false); });
    connect(m_frame->exitIcon(), &PictureButton::rightPressed, this,
            [this] { m_exits->ExitQuirewell(false); });
    if (!options.notebook)
        createNotebook();
    if (m_pages)
        m_pages->session().adoptCategoryReadAhead(std::move(readAhead));

    if (!options.dates)
        createReminders();
    if (m_search && m_reminders) {
        // The reminder ticks pause during a walk and are planned again after it.
        m_reminders->searchRunning = [this] { return m_search->running(); };
        connect(m_search, &SearchController::stateChanged, m_reminders, [this](int state) {
            if (state != SearchController::Running)
                m_reminders->computeNextDueEvent();
        });
    }
    m_startup = new StartupController(
        *m_context, *m_exits,
        [this](const WindowScaling::Layout &layout) {
            m_frame->apply(layout);
            if (m_locking)
                m_locking->indicator().setGeometry(layout.saveButton);
            m_context->notebook().applyLayout(layout);
            if (m_search)
                m_search->applyLayout(layout);
            m_notebookRect = layout.notebook;
            if (m_chrome)
                m_chrome->apply(layout);
            if (m_reminders)
                m_reminders->notebookChanged();
            applySkin(layout);
            m_errorLogFrame.notebookLeft = layout.notebook.left();
            m_errorLogFrame.notebookWidth = layout.notebook.width();
            m_errorLogFrame.titleLineTop = layout.notebook.top() + layout.page1Title.top();
            m_errorLogFrame.scrollBarTop = layout.scrollBar.top();
        },
        this);
    connect(m_startup, &StartupController::startupFinished, this, [this] {
        // What an instance that ended without closing had not saved is offered back.
        if (m_recovery)
            m_recovery->offerAtStart();
    });
    connect(m_startup, &StartupController::startupFinished, this, &TForm1::startupFinished);
    connect(m_startup, &StartupController::startupFinished, this, [this] {
        // The category files are indexed while the user looks around, not at the first search.
        if (m_search)
            QTimer::singleShot(1500, m_search, [this] {
                if (!m_search->running())
                    m_search->warmUp();
            });
    });
    connect(m_startup, &StartupController::windowShown, this, [this] { m_categoryLoaded = true; });

    m_tray = new TrayController(m_context->trayAvailable(), this);
    m_context->setTray(m_tray);
    connect(m_tray, &TrayController::restoreRequested, this, [this] {
        m_exits->mnuRestoreClick();
        ApplicationEventsOnRestore();
    });
    // QWTrayIconClick: the same way back as "&Restore".
    connect(m_tray, &TrayController::iconClicked, this, [this] {
        m_exits->mnuRestoreClick();
        ApplicationEventsOnRestore();
    });
    connect(m_tray, &TrayController::minimizeRequested, this, [this] { m_exits->minimizeQuirewell(); });
    connect(m_tray, &TrayController::exitRequested, this, [this] { m_exits->ExitQuirewell(false); });
    if (m_tray->menu()) {
        m_plugins = new PluginMenu(m_tray->menu(), m_tray->firstItem(), m_context->plugins(),
                                   PluginEnvironment::onDisk(m_context->storage().programFolder()),
                                   PluginStarter::desktop(), this);
        connect(m_startup, &StartupController::startupFinished, m_plugins, &PluginMenu::loadAtStart);
    }
    connect(m_tray, &TrayController::menuAboutToShow, this, [this] {
        if (m_plugins)
            m_plugins->refresh();
        const bool away = !isVisible() || (windowState() & Qt::WindowMinimized);
        const bool freeform = m_chrome && m_chrome->freeformModeOn && m_chrome->freeformModeOn();
        m_tray->showMenuItems(chrome::trayMenuState(away, freeform, m_context->notebook().fieldModeActive()));
    });
    connect(m_tray, &TrayController::newDateRequested, this, [this] {
        if (!m_reminders)
            return;
        m_exits->mnuRestoreClick();
        m_reminders->TerminEingebenEin();
    });

    KeyPreview::Actions keys;
    keys.startingUp = [this] { return m_context->state().startingUp; };
    keys.closingWithEsc = [this] { return m_context->user().userClosingWithESC; };
    keys.exitQuirewell = [this] { m_exits->ExitQuirewell(false); };
    keys.minimizeQuirewell = [this] { m_exits->minimizeQuirewell(); };
    keys.saveCategory = [this] { m_context->notebook().SaveCategory(); };
    keys.toggleErrorLog = [this] { errorLog().toggleErrorLog(); };
    keys.toggleReminder = [this] {
        if (m_reminders)
            m_reminders->tbnReminderOnClick();
    };
    keys.moveCategory = [this](bool up) {
        if (m_moves)
            m_moves->moveByKey(up);
    };
    keys.renameOpen = [this] { return m_pages && m_pages->renameOpen(); };
    keys.cancelRename = [this] {
        if (m_pages)
            m_pages->cancelRename();
    };
    keys.renameKey = [this] {
        if (m_pages)
            m_pages->renameKey();
    };
    keys.deletePage = [this] {
        if (m_pages && !m_pages->maximizeModeOn() && m_pages->numberOfPages() >= 2)
            m_pages->pageOperations().mnuDeletePageClick();
    };
    keys.insertPage = [this] {
        if (m_pages && !m_pages->maximizeModeOn() && m_pages->numberOfPages() < kMaxPages)
            m_pages->pageOperations().InsertPage();
    };
    keys.movePage = [this](int direction) {
        if (m_pages)
            m_pages->pageOperations().movePage(direction);
    };
    keys.copyCategory = [this] {
        if (m_pages)
            m_pages->categoryOperations().mnuCopyCategoryClick();
    };
    keys.pasteKey = [this] { return m_pages && m_pages->pasteKey(); };
    keys.searchRunning = [this] { return m_search && m_search->running(); };
    keys.searchBoxHasText = [this] { return m_search && m_search->searchBoxHasText(); };
    keys.startSearch = [this] {
        if (m_search)
            m_search->StartSearchClick();
    };
    keys.findKey = [this] {
        if (m_search && isVisible())
            m_search->mnuFindClick();
    };
    keys.showAllHits = [this] {
        if (m_search)
            m_search->showAllHits();
    };
    keys.stopSearch = [this] {
        if (m_search)
            m_search->JvImageQuitSearchClick();
    };
    keys.searchKeyTyped = [this] {
        if (m_search)
            m_search->setIdle();
    };
    keys.searchHitShown = [this] { return m_search && m_search->state() == SearchController::HitShown; };
    keys.continueSearch = [this] {
        if (m_search)
            m_search->StartSearchClick();
    };
    keys.printPreview = [this] { printPreviewCategory(); };
    m_commands = new CompanionCommands(
        *m_context, [this] { m_exits->Restart(); }, this);
    m_commands->setPluginMenu(m_plugins);
    m_commands->applyConfiguration = [this] { m_startup->applyUserDataConfiguration(); };
    m_commands->applyLayout = [this] { m_startup->applyUserDataLayout(false); };

    m_chrome = new ChromeController(this, *m_context, *m_exits, *m_commands, *m_frame,
                                    m_tray->menu() ? m_tray : nullptr);
    m_chrome->setNotebook(m_pages);
    if (m_reminders) {
        m_chrome->toggleReminder = [this] { m_reminders->tbnReminderOnClick(); };
        m_chrome->toggleCalendar = [this] { m_reminders->calendar().tbnCalendarclick(); };
    }
    m_startup->chrome.makeZoomMenues = [this] { m_chrome->menus().makeZoomMenues(); };
    m_startup->chrome.showToolBars = [this](bool shown) { m_chrome->toolBars().showToolBars(shown); };
    m_context->toolBarsShown = [this] { return m_chrome->toolBars().shown(); };
    if (m_host)
        m_host->applyConfiguration = [this] { m_startup->applyUserDataConfiguration(); };
    keys.toggleToolBars = [this] { m_chrome->toolBars().toggle(); };
    keys.stayOnTop = [this] { m_chrome->mnuStayOnTopClick(); };
    keys.maximizeMinimizeWindow = [this] {
        m_context->notebook().leaveFieldModes();
        m_chrome->MaximizeMinimizeWindow();
    };
    keys.help = [this] { m_chrome->mnuOnlineHelpClick(); };
    if (m_pages) {
        FreeformEditor &editor = m_pages->freeformEditor();
        m_chrome->freeformModeOn = [&editor] { return editor.freeformModeOn(); };
        // The editor's panel takes the tool bars' place while it is open.
        editor.toolBarsVisible = [this] { return m_chrome->toolBars().shown(); };
        editor.setToolBarsVisible = [this](bool shown) { m_chrome->toolBars().showToolBars(shown); };
        m_chrome->toolBars().bigToolBar()->setCommand(BigToolBar::Button::Freeform,
                                                      [&editor] { editor.mnuFreeformModeStartClick(); });
    }
    if (m_print) {
        m_chrome->menus().setCommand(WindowMenus::Command::PrintPreview, [this] { printPreviewCategory(); });
        m_chrome->toolBars().bigToolBar()->setCommand(BigToolBar::Button::PrintPreview,
                                                      [this] { printPreviewCategory(); });
    }
    if (m_search) {
        // The tool bar's search box and find button exist now: the search
        // mirrors the boxes and answers the button and the menu.
        m_search->attachToolBar();
        m_chrome->menus().setCommand(WindowMenus::Command::Find, [this] { m_search->mnuFindClick(); });
        m_chrome->menus().setCommand(WindowMenus::Command::FindNext,
                                     [this] { m_search->StartSearchClick(); });
    }
    m_chrome->menus().setCommand(WindowMenus::Command::ErrorLog, [this] { errorLog().toggleErrorLog(); });
    if (m_fieldCommands)
        m_chrome->toolBars().bigToolBar()->setCommand(
            BigToolBar::Button::FieldMaximize, [this] { m_fieldCommands->tbnFeldVergroessernClick(); });
    keys.backup = [this] { m_commands->mnuBackupClick(); };
    keys.configuration = [this] { m_commands->LaunchConfigs(u"Info"_s); };
    connect(m_tray, &TrayController::configurePluginsRequested, this,
            [this] { m_commands->LaunchConfigs(u"Plugins"_s); });
    connect(m_tray, &TrayController::skinRequested, this, [this] { m_commands->LaunchConfigs(u"Skins"_s); });
    addKeysOfTheNotebook(keys);
    m_keys = new KeyPreview(this, std::move(keys));
    if (m_print && m_reminders)
        m_print->pagePrinter().setPanels(
            QList<QWidget *>{&m_reminders->panel(), &m_reminders->calendar(), &m_reminders->preview()});

    // A fatal file error anywhere in the storage ends the program at once.
    m_context->storage().emergencyExit = [this] { m_exits->NotfallExitNixSpeichern(); };
}

TForm1::~TForm1() = default;

void TForm1::addKeysOfTheNotebook(KeyPreview::Actions &keys)
{
    keys.firstCategoryLoaded = [this] { return m_categoryLoaded; };
    keys.calendar = [this] {
        if (m_reminders)
            m_reminders->calendar().tbnCalendarclick();
    };
    // Ctrl+Shift+V: the clipboard's plain text into the active field.
    keys.pasteTextOnly = [this] {
        if (m_fieldCommands)
            if (QWidget *field = m_fieldCommands->activeField())
                m_fieldCommands->pasteTextOnly(field);
    };
    if (!m_pages)
        return;
    FreeformEditor &editor = m_pages->freeformEditor();
    keys.freeformModeOn = [&editor] { return editor.freeformModeOn(); };
    keys.freeformStart = [&editor] { editor.mnuFreeformModeStartClick(); };
    keys.freeformKey = [&editor](int key) { return editor.freeformKey(key); };
    keys.freeformCancel = [&editor] { editor.xpbFreeformCancelClick(); };
    keys.columnKey = [this](int column) {
        if (m_pages->column() == column) {
            // Already shown: its first category on its first page.
            m_pages->CategorySelected(1);
            if (m_pages->actualCategory() == 1)
                m_pages->selectTab(0);
            m_pages->setLastNavigationWasPage(false);
        } else {
            m_pages->selectColumn(column);
        }
    };
    keys.categoryStep = [this](int direction) {
        const auto [column, category] = KeyPreview::categoryStepTarget(
            m_pages->column(), m_pages->actualCategory(), direction, [this](int n) {
                const CategoryButton *button = m_pages->categoryButton(n);
                return button && !button->isHidden();
            });
        if (column == 0)
            return;
        m_pages->leaveFieldModes();
        if (!m_pages->SaveCategory())
            return;
        if (column != m_pages->column())
            m_pages->selectColumn(column);
        if (column == m_pages->column())
            m_pages->CategorySelected(category);
        m_pages->setLastNavigationWasPage(false);
    };
    keys.pageStep = [this](int direction) {
        QScrollBar *bar = m_pages->scrollBar();
        const int position = bar->value() + direction;
        if (position >= 1 && position <= m_pages->numberOfPages())
            bar->setValue(position);
        m_pages->setLastNavigationWasPage(true);
    };
    keys.neighbour = [this](QWidget *from, KeyPreview::Side side) {
        return FreeformEditor::neighbourOfControl(m_pages->pages(), from, freeform::Side(int(side)));
    };
}

void TForm1::createNotebook()
{
    m_host = std::make_unique<WindowNotebookHost>(*this, *m_context);
    m_pages = new NotebookPages(this, m_context->storage(), m_context->columns(), m_context->user(), *m_host);
    // applySkin follows every layout of the window and draws the notebook's pictures.
    m_pages->setSkinFollowsLayout(true);
    m_context->setNotebook(*m_pages);
    m_locking = std::make_unique<NotebookLocking>(this, *m_context, *m_pages);
    m_host->setLocking(m_locking.get());
    m_moves = new CategoryMoves(this, *m_context, *m_pages, m_locking->lock());
    // The category menu's move items go through the one guarded move.
    m_moves->setOwnMenu(false);
    m_pages->categoryOperations().setMoveHandlers(
        [this] { m_moves->mnuMoveUpClick(m_pages->actualCategory()); },
        [this] { m_moves->mnuMoveDownClick(m_pages->actualCategory()); });
    connect(m_pages, &NotebookPages::userDataChanged, this, [this] { m_context->setUserDataChanged(); });
    connect(m_pages, &NotebookPages::fieldCreated, this, [this](QWidget *field) {
        if (m_locking)
            m_locking->gate().watch(field);
    });
    // Called by a successful save (hideSaveButton) and by the first change (displaySaveButton).
    connect(m_pages, &NotebookPages::changedStateShown, this, [this](bool changed) {
        if (!m_locking)
            return;
        if (changed)
            m_locking->indicator().displaySaveButton();
        else
            m_locking->indicator().hideSaveButton();
    });
    connect(&m_locking->indicator(), &SavingIndicator::saveClicked, this, &TForm1::cbtSaveButtonClick);
    m_pages->categoryOperations().openFolder = [this] {
        mnuOpenFolderHereClick(m_pages->categoryPath(), this);
    };
    m_recovery = new NotebookRecovery(*m_context, *m_pages, *m_locking, this);
    m_search =
        new SearchController(this, *m_pages, m_context->storage(), m_context->columns(), m_context->user());
    m_search->windowVisible = [this] { return isVisible(); };
    m_search->reloadColumnNamesIfChanged = [this] { m_host->testColumnsTimestampAndReloadIfChanged(); };
    m_print = new PrintCommands(*m_context, *m_pages, this);
    m_pages->pageOperations().printPage = [this](bool color) { printPage(color); };
    m_pages->categoryOperations().printPreview = [this] { printPreviewCategory(); };
    m_exits->changesDiscarded = [this] { m_recovery->discardAll(); };
    createFieldCommands();
    // Fields made before the gate existed.
    for (RichTextField *field : findChildren<RichTextField *>())
        m_locking->gate().watch(field);
    for (LineField *line : findChildren<LineField *>())
        m_locking->gate().watch(line);
}

void TForm1::createFieldCommands()
{
    // Every field command asks the first-change gate before it changes a field.
    auto lock = [this] {
        FirstChangeGate &gate = m_locking->gate();
        return (gate.isOpen && gate.isOpen()) ||
               (gate.lockActualCategoryForEdit && gate.lockActualCategoryForEdit());
    };
    m_fieldCommands = new FieldCommands(this);
    FieldCommands::Hooks hooks;
    hooks.lockActualCategory = lock;
    hooks.pasteNotebookClipboard = [this] { return m_pages->pasteKey(); };
    hooks.notebookClipboard = [this] {
        return m_pages->clipboardMarkers().isQuirewellCategoryInClipboard() ||
               m_pages->clipboardMarkers().isQuirewellPageInClipboard();
    };
    hooks.calendarDate = [this] {
        // The date selected in the calendar panel (today without one).
        auto *grid = m_reminders ? m_reminders->calendar().findChild<QCalendarWidget *>() : nullptr;
        return grid ? grid->selectedDate() : QDate::currentDate();
    };
    hooks.programFolder = [this] { return m_context->storage().programFolder(); };
    hooks.playListFileName = [this] { return m_context->scratch().GetOutListFileName(); };
    hooks.openWithShell = [](const QString &path) { return shell::openWithShell(path); };
    hooks.choosePictureFile = [this](QWidget *parent, const QString &folder) {
        m_context->leaveTopmostForDialog();
        const QString path = QFileDialog::getOpenFileName(parent, QString(), folder,
                                                          u"Pictures (*.gif *.bmp *.jpg *.jpeg *.png)"_s);
        m_context->returnTopmostAfterDialog();
        return path;
    };
    hooks.showError = [this](const QString &text) { m_context->storage().reporter().showError(text); };
    hooks.maximizeModeOn = [this] { return m_pages->maximizeModeOn(); };
    hooks.turnMaximizeModeOn = [this](QWidget *field) { m_pages->TurnMaximizeModeOn(field); };
    hooks.turnMaximizeModeOff = [this] { m_pages->TurnMaximizeModeOff(); };
    // The fonts the notebook gives its fields, kept up to date with the settings.
    hooks.standardFont = [this] {
        const PageControls::Fonts &fonts = m_pages->pages().fonts();
        return std::pair{fonts.family, fonts.textSize};
    };
    m_fieldCommands->setHooks(std::move(hooks));

    m_fieldLinks = new FieldLinks(*m_fieldCommands, this);
    FieldLinks::Hooks links;
    links.warpToPage = [this](const QString &link) { m_pages->warpToPage(link); };
    links.showError = [this](const QString &text) { m_context->storage().reporter().showError(text); };
    links.firstFieldOfShownPage = [this] {
        return m_pages->pages().existingTextField(m_pages->tabView().selectedNotebookPage(), 1);
    };
    links.lockActualCategory = lock;
    m_fieldLinks->setHooks(std::move(links));
    m_fieldLinks->watchWindow(this);

    m_fieldMenu = new FieldMenu(*m_fieldCommands, *m_fieldLinks, this);
    m_fieldMenu->notebookClipboard = m_fieldCommands->hooks().notebookClipboard;
    m_fieldMenu->printPreview = [this](QWidget *field) {
        if (auto *rich = qobject_cast<RichTextField *>(field))
            printPreviewField(rich);
    };
    m_fieldMenu->searchFrom = [this](QWidget *field) {
        if (m_search)
            m_search->searchFromField(field);
    };
    m_fieldMenu->canViewFullPage = [this](QWidget *field) {
        // A notebook field that does not cover the page already.
        QWidget *rich = field;
        if (auto *line = qobject_cast<LineField *>(field)) {
            const QString name = line->objectName();
            rich = name.contains(u"de"_s)
                       ? m_pages->pages().findElement(QString(name).replace(u"de"_s, u"rich"_s))
                       : nullptr;
        }
        if (!qobject_cast<RichTextField *>(rich))
            return false;
        const PageMetrics &m = m_pages->pages().metrics();
        return rich->geometry() != QRect(m.pageLeft, m.fieldAreaTop, m.pageWidth, m.fieldAreaHeight);
    };
    m_fieldKeys = new FieldKeys(*m_fieldCommands, *m_fieldLinks, this);
    m_fieldKeys->showMenu = [this](QWidget *field, const QPoint &at) { m_fieldMenu->popup(field, at); };
    connect(m_pages, &NotebookPages::fieldCreated, this,
            [this](QWidget *field) { m_fieldKeys->watch(field); });
    for (RichTextField *field : findChildren<RichTextField *>())
        m_fieldKeys->watch(field);
    for (LineField *line : findChildren<LineField *>())
        m_fieldKeys->watch(line);

    const StartOptions &options = m_context->options();
    m_smallToolBar =
        new SmallToolBar(*m_fieldCommands, this,
                         options.smallToolBarPictures ? options.smallToolBarPictures() : QList<QImage>());
    m_smallToolBar->leaveTopmostForDialog = [this] { m_context->leaveTopmostForDialog(); };
    m_smallToolBar->returnTopmostAfterDialog = [this] { m_context->returnTopmostAfterDialog(); };
    m_smallToolBar->hide();
}

void TForm1::createReminders()
{
    auto dialog = [this](bool isNew, const TReminderDataRecord &initial) {
        m_context->leaveTopmostForDialog();
        const TUser &user = m_context->user();
        const TReminderDataRecord result =
            m_context->companion().getDate(isNew, user.userFontMain, user.userWindowStayOnTop, this, initial);
        m_context->returnTopmostAfterDialog();
        return result;
    };
    m_reminders = new ReminderController(m_context->storage(), this, ReminderClock::system(), dialog);
    m_reminders->notebookRect = [this] { return m_notebookRect.isValid() ? m_notebookRect : rect(); };
    m_reminders->windowHidden = [this] { return isMinimized() || !isVisible(); };
    m_reminders->calendar().insertDate = [this](const QDate &date) { insertCalendarDate(date); };
    m_reminders->notifyDesktop = [this](const QString &title, const QString &text) {
        // The tray's balloon where it can show one, else the desktop's own.
        if (!m_tray || !m_tray->showMessage(title, text))
            DesktopNotification().show(title, text);
    };
    m_reminderDates = std::make_unique<ReminderDates>(*m_reminders);
    m_context->setDates(*m_reminderDates);
}

void TForm1::insertCalendarDate(const QDate &date)
{
    // Into the field being edited, else into the first text field of the
    // page shown; a change takes the category's lock first.
    QWidget *first = nullptr;
    if (m_pages)
        first = m_pages->pages().existingTextField(m_pages->tabView().selectedNotebookPage(), 1);
    QWidget *field = reminders::dateInsertionTarget(this, QApplication::focusWidget(), first);
    if (!field)
        return;
    if (m_locking) {
        FirstChangeGate &gate = m_locking->gate();
        const bool open = gate.isOpen && gate.isOpen();
        if (!open && !(gate.lockActualCategoryForEdit && gate.lockActualCategoryForEdit()))
            return;
    }
    reminders::insertDateInto(field, date);
}

void TForm1::applySkin(const WindowScaling::Layout &layout)
{
    // The skin's pictures, or the built-in look where it has none.
    SkinPictures pictures;
    FilePictureSource source;
    applySkinFolder(m_context->user().userSkinFolder, m_context->storage().programFolder(), pictures, source,
                    {layout.categoryButtonWidth, layout.categoryButtonHeight});
    m_frame->setPictures(pictures);
    if (m_locking) {
        m_locking->indicator().setPictures(pictures);
        m_locking->indicator().setMainFont(m_context->user().userFontMain);
    }
    if (m_pages) {
        m_pages->applyPictures(pictures);
        m_pages->setMainFont(m_context->user().userFontMain);
    }
    if (m_reminders)
        m_reminders->setMainFont(m_context->user().userFontMain);
    update();
}

ErrorLogPanel &TForm1::errorLog()
{
    // Made when first opened: it is hidden until then, and the session log
    // keeps every line of the run for it.
    if (!m_errorLog) {
        m_errorLog = new ErrorLogPanel(this);
        m_errorLog->setObjectName(u"rtfErrorLog"_s);
        m_errorLog->setFrameProvider([this] { return m_errorLogFrame; });
    }
    return *m_errorLog;
}

void TForm1::start()
{
    m_startup->CreateParams();
    m_startup->FormCreate();
}

void TForm1::cbtSaveButtonClick()
{
    const TraceScope trace(u"cbtSaveButtonClick"_s);
    m_context->notebook().SaveCategory();
}

void TForm1::printPreviewCategory()
{
    if (m_print)
        m_print->mnuShowPrintPreviewClick();
}

void TForm1::printPreviewField(RichTextField *field)
{
    if (m_print)
        m_print->mnuFeldDruckenClick(field);
}

void TForm1::printPage(bool color)
{
    if (m_print)
        m_print->printPage(color);
}

void TForm1::bringForward()
{
    if (ended())
        return;
    m_exits->mnuRestoreClick();
    ApplicationEventsOnRestore();
}

void TForm1::ApplicationEventsOnRestore()
{
    // Another instance may have saved the category or renamed categories
    // while this window was down on the task bar or in the tray.
    if (ended() || m_context->state().startingUp || !m_locking)
        return;
    m_locking->lock().testTimestampsOnRestore();
}

void TForm1::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_frame->paint(painter, event->rect());
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery: the window system asks to close, e.g. at log-out.
    if (!ended())
        m_exits->FormCloseQuery();
    event->accept();
}

void TForm1::changeEvent(QEvent *event)
{
    // ApplicationEventsOnMinimize.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && !ended() &&
        !m_context->state().startingUp && !m_context->notebook().fieldModeActive())
        m_context->notebook().SaveCategory();
    if (event->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized) &&
        !(windowState() & Qt::WindowMinimized))
        ApplicationEventsOnRestore();
    QWidget::changeEvent(event);
}

void TForm1::mousePressEvent(QMouseEvent *event)
{
    if (m_chrome && m_chrome->framePicturePressed(event))
        return;
    FakeClient(event);
}

void TForm1::FakeClient(QMouseEvent *event)
{
    const TraceScope trace(u"FakeClient"_s);
    if (event->button() == Qt::LeftButton) {
        m_context->notebook().finishRename();
        // The window moves as if its caption were grabbed, once the pointer
        // really moves with the button held; a click alone never moves it.
        m_dragger.press(event);
    } else if (event->button() == Qt::RightButton) {
        showSymbolMenu(event->globalPosition().toPoint());
    }
}

void TForm1::mouseMoveEvent(QMouseEvent *event)
{
    m_dragger.move(event);
}

void TForm1::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragger.release(event);
}

void TForm1::finishMove()
{
    // A system move ends later; the position is taken again at every save.
    m_context->user().userFormPositionLeft = x();
    m_context->user().userFormPositionTop = y();
    m_context->setUserDataChanged();
}

void TForm1::showSymbolMenu(const QPoint &globalPosition)
{
    // pmnSymbolMenu: the tray's menu, where the desktop has a tray.
    if (m_tray && m_tray->menu()) {
        m_tray->menu()->popup(globalPosition);
        return;
    }
    QMenu menu(this);
    menu.setObjectName(u"pmnSymbolMenu"_s);
    const bool freeform = m_chrome && m_chrome->freeformModeOn && m_chrome->freeformModeOn();
    const chrome::TrayMenuState state = chrome::trayMenuState(windowState() & Qt::WindowMinimized, freeform,
                                                              m_context->notebook().fieldModeActive());
    if (state.stayOnTopVisible) {
        QAction *onTop = menu.addAction(u"Stay On &Top"_s, this, [this] {
            if (m_chrome)
                m_chrome->mnuStayOnTopClick();
        });
        onTop->setCheckable(true);
        onTop->setChecked(m_context->user().userWindowStayOnTop);
        menu.addSeparator();
    }
    if (state.restoreVisible)
        menu.addAction(u"&Restore"_s, this, [this] { m_exits->mnuRestoreClick(); });
    if (state.minimizeVisible)
        menu.addAction(u"&Minimize"_s, this, [this] { m_exits->minimizeQuirewell(); });
    // The error log also for desktops that keep Ctrl+Alt+L for the screen lock.
    menu.addAction(u"Error &Log\tCtrl+Alt+L"_s, this, [this] { errorLog().toggleErrorLog(); })
        ->setObjectName(u"mnuErrorLog"_s);
    QAction *exit = menu.addAction(u"E&xit"_s, this, [this] { m_exits->ExitQuirewell(false); });
    exit->setEnabled(state.exitEnabled);
    menu.exec(globalPosition);
}
