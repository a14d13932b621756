// The page and category operations in the main window with its real locks,
// on a program folder another instance shares: whatever the other holds
// (the category file or the column file) the operation changes nothing;
// with nothing held it goes through, by key or by menu.
#include "organizer/pages/CategoryOperations.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/RenameBox.h"
#include "organizer/storage/CategoryClipboard.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"
#include "widgets/startup/ExpectedFiles.h"
#include "widgets/startup/StartupFixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Window
{
    StartupFixture f;
    QStringList questions;

    Window()
    {
        expected::writeStartedFolder(f);
    }
    ~Window()
    {
        for (const QString &name : QDir(f.folder).entryList(QDir::Files))
            files::setReadOnly(f.path(name), false);
    }

    TForm1 &start()
    {
        StartOptions options = f.startOptions();
        options.askWriteProtection = [this](const QString &text) {
            questions.append(text);
            return false;
        };
        f.form = std::make_unique<TForm1>(options);
        TForm1 &form = *f.form;
        form.start();
        form.startup().tmrAnwendungsStartOnTimer();
        form.startup().tmrAnwendungStartOneSecondTimer();
        return form;
    }
    NotebookPages &pages() { return *f.form->notebookPages(); }
    QWidget *field() { return pages().pages().textField(pages().tabMap().tabToPage(0) + 1, 1); }
};

} // namespace

class TestWindowOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heldFilesStopEveryOperation_data();
    void heldFilesStopEveryOperation();
};

void TestWindowOperations::heldFilesStopEveryOperation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("held"); // "", "category" or "column"
    QTest::addColumn<int>("pages");    // after the operation when nothing is held

    const QStringList operations{u"ctrl+e"_s, u"ctrl+w"_s,         u"ctrl+alt+right"_s, u"rename"_s,
                                 u"colour"_s, u"paste category"_s, u"paste page"_s};
    const QList<int> pages{3, 1, 2, 2, 2, 4, 3};
    for (qsizetype i = 0; i < operations.size(); ++i) {
        QTest::addRow("%s", qPrintable(operations.at(i))) << operations.at(i) << QString() << pages.at(i);
        QTest::addRow("%s, category held", qPrintable(operations.at(i)))
            << operations.at(i) << u"category"_s << 2;
        if (operations.at(i) == u"rename" || operations.at(i) == u"colour" ||
            operations.at(i) == u"paste category" || operations.at(i) == u"paste page")
            QTest::addRow("%s, column held", qPrintable(operations.at(i)))
                << operations.at(i) << u"column"_s << (operations.at(i) == u"paste page" ? 3 : 2);
    }
}

void TestWindowOperations::heldFilesStopEveryOperation()
{
    QFETCH(QString, operation);
    QFETCH(QString, held);
    Window w;
    w.start();
    NotebookPages &pages = w.pages();
    // Category 4 is unnamed: a pasted page names it (a change of the column).
    const int number = operation == u"paste page" ? 4 : 1;
    pages.CategorySelected(number);
    QCOMPARE(pages.actualCategory(), number);
    QCOMPARE(pages.numberOfPages(), 2);
    const QString category = expected::categoryFileName(number);
    const TCategory entryBefore = pages.columns().column(1).category(number);
    if (operation == u"paste category") {
        CategoryRecord record;
        record.name = u"Pasted"_s;
        for (int p = 1; p <= 4; ++p) {
            CategoryPageRecord page;
            page.name = u"P%1"_s.arg(p);
            page.design = 2;
            page.fields.append(CategoryFieldRecord{});
            record.pages.append(page);
        }
        QGuiApplication::clipboard()->setText(
            categoryclipboard::categoryToClipboardText(record, u"Pasted"_s, CATEGORYBLUE));
    } else if (operation == u"paste page") {
        CategoryPageRecord page;
        page.name = u"Copied"_s;
        page.design = 2;
        page.fields.append(CategoryFieldRecord{});
        QGuiApplication::clipboard()->setText(categoryclipboard::pageToClipboardText(page, u"Copied"_s, 1));
    } else {
        QGuiApplication::clipboard()->clear();
    }
    const QByteArray categoryBefore = w.f.read(category);
    const QByteArray columnBefore = w.f.read(u"Column1.xml"_s);
    if (held == u"category")
        QVERIFY(files::setReadOnly(w.f.path(category), true));
    else if (held == u"column")
        QVERIFY(files::setReadOnly(w.f.path(u"Column1.xml"_s), true));
    w.f.reporter.answers = {Reporter::Yes};

    QWidget *field = w.field();
    if (operation == u"ctrl+e")
        QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    else if (operation == u"ctrl+w")
        QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
    else if (operation == u"ctrl+alt+right")
        QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    else if (operation == u"rename")
        pages.categoryOperations().renameCategory(number);
    else if (operation == u"colour")
        pages.categoryOperations().mnuCategoryColorClick(3);
    else
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);

    if (operation == u"rename" && pages.renameBox().isOpen()) {
        pages.renameBox().edit()->setText(u"Named"_s);
        QTest::keyClick(pages.renameBox().edit(), Qt::Key_Return);
    }
    QVERIFY(!pages.renameBox().isOpen());
    if (!held.isEmpty()) {
        QCOMPARE(w.questions.size(), 1);
        QCOMPARE(w.f.read(u"Column1.xml"_s), columnBefore);
        QCOMPARE(pages.columns().column(1).category(number), entryBefore);
        if (held == u"column" && operation == u"paste page") {
            // The page comes without the name the column refused.
            QCOMPARE(pages.numberOfPages(), 3);
            return;
        }
        QCOMPARE(pages.numberOfPages(), 2);
        QCOMPARE(pages.tabSet()->tabCaption(0), u"-"_s);
        QCOMPARE(w.f.read(category), categoryBefore);
        return;
    }
    QVERIFY(w.questions.isEmpty());
    QTEST(pages.numberOfPages(), "pages");
    // Saved and read again: the change survives.
    QVERIFY(pages.SaveCategory());
    pages.LoadCategory();
    QTEST(pages.numberOfPages(), "pages");
    if (operation == u"rename" || operation == u"colour" || operation.startsWith(u"paste"))
        QVERIFY(w.f.read(u"Column1.xml"_s) != columnBefore);
    QVERIFY(!files::isReadOnly(w.f.path(u"Column1.xml"_s)));
}

QTEST_MAIN(TestWindowOperations)
#include "tst_windowoperations.moc"
