#pragma once
// A program folder in a temporary directory and a main window started on it,
// with every service around the window recorded instead of acting: message
// boxes answer from a script, quitting and restarting are only noted, and
// the companion library's screens are counted.

#include "organizer/pages/NotebookController.h"
#include "organizer/window/ApplicationControl.h"
#include "organizer/window/CompanionCalls.h"
#include "organizer/window/DatesController.h"
#include "organizer/window/StartupController.h"
#include "organizer/window/TForm1.h"
#include "platform/files/FileSystem.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class RecordingControl : public ApplicationControl
{
public:
    void processEvents() override { log << QStringLiteral("processEvents"); }
    void quit() override
    {
        ++quits;
        log << QStringLiteral("quit");
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        started << program;
        startedArguments = arguments;
        log << QStringLiteral("start");
        if (onStart)
            onStart();
        return true;
    }
    void releaseInstanceGuard() override { log << QStringLiteral("release"); }
    void setInstanceTitle(const QString &title) override { instanceTitle = title; }
    bool trayAvailable() const override { return tray; }
    QString programFile() const override { return QStringLiteral("/opt/quirewell/qw"); }

    QStringList log;
    QStringList started;
    QStringList startedArguments;
    QString instanceTitle;
    int quits = 0;
    bool tray = false;
    std::function<void()> onStart;
};

class RecordingCompanion : public CompanionCalls
{
public:
    bool testCongruency(const QString &version, const QString &language) override
    {
        congruencyArguments = {version, language};
        if (throws)
            throw std::runtime_error("library failed");
        return compatible;
    }
    void showWelcome() override { ++welcomes; }
    void showAbout(const QString &, bool, QWidget *) override { ++abouts; }

    QStringList congruencyArguments;
    bool compatible = true;
    bool throws = false;
    int welcomes = 0;
    int abouts = 0;
};

// A notebook that notes what the start-up and the exits ask of it.
class RecordingNotebook : public NotebookController
{
public:
    void applyLayout(const WindowScaling::Layout &layout) override
    {
        calls << QStringLiteral("applyLayout");
        notebookRect = layout.notebook;
    }
    void applyUserDataLayout(const TUser &) override {}
    void LoadCategory() override { calls << QStringLiteral("LoadCategory"); }
    bool SaveCategory() override
    {
        calls << QStringLiteral("SaveCategory");
        const bool fails = saveFails && (failingSaves < 0 || failingSaves-- > 0);
        if (!fails)
            changed = false;
        return !fails;
    }
    void leaveFieldModes() override
    {
        calls << QStringLiteral("leaveFieldModes");
        if (throwInLeaveFieldModes)
            throw std::runtime_error("field modes");
    }
    bool fieldModeActive() const override { return fieldMode; }
    void finishRename() override { calls << QStringLiteral("finishRename"); }
    void resetSearchState() override { calls << QStringLiteral("resetSearchState"); }
    void prepareSearchBoxes() override {}
    void focusFirstFieldOfVisiblePage() override { calls << QStringLiteral("focusFirstField"); }
    void setActualPosition(int column, int category, int page) override
    {
        position = {column, category, page};
    }
    int actualCategory() const override { return position.at(1); }
    int actualCategoryIndex() const override { return (position.at(0) - 1) * 20 + position.at(1); }
    int selectedTabPosition() const override { return position.at(2) - 1; }
    void refreshColumns() override {}
    void showCategoryButtons(bool) override {}
    void indentPositionOfCategoryButton(int) override {}
    bool categoryChanged() const override { return changed; }
    void clearCategoryChanged() override { changed = false; }
    QString actualCategoryName() const override { return categoryName; }
    QString actualCategoryFile() const override { return categoryFile; }
    bool saveCategoryCopy(const QString &path) override
    {
        calls << QStringLiteral("saveCategoryCopy ") + path;
        return copyWorks;
    }

    QStringList calls;
    QRect notebookRect;
    std::array<int, 3> position{1, 1, 1}; // column, category, page
    bool changed = false;
    bool fieldMode = false;
    bool throwInLeaveFieldModes = false;
    // A failed save keeps the category changed (and its marker set).
    bool saveFails = false;
    // With saveFails: how many saves fail before the disk has room again (-1: all).
    int failingSaves = -1;
    bool copyWorks = true;
    QString categoryName = QStringLiteral("Ideas");
    QString categoryFile = QStringLiteral("01-01-Category.qww");
};

class RecordingDates : public DatesController
{
public:
    void saveReminder() override
    {
        calls << QStringLiteral("saveReminder");
        if (throwInSaveReminder)
            throw std::runtime_error("reminder");
    }
    void saveReminderConfig() override { calls << QStringLiteral("saveReminderConfig"); }
    bool calendarEnabled() const override { return true; }
    void saveCalendar() override
    {
        calls << QStringLiteral("saveCalendar");
        if (throwInSaveCalendar)
            throw std::runtime_error("calendar");
    }
    bool keepWatchingDueReminder() override { return keepWatching; }
    void loadReminder() override { calls << QStringLiteral("loadReminder"); }
    void loadCalendar() override { calls << QStringLiteral("loadCalendar"); }
    void clearChangeFlags() override { calls << QStringLiteral("clearChangeFlags"); }

    QStringList calls;
    bool keepWatching = false;
    bool throwInSaveReminder = false;
    bool throwInSaveCalendar = false;
};

struct StartupFixture
{
    QTemporaryDir parent;
    QString folder; // the program folder, with a trailing slash
    ScriptedReporter reporter;
    RecordingControl control;
    RecordingCompanion companion;
    RecordingNotebook notebook;
    RecordingDates dates;
    FileSystem *files = &FileSystem::real();
    QStringList arguments;
    // What grabs the global hot key (none: the hot key is off, as offscreen).
    std::function<std::unique_ptr<desktop::HotKeyBackend>()> hotKeyBackend;
    std::unique_ptr<TForm1> form;

    StartupFixture() : folder(parent.path() + QStringLiteral("/Quirewell/")) { QDir().mkpath(folder); }

    QString path(const QString &name) const { return folder + name; }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    bool exists(const QString &name) const { return QFileInfo::exists(path(name)); }

    // Every file below the program folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            files.insert(name, read(name));
        return files;
    }

    // The start on this folder with the recorders, without the notebook's
    // recorder and without waiting for the timers.
    StartOptions startOptions()
    {
        StartOptions options;
        options.programFolder = folder;
        options.reporter = &reporter;
        options.app = &control;
        options.companion = &companion;
        options.files = files;
        options.dates = &dates;
        options.secondStageDelayMs = 0;
        return options;
    }

    TForm1 &create()
    {
        StartOptions options = startOptions();
        options.arguments = arguments;
        options.notebook = &notebook;
        options.hotKeyBackend = hotKeyBackend;
        form = std::make_unique<TForm1>(options);
        return *form;
    }

    // The whole start-up, stage by stage, without waiting for the timers.
    TForm1 &startUp()
    {
        TForm1 &window = form ? *form : create();
        window.start();
        if (!window.ended())
            window.startup().tmrAnwendungsStartOnTimer();
        if (!window.ended())
            window.startup().tmrAnwendungStartOneSecondTimer();
        return window;
    }
};
