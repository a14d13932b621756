#pragma once
// A notebook on a plain window over a temporary program folder, with
// scripted message boxes and a file system that can be told to fail.

#include "organizer/notebook/WindowScaling.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

// Scripted message boxes that can also act while a question is open (the
// user frees the disk before answering).
struct PagesReporter : ScriptedReporter
{
    std::function<void()> onQuestion;
    int askYesNoAnswer(const QString &text, const QString &title = {}) override
    {
        if (onQuestion)
            onQuestion();
        return ScriptedReporter::askYesNoAnswer(text, title);
    }
};

// The window around the notebook: the category's lock is granted unless a test refuses it, and it
// marks the category changed, as the lock controller does.
struct FixtureHost : NotebookHost
{
    bool starting = false;
    int chosenPageDesign = 0;
    int chosenCategoryDesign = 0;
    QList<int> chooserOpenedWith;
    NotebookPages *notebook = nullptr;

    bool startingUp() const override { return starting; }
    bool windowVisible() const override { return false; }
    bool lockActualCategoryForEdit() override
    {
        if (!categoryGranted)
            return false;
        notebook->markCategoryChanged(true);
        return true;
    }
    // The column's lock as the lock controller keeps it: granted unless a
    // test refuses it, its file saved at the unlock.
    bool columnGranted = true;
    bool categoryGranted = true;
    ColumnStore *columns = nullptr;
    int columnSaves = 0;
    int columnReleases = 0;
    bool lockBoth() override
    {
        if (!lockColumn())
            return false;
        if (!categoryGranted) {
            unlockColumnUnchanged();
            return false;
        }
        return lockActualCategoryForEdit();
    }
    bool lockColumn() override
    {
        if (columnGranted && columns)
            columns->locked(notebook->column()) = true;
        return columnGranted;
    }
    void unlockColumnAndSave() override
    {
        ++columnSaves;
        if (columns)
            columns->saveColumn(notebook->column());
    }
    void unlockColumnUnchanged() override
    {
        ++columnReleases;
        if (columns)
            columns->locked(notebook->column()) = false;
    }
    void firstChangeArrived() override { lockActualCategoryForEdit(); }
    void testColumnsTimestampAndReloadIfChanged() override {}
    void saveUserData() override {}
    int getDesignPage(int current) override
    {
        chooserOpenedWith.append(current);
        return chosenPageDesign;
    }
    int getDesignCategory(int current) override
    {
        chooserOpenedWith.append(current);
        return chosenCategoryDesign;
    }
};

struct PagesFixture
{
    QTemporaryDir dir;
    PagesReporter reporter;
    FaultyFileSystem fs;
    StorageContext storage{dir.path(), reporter, fs};
    ColumnStore columns{storage};
    TUser user;
    QWidget window;
    int emergencyExits = 0;
    int userDataChanges = 0;
    // Whether the program is starting, what the design choosers answer and
    // what they were opened with.
    FixtureHost host;
    std::unique_ptr<NotebookPages> notebook;

    explicit PagesFixture(QSize screen = {1600, 1000})
    {
        storage.emergencyExit = [this] { ++emergencyExits; };
        for (int c = 1; c <= 3; ++c)
            for (int n = 1; n <= 20; ++n)
                columns.column(c).category(n).categoryName =
                    n <= 5 ? QStringLiteral("C%1-%2").arg(c).arg(n) : QString();
        WindowScaling::Input input;
        input.screenWidth = screen.width();
        input.screenHeight = screen.height();
        const WindowScaling::Layout layout = WindowScaling::compute(input);
        window.resize(layout.windowWidth, layout.windowHeight);
        notebook = std::make_unique<NotebookPages>(&window, storage, columns, user, host);
        notebook->setParent(nullptr); // owned here
        host.notebook = notebook.get();
        host.columns = &columns;
        QObject::connect(notebook.get(), &NotebookPages::userDataChanged, [this] { ++userDataChanges; });
        notebook->applyLayout(layout);
        notebook->setActualPosition(1, 1, 1);
        notebook->refreshColumns();
        notebook->showCategoryButtons(false);
    }

    QString path(int column, int number) const
    {
        return dir.filePath(QStringLiteral("%1-%2-Category.qww")
                                .arg(column, 2, 10, QLatin1Char('0'))
                                .arg(number, 2, 10, QLatin1Char('0')));
    }
    QByteArray read(int column, int number) const
    {
        QFile f(path(column, number));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(int column, int number, const QByteArray &bytes) const
    {
        QFile f(path(column, number));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    PageControls &pages() const { return notebook->pages(); }
};
