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

#include <memory>

struct PagesFixture
{
    QTemporaryDir dir;
    ScriptedReporter reporter;
    FaultyFileSystem fs;
    StorageContext storage{dir.path(), reporter, fs};
    ColumnStore columns{storage};
    TUser user;
    QWidget window;
    int emergencyExits = 0;
    int userDataChanges = 0;
    bool startingUp = false;
    // What the design choosers answer, and what they were opened with.
    int chosenPageDesign = 0;
    int chosenCategoryDesign = 0;
    QList<int> chooserOpenedWith;
    std::unique_ptr<NotebookPages> notebook;

    explicit PagesFixture(QSize screen = {1600, 1000})
    {
        storage.emergencyExit = [this] { ++emergencyExits; };
        for (int c = 1; c <= 3; ++c)
            for (int n = 1; n <= 20; ++n)
                columns.column(c).category(n).categoryName =
                    n <= 5 ? QStringLiteral("C%1-%2").arg(c).arg(n) : QString();
        NotebookEnvironment env;
        env.storage = &storage;
        env.columns = &columns;
        env.user = &user;
        env.setUserDataChanged = [this] { ++userDataChanges; };
        env.startingUp = [this] { return startingUp; };
        env.windowVisible = [] { return false; };
        env.chooseDesignPage = [this](int current) {
            chooserOpenedWith.append(current);
            return chosenPageDesign;
        };
        env.chooseDesignCategory = [this](int current) {
            chooserOpenedWith.append(current);
            return chosenCategoryDesign;
        };
        WindowScaling::Input input;
        input.screenWidth = screen.width();
        input.screenHeight = screen.height();
        const WindowScaling::Layout layout = WindowScaling::compute(input);
        window.resize(layout.windowWidth, layout.windowHeight);
        notebook = std::make_unique<NotebookPages>(&window, env);
        notebook->setParent(nullptr); // owned here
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
