// Moving categories in the real window: by the menu, the keys and a drag of
// the button, inside a column and across its ends; a failed exchange leaves
// both files under their own names and stops the whole move; a neighbour
// held by another instance refuses the move on every way in.
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/CategoryOperations.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/ColumnFile.h"
#include "organizer/window/CategoryMoves.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/NotebookLocking.h"
#include "platform/files/FileOps.h"
#include "tests/support/FaultyFileSystem.h"
#include "widgets/startup/ExpectedFiles.h"
#include "widgets/startup/StartupFixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(FaultyFileSystem::Operation)

namespace {

// A category whose only page's title names the index it was made for, so a
// file shows which category it holds wherever it went.
QByteArray categoryFor(int index)
{
    CategoryRecord record;
    record.name = u"Category %1"_s.arg(index);
    CategoryPageRecord page;
    page.name = u"Tab"_s;
    page.titleText = u"Text %1 end"_s.arg(index);
    page.design = 11;
    record.pages.append(page);
    return categoryfile::write(record);
}

QString nameFor(int index)
{
    return u"N%1"_s.arg(index);
}

struct Window
{
    StartupFixture f;
    FaultyFileSystem fs;

    Window()
    {
        f.files = &fs;
        f.write(u"User.xml"_s, expected::defaultUserFile(f.folder));
        for (int column = 1; column <= 3; ++column) {
            TColumn records;
            for (int n = 1; n <= 20; ++n) {
                records.category(n).categoryName = nameFor((column - 1) * 20 + n);
                records.category(n).categoryColor = TCategoryColor(n % 9);
            }
            f.write(ColumnStore::fileName(column), columnfile::write(records));
        }
        for (int index = 1; index <= 60; ++index)
            f.write(expected::categoryFileName(index), categoryFor(index));
    }
    ~Window()
    {
        // The window goes before the file system it writes through.
        f.form.reset();
        for (const QString &name : QDir(f.folder).entryList(QDir::Files))
            files::setReadOnly(f.path(name), false);
    }

    TForm1 &start(int column = 1, int category = 1)
    {
        f.form.reset();
        QByteArray user = f.read(u"User.xml"_s);
        const QByteArray c = QByteArray::number(column);
        const QByteArray n = QByteArray::number(category);
        const QByteArray selected = "<userSelectedColumn>          = \"";
        const QByteArray last = "LastSelectedCategory> = \"";
        user.replace(QByteArray(selected + "1\""), QByteArray(selected + c + "\""));
        user.replace(QByteArray("<column" + c + last + "1\""), QByteArray("<column" + c + last + n + "\""));
        f.write(u"User.xml"_s, user);
        StartOptions options = f.startOptions();
        options.askWriteProtection = [](const QString &) { return false; };
        f.form = std::make_unique<TForm1>(options);
        TForm1 &form = *f.form;
        form.start();
        form.startup().tmrAnwendungsStartOnTimer();
        form.startup().tmrAnwendungStartOneSecondTimer();
        f.reporter.messages.clear();
        return form;
    }
    NotebookPages &pages() { return *f.form->notebookPages(); }
    CategoryMoves &moves() { return *f.form->categoryMoves(); }
    QString path(int index) const { return f.path(expected::categoryFileName(index)); }
    // The index whose category the file at `index` holds, 0 when it holds none.
    int heldBy(int index) const
    {
        const QByteArray bytes = f.read(expected::categoryFileName(index));
        const int at = bytes.indexOf("Text ");
        return at < 0 ? 0 : bytes.mid(at + 5, bytes.indexOf(" end", at) - at - 5).toInt();
    }
    // The categories in the order of their places, from the files and from
    // the column records (in memory and on disk).
    QList<int> filesOrder() const
    {
        QList<int> order;
        for (int index = 1; index <= 60; ++index)
            order.append(heldBy(index));
        return order;
    }
    QList<int> namesOrder(bool onDisk)
    {
        QList<int> order;
        for (int column = 1; column <= 3; ++column) {
            const TColumn records = onDisk ? columnfile::read(f.read(ColumnStore::fileName(column)))
                                           : f.form->context().columns().column(column);
            for (int n = 1; n <= 20; ++n)
                order.append(records.category(n).categoryName.mid(1).toInt());
        }
        return order;
    }
    QStringList leftovers() const
    {
        QStringList names;
        for (const QString &name : QDir(f.folder).entryList(QDir::Files))
            if (name.endsWith(u".tmp"_s) || files::isReadOnly(f.path(name)))
                names.append(name);
        return names;
    }
};

// The places 1 … 60 after moving the category at `from` to `to`.
QList<int> movedOrder(int from, int to)
{
    QList<int> order;
    for (int index = 1; index <= 60; ++index)
        order.append(index);
    order.move(from - 1, to - 1);
    return order;
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Drags the button by `dy` pixels in steps, as the mouse would.
void dragButton(CategoryButton *button, int dy)
{
    const QPoint start = button->mapToGlobal(button->rect().center());
    sendMouse(button, QEvent::MouseButtonPress, start, Qt::LeftButton);
    QCoreApplication::processEvents();
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        sendMouse(button, QEvent::MouseMove, start + QPoint(0, dy * i / steps), Qt::LeftButton);
    sendMouse(button, QEvent::MouseButtonRelease, start + QPoint(0, dy), Qt::NoButton);
}

} // namespace

class TestCategoryMoves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moves_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("from"); // index 1 … 60
        QTest::addColumn<int>("steps");
        QTest::newRow("menu down") << u"menu"_s << 3 << 1;
        QTest::newRow("menu up") << u"menu"_s << 3 << -1;
        QTest::newRow("key down from 20 shows column 2 at 1") << u"key"_s << 20 << 1;
        QTest::newRow("key up from 1 of column 2 shows column 1 at 20") << u"key"_s << 21 << -1;
        QTest::newRow("menu up from 1 of column 3") << u"menu"_s << 41 << -1;
        QTest::newRow("drag three down") << u"drag"_s << 3 << 3;
        QTest::newRow("drag to the next column") << u"drag"_s << 3 << 18;
        QTest::newRow("drag two up") << u"drag"_s << 45 << -2;
        QTest::newRow("mouse drag between 6 and 7") << u"mouse"_s << 3 << 3;
        QTest::newRow("mouse drag between 43 and 44") << u"mouse"_s << 45 << -2;
        QTest::newRow("mouse drag onto the down arrow") << u"mouse"_s << 3 << 18;
        QTest::newRow("mouse drag onto the up arrow") << u"mouse"_s << 23 << -3;
    }
    void moves()
    {
        QFETCH(QString, way);
        QFETCH(int, from);
        QFETCH(int, steps);
        Window w;
        const int column = (from - 1) / 20 + 1;
        const int number = (from - 1) % 20 + 1;
        w.start(column, number);
        QCOMPARE(w.pages().actualCategoryIndex(), from);
        if (way == u"menu"_s) {
            if (steps > 0)
                w.moves().mnuMoveDownClick(number);
            else
                w.moves().mnuMoveUpClick(number);
        } else if (way == u"key"_s) {
            QTest::keyClick(w.f.form.get(), steps > 0 ? Qt::Key_Down : Qt::Key_Up,
                            Qt::ControlModifier | Qt::AltModifier);
        } else if (way == u"drag"_s) {
            QVERIFY(w.moves().moveActualCategory(steps));
        } else {
            CategoryButton *button = w.pages().categoryButton(number);
            const QPoint start = button->pos();
            const int pitch = w.pages().categoryButton(2)->y() - w.pages().categoryButton(1)->y();
            const int centre = button->geometry().center().y();
            const int place = number + steps;
            int dy = steps * pitch + (steps > 0 ? pitch / 2 : -pitch / 2);
            if (place > 20)
                dy = w.pages().arrowDown()->geometry().center().y() + 3 - centre;
            else if (place < 1)
                dy = w.pages().arrowUp()->geometry().center().y() - 3 - centre;
            dragButton(button, dy);
            QCOMPARE(button->y(), start.y());
        }
        const int to = from + steps;
        QCOMPARE(w.f.reporter.texts(), QStringList());
        QCOMPARE(w.pages().actualCategoryIndex(), to);
        QCOMPARE(w.pages().column(), (to - 1) / 20 + 1);
        QCOMPARE(w.pages().indentedCategory(), (to - 1) % 20 + 1);
        QVERIFY(!w.f.form->context().state().categoryMoveBusy);
        const QList<int> expected = movedOrder(from, to);
        QCOMPARE(w.filesOrder(), expected);
        QCOMPARE(w.namesOrder(false), expected);
        QCOMPARE(w.namesOrder(true), expected);
        QCOMPARE(w.pages().categoryButton((to - 1) % 20 + 1)->caption(), nameFor(from));
        QCOMPARE(w.leftovers(), QStringList());

        // A new start shows the same: the moved category where it went.
        w.f.form->exits().ExitQuirewell(false);
        w.start((to - 1) / 20 + 1, (to - 1) % 20 + 1);
        QCOMPARE(w.pages().categoryButton((to - 1) % 20 + 1)->caption(), nameFor(from));
        QCOMPARE(w.pages().pages().titleLine(1)->text(), u"Text %1 end"_s.arg(from));
        QCOMPARE(w.filesOrder(), expected);
    }

    // Any rename of an exchange failing: both files back under their own
    // names, the column entries and the selection as they were, one message;
    // the rest of a longer move does not run.
    void failedExchange_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<FaultyFileSystem::Operation>("operation");
        QTest::addColumn<QString>("pathPart");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("done"); // steps made before the failure
        QTest::addColumn<int>("message");
        const auto rename = FaultyFileSystem::RenameNoReplace;
        QTest::newRow("neighbour to the scratch name") << 1 << rename << QString() << 0 << 0 << 2;
        QTest::newRow("category to the neighbour's name") << 1 << rename << QString() << 1 << 0 << 2;
        QTest::newRow("scratch to the category's name") << 1 << rename << QString() << 2 << 0 << 3;
        QTest::newRow("neighbour's marker cannot be cleared")
            << 1 << FaultyFileSystem::SetReadOnly << u"01-04-"_s << 0 << 0 << 1;
        QTest::newRow("second step of a drag stops the rest") << 3 << rename << QString() << 4 << 1 << 2;
        QTest::newRow("crossing a column") << 18 << rename << u"02-01-"_s << 1 << 17 << 2;
        // Regression: a plain rename replaced a file that held the scratch name.
        QTest::newRow("scratch name taken") << 1 << FaultyFileSystem::Exists << u"never"_s << 0 << 0 << 2;
    }
    void failedExchange()
    {
        QFETCH(int, steps);
        QFETCH(FaultyFileSystem::Operation, operation);
        QFETCH(QString, pathPart);
        QFETCH(int, skip);
        QFETCH(int, done);
        QFETCH(int, message);
        Window w;
        w.start(1, 3);
        const QString stray = w.f.form->context().scratch().GetRenameFileName();
        const bool scratchTaken = QTest::currentDataTag() == QByteArray("scratch name taken");
        if (scratchTaken)
            w.f.write(stray, "somebody's file");
        else
            w.fs.fail(operation, pathPart, 1, skip);

        QVERIFY(!w.moves().moveActualCategory(steps));
        const int at = 3 + done;
        QCOMPARE(w.f.reporter.texts(), QStringList{CategoryMoves::couldNotMoveText(message)});
        QCOMPARE(w.pages().actualCategoryIndex(), at);
        const QList<int> expected = movedOrder(3, at);
        QCOMPARE(w.filesOrder(), expected);
        QCOMPARE(w.namesOrder(false), expected);
        QCOMPARE(w.namesOrder(true), expected);
        // The shown category was saved under its own name, not the neighbour's.
        QCOMPARE(w.heldBy(at), 3);
        QCOMPARE(w.pages().pages().titleLine(1)->text(), u"Text 3 end"_s);
        if (scratchTaken) {
            QCOMPARE(w.f.read(stray), QByteArray("somebody's file"));
            QFile::remove(w.f.path(stray));
        }
        QCOMPARE(w.leftovers(), QStringList());
        QVERIFY(!w.f.form->context().state().categoryMoveBusy);
    }

    // Another instance holds a category the move would pass: refused with
    // the file's full path before anything changes, whichever way it came.
    void heldNeighbourRefuses_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("held");
        QTest::newRow("menu") << u"menu"_s << 1 << 4;
        QTest::newRow("key") << u"key"_s << -1 << 2;
        QTest::newRow("drag passing a held one") << u"drag"_s << 3 << 5;
        QTest::newRow("key into the next column") << u"key"_s << 1 << 21;
    }
    void heldNeighbourRefuses()
    {
        QFETCH(QString, way);
        QFETCH(int, steps);
        QFETCH(int, held);
        Window w;
        const int from = held == 21 ? 20 : 3;
        w.start(1, from);
        const QByteArray columnBefore = w.f.read(u"Column1.xml"_s);
        QVERIFY(files::setReadOnly(w.path(held), true));
        if (way == u"menu"_s)
            w.moves().mnuMoveDownClick(from);
        else if (way == u"key"_s)
            QTest::keyClick(w.f.form.get(), steps > 0 ? Qt::Key_Down : Qt::Key_Up,
                            Qt::ControlModifier | Qt::AltModifier);
        else
            QVERIFY(!w.moves().moveActualCategory(steps));
        QCOMPARE(w.f.reporter.texts(), QStringList{CategoryMoves::writeProtectedText(w.path(held))});
        QCOMPARE(w.pages().actualCategoryIndex(), from);
        QCOMPARE(w.filesOrder(), movedOrder(1, 1));
        QCOMPARE(w.namesOrder(true), movedOrder(1, 1));
        QCOMPARE(columnfile::read(w.f.read(u"Column1.xml"_s)), columnfile::read(columnBefore));
        QVERIFY(files::isReadOnly(w.path(held)));
        files::setReadOnly(w.path(held), false);
        QCOMPARE(w.leftovers(), QStringList());
    }

    // Ctrl+Alt+Down while the category is being renamed ends the rename
    // and moves nothing.
    void keyWithAnOpenRenameFinishesIt()
    {
        Window w;
        w.start(1, 3);
        w.pages().categoryOperations().renameCategory(3);
        QVERIFY(w.pages().renameOpen());
        QTest::keyClick(w.f.form.get(), Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!w.pages().renameOpen());
        QCOMPARE(w.pages().actualCategoryIndex(), 3);
        QCOMPARE(w.filesOrder(), movedOrder(1, 1));
        QTest::keyClick(w.f.form.get(), Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(w.pages().actualCategoryIndex(), 4);
    }

    // A place that never had a file holds an empty category: the move gives
    // it the empty file and takes its place.
    void placeWithoutAFile()
    {
        Window w;
        QFile::remove(w.path(4));
        w.start(1, 3);
        QVERIFY(w.moves().moveActualCategory(1));
        QCOMPARE(w.f.reporter.texts(), QStringList());
        QCOMPARE(w.heldBy(4), 3);
        QCOMPARE(w.f.read(expected::categoryFileName(3)), categoryfile::emptyForm(6));
        QCOMPARE(w.namesOrder(true).mid(0, 5), (QList<int>{1, 2, 4, 3, 5}));
        QCOMPARE(w.leftovers(), QStringList());
    }

    void identicalFilesExchangeSilently()
    {
        Window w;
        w.f.write(expected::categoryFileName(4), categoryFor(3));
        w.start(1, 3);
        QVERIFY(w.moves().moveActualCategory(1));
        QCOMPARE(w.f.reporter.texts(), QStringList());
        QCOMPARE(w.heldBy(3), 3);
        QCOMPARE(w.heldBy(4), 3);
        QCOMPARE(w.namesOrder(true).mid(0, 5), (QList<int>{1, 2, 4, 3, 5}));
    }

    // The rename back fails too: the user is told the files could not be
    // restored, and the shown category is still saved under its own name only.
    void unrepairedExchangeSaysSo()
    {
        Window w;
        w.start(1, 3);
        const QString scratch = w.f.path(w.f.form->context().scratch().GetRenameFileName());
        w.fs.fail(FaultyFileSystem::RenameNoReplace, QString(), 2, 1);
        QVERIFY(!w.moves().moveActualCategory(1));
        const QStringList texts = w.f.reporter.texts();
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(0), CategoryMoves::couldNotMoveText(2));
        QVERIFY(texts.at(1).startsWith(u"FATAL ERROR: While moving the categories a checksum error"_s));
        QVERIFY(texts.at(2).startsWith(u"Please report this bug and all the circumstances"_s));
        QCOMPARE(w.pages().actualCategoryIndex(), 3);
        QCOMPARE(w.heldBy(3), 3);
        QVERIFY(!QFileInfo::exists(w.path(4)));
        QVERIFY(w.f.read(w.f.form->context().scratch().GetRenameFileName()).contains("Text 4 end"));
        QCOMPARE(w.namesOrder(true), movedOrder(1, 1));
        // Regression: the exit deleted the scratch files, and with them the
        // only copy of category 4.
        w.f.form->exits().ExitQuirewell(false);
        QVERIFY(w.f.read(w.f.form->context().scratch().GetRenameFileName()).contains("Text 4 end"));
        QCOMPARE(w.heldBy(3), 3);
        QFile::remove(scratch);
    }

    void menuItemsFollowTheEnds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("first of all") << 1 << 1 << false << true;
        QTest::newRow("last of column 1") << 1 << 20 << true << true;
        QTest::newRow("last of all") << 3 << 20 << true << false;
    }
    void menuItemsFollowTheEnds()
    {
        QFETCH(int, column);
        QFETCH(int, number);
        QFETCH(bool, up);
        QFETCH(bool, down);
        Window w;
        w.start(column, 1);
        w.moves().prepareMenuItems(number);
        QCOMPARE(w.moves().moveUpAction()->text(), u"Move &Up"_s);
        QCOMPARE(w.moves().moveDownAction()->text(), u"Move Do&wn"_s);
        QCOMPARE(w.moves().moveUpAction()->isVisible(), up);
        QCOMPARE(w.moves().moveDownAction()->isVisible(), down);
    }
};

QTEST_MAIN(TestCategoryMoves)
#include "tst_categorymoves.moc"
