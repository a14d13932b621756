#pragma once
// The organizer's main window: borderless, seeing every key first, drawing
// its own frame. It composes the controllers of the start-up, the exits, the
// tray and the keys, and mediates between them and the notebook.

#include "organizer/diagnostics/ErrorLogGeometry.h"
#include "organizer/window/KeyPreview.h"
#include "organizer/window/WindowContext.h"
#include "platform/desktop/WindowDragger.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

class CategoryMoves;
class ChromeController;
class CompanionCommands;
class ErrorLogPanel;
class ExitController;
class FieldCommands;
class FieldKeys;
class FieldLinks;
class FieldMenu;
class SmallToolBar;
class ReminderController;
class ReminderDates;
class SearchController;
class NotebookLocking;
class NotebookPages;
class NotebookRecovery;
class PluginMenu;
class PrintCommands;
class RichTextField;
class WindowChrome;
class WindowNotebookHost;
class StartupController;
class TrayController;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(const StartOptions &options, QWidget *parent = nullptr);
    ~TForm1() override;

    // CreateParams and FormCreate; the timed stages follow in the event loop.
    void start();

    WindowContext &context() { return *m_context; }
    StartupController &startup() { return *m_startup; }
    ExitController &exits() { return *m_exits; }
    TrayController &tray() { return *m_tray; }
    // Menus, tool bars, stay-on-top, zoom, the hot key, help and hints.
    ChromeController &chrome() { return *m_chrome; }
    // An exit path has run; the process is ending.
    bool ended() const { return m_context->state().ended; }

    // A later start asked this instance to come forward.
    void bringForward();
    // cbtSaveButtonClick: the save button writes the actual category.
    void cbtSaveButtonClick();
    // The notebook of pages, null when the options brought another one.
    NotebookPages *notebookPages() const { return m_pages; }
    // The locks, the first-change gate and the save button of the real notebook.
    NotebookLocking *locking() const { return m_locking.get(); }
    // Moving categories by menu, keys and drag; null without the real notebook.
    CategoryMoves *categoryMoves() const { return m_moves; }
    // The recovery copies of unsaved changes; null without the real notebook.
    NotebookRecovery *recovery() const { return m_recovery; }
    // The search through the notebook; null without the real notebook.
    SearchController *search() const { return m_search; }
    // The field commands, the field menu and the small tool bar; null without the real notebook.
    FieldCommands *fieldCommands() const { return m_fieldCommands; }
    FieldLinks *fieldLinks() const { return m_fieldLinks; }
    FieldMenu *fieldMenu() const { return m_fieldMenu; }
    SmallToolBar *smallToolBar() const { return m_smallToolBar; }
    // Printing: the category's preview (F6, Ctrl+P, tbnPrintPreview, the main
    // and category menus), one field's preview ("&Printpreview Text") and the
    // page as a picture (the tab menu); null without the real notebook.
    PrintCommands *printCommands() const { return m_print; }
    void printPreviewCategory();
    void printPreviewField(RichTextField *field);
    void printPage(bool color);
    // The error log panel (Ctrl+Alt+L), made on first use.
    ErrorLogPanel &errorLog();
    ErrorLogPanel *errorLogIfMade() const { return m_errorLog; }

Q_SIGNALS:
    void startupFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void FakeClient(QMouseEvent *event);
    void showSymbolMenu(const QPoint &globalPosition);
    void finishMove();
    void createNotebook();
    void createReminders();
    void createFieldCommands();
    // The window keys of the notebook: columns, categories, pages, the
    // freeform editor and the caret's moves between fields.
    void addKeysOfTheNotebook(KeyPreview::Actions &keys);
    // Alt+D and a double click on the calendar: the date into the active field.
    void insertCalendarDate(const QDate &date);
    void applySkin(const WindowScaling::Layout &layout);
    // The window came back from the task bar or the tray.
    void ApplicationEventsOnRestore();

    std::unique_ptr<WindowContext> m_context;
    std::unique_ptr<ExitController> m_exits;
    StartupController *m_startup = nullptr;
    TrayController *m_tray = nullptr;
    PluginMenu *m_plugins = nullptr;
    CompanionCommands *m_commands = nullptr;
    KeyPreview *m_keys = nullptr;
    ChromeController *m_chrome = nullptr;
    std::unique_ptr<WindowChrome> m_frame;
    // The real notebook, unless the options bring their own (tests).
    std::unique_ptr<WindowNotebookHost> m_host;
    NotebookPages *m_pages = nullptr;
    std::unique_ptr<NotebookLocking> m_locking;
    CategoryMoves *m_moves = nullptr;
    NotebookRecovery *m_recovery = nullptr;
    SearchController *m_search = nullptr;
    FieldCommands *m_fieldCommands = nullptr;
    FieldLinks *m_fieldLinks = nullptr;
    FieldKeys *m_fieldKeys = nullptr;
    FieldMenu *m_fieldMenu = nullptr;
    SmallToolBar *m_smallToolBar = nullptr;
    PrintCommands *m_print = nullptr;
    ErrorLogPanel *m_errorLog = nullptr;
    // Where the error log opens: the notebook, title line and scroll bar.
    diagnostics::ErrorLogFrame m_errorLogFrame;
    WindowDragger m_dragger{this};
    // The reminder list, unless the options bring their own dates.
    ReminderController *m_reminders = nullptr;
    std::unique_ptr<ReminderDates> m_reminderDates;
    QRect m_notebookRect;
    // The first category load of the start-up has run (F2 renames only after it).
    bool m_categoryLoaded = false;
};
