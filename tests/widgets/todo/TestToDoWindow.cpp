// The to-do window driven as a user would: rows and columns with their
// questions, clipboard keys, the collapse animation, header editing, saving
// on close and at restart.
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/WindowDragger.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedReporter.h"
#include "todo/ToDoGrid.h"
#include "todo/ToDoMessages.h"
#include "todo/ToDoWindow.h"
#include "widgets/widgets/WindowMouse.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The table's yes/no answers as the reporter's answers.
QList<int> yesNo(const QList<bool> &answers)
{
    QList<int> out;
    for (bool yes : answers)
        out.append(yes ? Reporter::Yes : Reporter::No);
    return out;
}

// The failed-save questions, recorded beside the reporter's messages and
// answered from lists set in advance (Close without saving when empty).
class ScriptedSaveQuestions : public ToDoSaveQuestions
{
public:
    explicit ScriptedSaveQuestions(ScriptedReporter &messages) : m_messages(messages) {}
    ToDoSaveChoice askAfterFailedSave(const QString &text, const QString &title) override
    {
        m_messages.messages.append({u"save failed"_s, text, title});
        return saveChoices.isEmpty() ? ToDoSaveChoice::CloseWithoutSaving : saveChoices.takeFirst();
    }
    QString chooseSaveFile(const QString &suggested) override
    {
        m_messages.messages.append({u"save as"_s, suggested, QString()});
        return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
    }
    QList<ToDoSaveChoice> saveChoices;
    QStringList saveFiles;

private:
    ScriptedReporter &m_messages;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestToDoWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedReporter m_messages;
    ScriptedSaveQuestions m_saveQuestions{m_messages};
    int m_infoShown = 0;

    QString folder() const { return m_dir->path() + u'/'; }

    std::unique_ptr<ToDoWindow> makeWindow(FileSystem *files = nullptr)
    {
        ToDoWindowOptions options;
        options.programFolder = folder();
        options.messages = &m_messages;
        options.saveQuestions = &m_saveQuestions;
        options.files = files;
        options.useTray = false;
        options.systemSkinFolders = {};
        options.showInfo = [this] { ++m_infoShown; };
        auto window = std::make_unique<ToDoWindow>(options);
        window->move(600, 300);
        window->show();
        return window;
    }

    static ToDoGridModel *model(ToDoWindow &w) { return w.grid()->gridModel(); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_messages.messages.clear();
        m_messages.answers.clear();
        m_saveQuestions.saveChoices.clear();
        m_saveQuestions.saveFiles.clear();
        m_infoShown = 0;
    }

    void firstStartShowsDefaultTableAndWelcome()
    {
        auto w = makeWindow();
        QTRY_COMPARE(m_infoShown, 1);
        QCOMPARE(model(*w)->list().cells.at(0), (QStringList{u"Prio"_s, u"Task"_s, u"Time"_s}));
        QCOMPARE(model(*w)->list().cells.at(1),
                 (QStringList{u"High"_s, u"...Click here for new task"_s, u"10min"_s}));
        QCOMPARE(w->size(), QSize(370, 211));
        QCOMPARE(w->grid()->geometry(), QRect(30, 30, 310, 151));
        QCOMPARE(w->listWindowState(), WINDOW_EXPANDED);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        // The columns fill the table's width.
        int sum = 0;
        for (int c = 0; c < 3; ++c)
            sum += w->grid()->horizontalHeader()->sectionSize(c);
        QCOMPARE(sum, w->grid()->viewport()->width());
        QVERIFY(m_messages.messages.isEmpty());
    }

    void deleteRow_data()
    {
        QTest::addColumn<QStringList>("lastRow");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("removed");
        QTest::newRow("empty row goes without asking")
            << QStringList{u""_s, u""_s, u""_s} << QList<bool>{} << QString() << true;
        QTest::newRow("blanks only go without asking")
            << QStringList{u"  "_s, u" "_s, u""_s} << QList<bool>{} << QString() << true;
        QTest::newRow("content asked, No keeps it")
            << QStringList{u" High "_s, u""_s, u"5min"_s} << QList<bool>{false}
            << u"Do you really want to delete the row?\r\nContent: High, 5min"_s << false;
        QTest::newRow("content asked, Yes removes it")
            << QStringList{u"Low"_s, u"Paint"_s, u""_s} << QList<bool>{true}
            << u"Do you really want to delete the row?\r\nContent: Low, Paint"_s << true;
    }

    void deleteRow()
    {
        QFETCH(QStringList, lastRow);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, question);
        QFETCH(bool, removed);
        auto w = makeWindow();
        w->addRowClick();
        QCOMPARE(model(*w)->list().rowCount(), 3);
        for (int c = 0; c < 3; ++c)
            model(*w)->setCell(2, c, lastRow.at(c));
        m_messages.answers = yesNo(answers);
        w->deleteRowClick();
        QCOMPARE(model(*w)->list().rowCount(), removed ? 2 : 3);
        if (question.isEmpty()) {
            QVERIFY(m_messages.messages.isEmpty());
        } else {
            QCOMPARE(m_messages.messages.size(), 1);
            QCOMPARE(m_messages.messages.first().title, u"Attention"_s);
            QCOMPARE(m_messages.messages.first().text, question);
        }
    }

    void minusPicturesStopAtHeaderRowAndOneColumn()
    {
        auto w = makeWindow();
        m_messages.answers = QList<int>(20, Reporter::Yes);
        for (int i = 0; i < 5; ++i) {
            w->deleteRowClick();
            w->deleteColumnClick();
        }
        QCOMPARE(model(*w)->list().rowCount(), 1);
        QCOMPARE(model(*w)->list().columnCount(), 1);
        QCOMPARE(model(*w)->list().cells.at(0).at(0), u"Prio"_s);
        QCOMPARE(model(*w)->list().alignments.size(), 1);
        // And it grows again from there.
        w->addRowClick();
        w->addColumnClick();
        QCOMPARE(model(*w)->list().rowCount(), 2);
        QCOMPARE(model(*w)->list().columnCount(), 2);
    }

    void columns()
    {
        auto w = makeWindow();
        QHeaderView *header = w->grid()->horizontalHeader();
        header->resizeSection(2, 100);
        w->addColumnClick();
        QCOMPARE(model(*w)->list().columnCount(), 4);
        QCOMPARE(model(*w)->list().alignments.at(3), ALIGNLEFT);
        QCOMPARE(header->sectionSize(3), 49); // half of the old last column, less one
        QCOMPARE(header->sectionSize(2), 49);

        // The new column is empty: it goes without asking.
        w->deleteColumnClick();
        QCOMPARE(model(*w)->list().columnCount(), 3);
        QVERIFY(m_messages.messages.isEmpty());

        // The last column holds "Time" and "10min": asked, No keeps it.
        w->deleteColumnClick();
        QCOMPARE(m_messages.messages.size(), 1);
        QCOMPARE(m_messages.messages.first().text,
                 u"Do you really want to delete the column?\r\nContent: Time, 10min"_s);
        QCOMPARE(model(*w)->list().columnCount(), 3);
        m_messages.answers = {Reporter::Yes};
        w->deleteColumnClick();
        QCOMPARE(model(*w)->list().columnCount(), 2);
        QCOMPARE(model(*w)->list().alignments.size(), 2);
    }

    void menuLimits()
    {
        auto w = makeWindow();
        while (model(*w)->list().rowCount() < 100)
            w->addRowClick();
        w->prepareMenu();
        auto action = [&](const QString &text) {
            for (QAction *a : w->menu()->actions())
                if (a->text() == text)
                    return a;
            return static_cast<QAction *>(nullptr);
        };
        QVERIFY(!action(u"&Add Row"_s)->isEnabled());
        QVERIFY(action(u"&Delete Row"_s)->isEnabled());
        QVERIFY(action(u"D&elete Column"_s)->isEnabled());
        // The plus picture has no limit.
        w->addRowClick();
        QCOMPARE(model(*w)->list().rowCount(), 101);

        auto small = makeWindow();
        m_messages.answers = QList<int>(5, Reporter::Yes);
        small->deleteColumnClick();
        small->deleteColumnClick();
        small->prepareMenu();
        auto smallAction = [&](const QString &text) {
            for (QAction *a : small->menu()->actions())
                if (a->text() == text)
                    return a;
            return static_cast<QAction *>(nullptr);
        };
        QVERIFY(!smallAction(u"&Delete Row"_s)->isEnabled()); // header plus one row
        QVERIFY(!smallAction(u"D&elete Column"_s)->isEnabled());
        QVERIFY(smallAction(u"&Add Row"_s)->isEnabled());
    }

    void pasteTurnsLineBreaksIntoBlanks()
    {
        auto w = makeWindow();
        ToDoGrid *grid = w->grid();
        grid->setFocus();
        grid->selectCell(1, 1);
        QGuiApplication::clipboard()->setText(u"buy milk\r\nand bread\nand eggs  \r\n"_s);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(model(*w)->cell(1, 1), u"buy milk  and bread and eggs"_s);

        // Cut empties the cell and keeps its text on the clipboard; Delete empties.
        grid->selectCell(1, 0);
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(model(*w)->cell(1, 0), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), u"High"_s);
        grid->selectCell(1, 2);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(model(*w)->cell(1, 2), QString());
    }

    void pasteWhileEditing()
    {
        auto w = makeWindow();
        ToDoGrid *grid = w->grid();
        model(*w)->setCell(1, 1, QString());
        grid->selectCell(1, 1);
        grid->edit(grid->currentIndex());
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QGuiApplication::clipboard()->setText(u"one\ntwo\r\nthree"_s);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), u"one two  three"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"one two  three"_s);
        // Escape ends the editing and keeps what was typed.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!grid->isEditing());
        QCOMPARE(model(*w)->cell(1, 1), u"one two  three"_s);
        QCOMPARE(w->listWindowState(), WINDOW_EXPANDED);
    }

    void blankCellBecomesEmptyWhenSelected()
    {
        auto w = makeWindow();
        model(*w)->setCell(1, 2, u"   "_s);
        w->grid()->selectCell(1, 2);
        QCOMPARE(model(*w)->cell(1, 2), QString());
    }

    void heldEscapeTogglesOnce_data()
    {
        QTest::addColumn<bool>("onGrid");
        QTest::newRow("window") << false;
        QTest::newRow("table") << true;
    }

    void heldEscapeTogglesOnce()
    {
        // Holding Escape sends repeated presses: the window collapses once
        // instead of flapping between open and collapsed.
        QFETCH(bool, onGrid);
        auto w = makeWindow();
        QWidget *target = onGrid ? static_cast<QWidget *>(w->grid()) : w.get();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QCOMPARE(w->listWindowState(), WINDOW_COLLAPSING);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &repeat);
            QCOMPARE(w->listWindowState(), WINDOW_COLLAPSING);
        }
    }

    void collapseAndExpand()
    {
        auto w = makeWindow();
        w->setGeometry(800, 300, 370, 211);
        QCOMPARE(w->listWindowState(), WINDOW_EXPANDED);
        const int right = w->x() + w->width();
        w->grid()->selectCell(1, 1);
        w->toggleCollapse();
        QCOMPARE(w->listWindowState(), WINDOW_COLLAPSING);
        QCOMPARE(w->grid()->selectedColumn(), -1);
        QList<int> widths;
        while (w->listWindowState() == WINDOW_COLLAPSING) {
            w->shrinkTick();
            widths.append(w->width());
            QCOMPARE(w->x() + w->width(), right);
            QVERIFY(widths.size() < 50);
        }
        QCOMPARE(widths.size(), 17);
        QCOMPARE(widths.at(0), 350);
        QCOMPARE(widths.at(15), 50);
        QCOMPARE(widths.at(16), 30);
        QCOMPARE(w->listWindowState(), WINDOW_COLLAPSED);
        QVERIFY(w->grid()->isHidden());
        QVERIFY(w->findChild<QWidget *>(u"ImageLogo"_s)->isHidden());
        QVERIFY(w->findChild<QWidget *>(u"ImageLeftZoomCorner"_s)->isHidden());
        QCOMPARE(w->findChild<QWidget *>(u"PanelExitIcon"_s)->pos(), QPoint(7, 7));
        QCOMPARE(w->findChild<QWidget *>(u"ImageRedButtonAufklapper"_s)->toolTip(),
                 u"To make big click on the red bar"_s);

        // A collapsed window saves its open width and the open window's left edge.
        QVERIFY(w->saveList());
        const QByteArray saved = readFile(folder() + u"ToDoList.xml"_s);
        QVERIFY(saved.contains("<Left>800</Left>"));
        QVERIFY(saved.contains("<Width>370</Width>"));

        // Escape (no cell selected) expands again.
        QTest::keyClick(w->grid()->isVisible() ? static_cast<QWidget *>(w->grid()) : w.get(), Qt::Key_Escape);
        QCOMPARE(w->listWindowState(), WINDOW_EXPANDING);
        QVERIFY(w->grid()->isVisible());
        int ticks = 0;
        while (w->listWindowState() == WINDOW_EXPANDING && ticks < 50) {
            w->shrinkTick();
            ++ticks;
            QCOMPARE(w->x() + w->width(), right);
        }
        QCOMPARE(w->listWindowState(), WINDOW_EXPANDED);
        QCOMPARE(w->geometry(), QRect(800, 300, 370, 211));
        QCOMPARE(w->grid()->geometry(), QRect(30, 30, 310, 151));
        QCOMPARE(w->findChild<QWidget *>(u"PanelExitIcon"_s)->pos(), QPoint(347, 7));
        QCOMPARE(w->findChild<QWidget *>(u"ImageRedButtonAufklapper"_s)->toolTip(),
                 u"To make small click on the red bar"_s);
    }

    void animationRunsOnItsTimer()
    {
        auto w = makeWindow();
        w->setGeometry(800, 300, 370, 211);
        w->toggleCollapse();
        QTRY_COMPARE_WITH_TIMEOUT(w->listWindowState(), WINDOW_COLLAPSED, 5000);
        QCOMPARE(w->width(), 30);
        QCOMPARE(w->x(), 1140);
    }

    void headerEditing()
    {
        auto w = makeWindow();
        ToDoGrid *grid = w->grid();
        QVERIFY(grid->horizontalHeader()->isVisible());
        QCOMPARE(grid->model()->rowCount(), 1);
        w->changeTitleText();
        QVERIFY(!model(*w)->headerFixed());
        QVERIFY(grid->horizontalHeader()->isHidden());
        QCOMPARE(grid->model()->rowCount(), 2);

        // The header cells are edited like data cells.
        grid->selectCell(0, 1);
        QCOMPARE(grid->selectedGridRow(), 0);
        grid->edit(grid->currentIndex());
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, u"Chore"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(model(*w)->cell(0, 1), u"Chore"_s);

        // A click into a data row fixes the header row again.
        const QRect cell = grid->visualRect(grid->model()->index(1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(model(*w)->headerFixed());
        QVERIFY(grid->horizontalHeader()->isVisible());
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), u"Chore"_s);
        QCOMPARE(grid->selectedGridRow(), 1);
        QCOMPARE(grid->selectedColumn(), 2);
    }

    void typedTaskSurvivesClose()
    {
        {
            auto w = makeWindow();
            QTRY_COMPARE(m_infoShown, 1);
            ToDoGrid *grid = w->grid();
            grid->setFocus();
            grid->selectCell(1, 1);
            // Typing starts the editor; closing while it is open keeps the text.
            QTest::keyClick(grid, 'C');
            QVERIFY(grid->isEditing());
            auto *editor = grid->viewport()->findChild<QLineEdit *>();
            QVERIFY(editor);
            QTest::keyClicks(editor, u"all the plumber"_s);
            w->addColumnClick();
            w->toggleTitleBold();
            w->close();
        }
        QVERIFY(QFile::exists(folder() + u"ToDoList.xml"_s));
        auto w = makeWindow();
        QTest::qWait(20);
        QCOMPARE(m_infoShown, 1); // the welcome only on the very first start
        QCOMPARE(model(*w)->cell(1, 1), u"Call the plumber"_s);
        QCOMPARE(model(*w)->list().columnCount(), 4);
        QVERIFY(model(*w)->list().headerTextBold);
        QVERIFY(m_messages.messages.isEmpty());
    }

    // A kill a few seconds after typing (no close, no quit) keeps the task:
    // the list is saved a moment after each change, the open editor's text too.
    void changesAreSavedSoonAfterTyping()
    {
        auto w = makeWindow();
        QTRY_COMPARE(m_infoShown, 1);
        ToDoGrid *grid = w->grid();
        grid->setFocus();
        grid->selectCell(1, 1);
        QTest::keyClick(grid, 'W');
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, u"ater the plants"_s);
        QVERIFY(w->autosavePending());
        QTRY_VERIFY_WITH_TIMEOUT(readFile(folder() + u"ToDoList.xml"_s).contains("Water the plants"),
                                 ToDoWindow::autosaveDelayMs + 3000);
        // Still editing, and the save itself is no new change.
        QVERIFY(grid->isEditing());
        QVERIFY(!w->autosavePending());
        w->addRowClick();
        QVERIFY(w->autosavePending());
        QVERIFY(m_messages.messages.isEmpty());
    }

    // A save that fails in the background asks nothing; the close still
    // reports it where the user can act on it.
    void failedAutosaveIsReportedAtClose()
    {
        FaultyFileSystem files;
        files.fail(FaultyFileSystem::Rename).because(u"Device or resource busy"_s);
        auto w = makeWindow(&files);
        QTRY_COMPARE(m_infoShown, 1);
        w->addRowClick();
        QTRY_VERIFY_WITH_TIMEOUT(!w->autosavePending(), ToDoWindow::autosaveDelayMs + 3000);
        QVERIFY(m_messages.messages.isEmpty());
        w->close();
        QCOMPARE(m_messages.messages.size(), 1);
        QCOMPARE(m_messages.messages.first().kind, u"save failed"_s);
    }

    void damagedFileIsKeptAside()
    {
        const QByteArray damaged =
            "<?xml version=\"1.0\"?>\n<ToDoList><WindowPosition><Left>10</Left><Top>10</Top>"
            "<Width>400</Width><Height>300</Height></WindowPosition><ColumnInfo><RowCount>3"
            "</RowCount><ColumnCount>2</ColumnCount></ColumnInfo><ColumnHeader><Column>"
            "<ColumnCaption>What</ColumnCaption><ColumnWidth>100</ColumnWidth>";
        writeFile(folder() + u"ToDoList.xml"_s, damaged);
        {
            auto w = makeWindow();
            QCOMPARE(m_messages.messages.size(), 2);
            QCOMPARE(m_messages.messages.at(0).title, u"Exception"_s);
            QVERIFY(m_messages.messages.at(0).text.startsWith(u"Exception in FormCreate\r\n"_s));
            QVERIFY(!w->damagedCopy().isEmpty());
            QVERIFY(m_messages.messages.at(1).text.contains(w->damagedCopy()));
            QCOMPARE(readFile(w->damagedCopy()), damaged);
            // What could be read is shown.
            QCOMPARE(model(*w)->list().rowCount(), 4);
            QCOMPARE(model(*w)->cell(0, 0), u"What"_s);
            w->close();
        }
        const QStringList files = QDir(folder()).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.filter(u".damaged"_s).size(), 1);
        QVERIFY(readFile(folder() + u"ToDoList.xml"_s).contains("<ColumnCaption>What</ColumnCaption>"));
        QCOMPARE(m_infoShown, 0); // not a first start
    }

    void wrongCountsKeepTheContent_data()
    {
        QTest::addColumn<QByteArray>("rowCount");
        QTest::addColumn<QByteArray>("columnCount");
        QTest::newRow("row count abc") << QByteArray("abc") << QByteArray("2");
        QTest::newRow("column count 0") << QByteArray("2") << QByteArray("0");
        QTest::newRow("both too small") << QByteArray("1") << QByteArray("1");
    }

    void wrongCountsKeepTheContent()
    {
        QFETCH(QByteArray, rowCount);
        QFETCH(QByteArray, columnCount);
        const QByteArray original =
            "<?xml version=\"1.0\"?>\n<ToDoList><WindowPosition><Left>10</Left><Top>10</Top>"
            "<Width>400</Width><Height>300</Height></WindowPosition><ColumnInfo><RowCount>" +
            rowCount + "</RowCount><ColumnCount>" + columnCount +
            "</ColumnCount></ColumnInfo><ColumnHeader>"
            "<Column><ColumnCaption>Prio</ColumnCaption><ColumnWidth>50</ColumnWidth>"
            "<ColumnAlignment>LEFT</ColumnAlignment></Column>"
            "<Column><ColumnCaption>Task</ColumnCaption><ColumnWidth>200</ColumnWidth>"
            "<ColumnAlignment>LEFT</ColumnAlignment></Column></ColumnHeader><ToDoContent>"
            "<Column><Text>1</Text><Text>Dentist</Text></Column>"
            "<Column><Text>2</Text><Text>Tax return</Text></Column></ToDoContent></ToDoList>";
        writeFile(folder() + u"ToDoList.xml"_s, original);
        {
            auto w = makeWindow();
            QCOMPARE(model(*w)->list().rowCount(), 3);
            QCOMPARE(model(*w)->list().columnCount(), 2);
            QCOMPARE(model(*w)->cell(2, 1), u"Tax return"_s);
            // The user hears of it, and the file as it was is kept.
            QVERIFY(!m_messages.messages.isEmpty());
            QVERIFY(!w->damagedCopy().isEmpty());
            QCOMPARE(readFile(w->damagedCopy()), original);
            w->close();
        }
        const ToDoReadResult saved = todofile::read(readFile(folder() + u"ToDoList.xml"_s));
        QCOMPARE(saved.state, ToDoLoadState::Okay);
        QCOMPARE(
            saved.list.cells,
            (QList<QStringList>{{u"Prio"_s, u"Task"_s}, {u"1"_s, u"Dentist"_s}, {u"2"_s, u"Tax return"_s}}));
    }

    void failedSaveIsReported()
    {
        FaultyFileSystem files;
        files.fail(FaultyFileSystem::Rename).because(u"Device or resource busy"_s);
        auto w = makeWindow(&files);
        QVERIFY(!w->saveList());
        QCOMPARE(m_messages.messages.size(), 1);
        QCOMPARE(m_messages.messages.first().title, u"Save Error"_s);
        QVERIFY(m_messages.messages.first().text.startsWith(u"Cannot save this file correctly: \r\n"_s +
                                                            folder() + u"ToDoList.xml"_s));
        QCOMPARE(QDir(folder()).entryList(QDir::Files).filter(u"ToDoList~tmp~backup~"_s).size(), 1);
        QVERIFY(!QFile::exists(folder() + u"ToDoList.xml"_s));
    }

    void failedSaveAtCloseKeepsTheEdits_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<QList<ToDoSaveChoice>>("choices");
        QTest::addColumn<QStringList>("files"); // answers of the file dialog; "other" = another folder
        QTest::addColumn<QString>("savedIn");   // "list", "other" or empty: nothing saved
        QTest::addColumn<int>("asked");
        using C = ToDoSaveChoice;
        QTest::newRow("retry once the folder is writable")
            << 1 << QList<C>{C::Retry} << QStringList() << u"list"_s << 1;
        QTest::newRow("retry fails again, then save as")
            << 2 << QList<C>{C::Retry, C::SaveAs} << QStringList{u"other"_s} << u"other"_s << 2;
        QTest::newRow("save as") << 9 << QList<C>{C::SaveAs} << QStringList{u"other"_s} << u"other"_s << 1;
        QTest::newRow("save as cancelled asks again")
            << 9 << QList<C>{C::SaveAs, C::CloseWithoutSaving} << QStringList{QString()} << QString() << 2;
        QTest::newRow("close without saving")
            << 9 << QList<C>{C::CloseWithoutSaving} << QStringList() << QString() << 1;
    }

    void failedSaveAtCloseKeepsTheEdits()
    {
        QFETCH(int, failures);
        QFETCH(QList<ToDoSaveChoice>, choices);
        QFETCH(QStringList, files);
        QFETCH(QString, savedIn);
        QFETCH(int, asked);
        QTemporaryDir other;
        const QString otherFile = other.filePath(u"rescued.xml"_s);
        for (QString &f : files)
            if (f == u"other"_s)
                f = otherFile;
        m_saveQuestions.saveChoices = choices;
        m_saveQuestions.saveFiles = files;
        FaultyFileSystem folderFiles;
        folderFiles.fail(FaultyFileSystem::WriteNew, folder(), failures).because(u"Permission denied"_s);
        auto w = makeWindow(&folderFiles);
        bool finished = false;
        connect(w.get(), &ToDoWindow::finished, this, [&] { finished = true; });
        model(*w)->setCell(1, 1, u"Buy stamps"_s);
        w->close();

        QVERIFY(finished);
        QVERIFY(!w->isVisible());
        // Each failed save asked what to do; every answer given was used.
        QVERIFY(m_saveQuestions.saveChoices.isEmpty());
        QVERIFY(m_saveQuestions.saveFiles.isEmpty());
        const auto askedNow = std::count_if(m_messages.messages.cbegin(), m_messages.messages.cend(),
                                            [](const auto &m) { return m.kind == u"save failed"_s; });
        QCOMPARE(int(askedNow), asked);
        for (const auto &m : std::as_const(m_messages.messages)) {
            QVERIFY2(m.kind != u"error"_s, qPrintable(m.text)); // never just a notice, then the end
            if (m.kind == u"save failed"_s) {
                QCOMPARE(m.title, u"Save Error"_s);
                QVERIFY2(m.text.startsWith(u"Cannot save correctly to this path: \r\n"_s + folder()),
                         qPrintable(m.text));
            }
        }
        QCOMPARE(readFile(folder() + u"ToDoList.xml"_s).contains("Buy stamps"), savedIn == u"list"_s);
        QCOMPARE(readFile(otherFile).contains("Buy stamps"), savedIn == u"other"_s);
        if (savedIn == u"other"_s)
            QCOMPARE(todofile::read(readFile(otherFile)).state, ToDoLoadState::Okay);
        // No half-written file is left behind anywhere.
        QCOMPARE(QDir(other.path()).entryList(QDir::Files).filter(u"~tmp~"_s).size(), 0);
    }

    void restartSavesAndReleasesFirst()
    {
        SingleInstance instance(u"ToDoTest-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QVERIFY(instance.listen());
        bool checked = false;
        ToDoWindowOptions options;
        options.programFolder = folder();
        options.messages = &m_messages;
        options.useTray = false;
        options.systemSkinFolders = {};
        options.instance = &instance;
        options.startCopy = [&] {
            // When the new copy starts, the list is on disk and the guard is free.
            checked = true;
            const QByteArray saved = readFile(folder() + u"ToDoList.xml"_s);
            return saved.contains("Restart me") && !instance.isListening();
        };
        ToDoWindow w(options);
        w.show();
        bool finished = false;
        connect(&w, &ToDoWindow::finished, this, [&] { finished = true; });
        w.grid()->gridModel()->setCell(1, 1, u"Restart me"_s);
        w.restart();
        QVERIFY(checked);
        QVERIFY(finished);
        QVERIFY(!instance.isListening());
    }

    void hiddenStartShowsOnTrayClick()
    {
        ToDoWindowOptions options;
        options.programFolder = folder();
        options.messages = &m_messages;
        options.useTray = false;
        options.systemSkinFolders = {};
        options.startedHidden = true;
        ToDoWindow w(options);
        QTest::qWait(30);
        // There is no tray icon here: the window starts minimized, never hidden
        // beyond reach, and has a taskbar button to come back by.
        QCOMPARE(w.windowType(), Qt::Window);
        QVERIFY(w.isMinimized());
        w.trayClick();
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QVERIFY(!w.startedHidden());

        // The tray icon (or a second start) also opens a collapsed window.
        w.toggleCollapse();
        while (w.listWindowState() == WINDOW_COLLAPSING)
            w.shrinkTick();
        w.minimizeClick();
        QVERIFY(w.isMinimized());
        w.trayClick();
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QCOMPARE(w.listWindowState(), WINDOW_EXPANDING);
    }

    void frameEdges_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("edges");
        const int none = 0;
        QTest::newRow("top edge") << QPoint(200, 0) << int(Qt::TopEdge);
        QTest::newRow("top wins over left") << QPoint(1, 2) << int(Qt::TopEdge);
        QTest::newRow("left edge") << QPoint(3, 100) << int(Qt::LeftEdge);
        QTest::newRow("bottom edge") << QPoint(200, 209) << int(Qt::BottomEdge);
        QTest::newRow("left wins over bottom") << QPoint(2, 209) << int(Qt::LeftEdge);
        QTest::newRow("right edge") << QPoint(366, 100) << int(Qt::RightEdge);
        QTest::newRow("bottom-left corner") << QPoint(20, 190) << int(Qt::BottomEdge | Qt::LeftEdge);
        QTest::newRow("bottom-right corner") << QPoint(350, 190) << int(Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("title bar moves") << QPoint(200, 15) << none;
        QTest::newRow("right frame moves") << QPoint(350, 100) << none;
    }

    void frameEdges()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, edges);
        QCOMPARE(int(ToDoWindow::frameEdgesAt(pos, QSize(370, 211))), edges);
    }

    // A click on the frame never hands the pointer to the window manager (the
    // window would stay glued to it); a real drag does.
    void frameClickNeverMoves()
    {
        int requests = 0;
        WindowDragger::setSystemMoveForTests([&requests](QWindow *) {
            ++requests;
            return true;
        });
        auto w = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QPoint title(200, 15); // the frame above the table, away from every edge
        QVERIFY(w->childAt(title));
        const QPoint before = w->pos();
        WindowMouse::click(w->childAt(title), w->childAt(title)->mapFrom(w.get(), title));
        QCOMPARE(requests, 0);
        QCOMPARE(w->pos(), before);

        QWidget *frame = w->childAt(title);
        const QPoint at = frame->mapFrom(w.get(), title);
        WindowMouse::press(frame, at);
        WindowMouse::move(frame, at + QPoint(2, 1));
        QCOMPARE(requests, 0);
        WindowMouse::move(frame, at + QPoint(30, 12));
        QCOMPARE(requests, 1);
        WindowDragger::setSystemMoveForTests({});
    }

    void skins()
    {
        // A skin folder beside the program folder with the frame pictures.
        QDir(folder()).mkpath(u"Skins/Lime"_s);
        QDir(folder()).mkpath(u"Skins/.hidden"_s);
        QDir(folder()).mkpath(u"Skins/Partial"_s);
        const QString lime = folder() + u"Skins/Lime/"_s;
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        for (const char *name : {"Right.JPG", "Top.JPG", "Down.JPG", "TopRight.JPG", "DownRight.JPG"})
            QVERIFY(picture.save(lime + QString::fromLatin1(name), "JPG"));
        QVERIFY(picture.save(lime + u"leftzoomcorner.bmp"_s, "BMP")); // any case of the name
        QVERIFY(picture.save(folder() + u"Skins/Partial/Right.JPG"_s, "JPG"));

        auto w = makeWindow();
        // The first start picks "Lime".
        QCOMPARE(w->skinName(), u"Lime"_s);
        QVERIFY(w->skinLoaded());
        QCOMPARE(w->findChild<QWidget *>(u"ImageRight"_s)->width(), 180);
        QVERIFY(w->findChild<QWidget *>(u"ImageTopRight"_s)->isVisible());

        w->prepareSkinMenu();
        QStringList items;
        QMenu *skinMenu = nullptr;
        for (QAction *a : w->menu()->actions())
            if (a->menu() && a->text() == u"&Skin ..."_s)
                skinMenu = a->menu();
        QVERIFY(skinMenu);
        for (QAction *a : skinMenu->actions())
            if (!a->isSeparator())
                items.append(a->text() + (a->isChecked() ? u"*"_s : QString()));
        QCOMPARE(items, (QStringList{u"Lime*"_s, u"Partial"_s, u"No Skin"_s}));

        w->close();
        QVERIFY(readFile(folder() + u"ToDoList.xml"_s).contains("<SkinName>Lime</SkinName>"));
        auto again = makeWindow();
        QCOMPARE(again->skinName(), u"Lime"_s);
        QVERIFY(again->skinLoaded());
    }
};

QTEST_MAIN(TestToDoWindow)
#include "TestToDoWindow.moc"
