// The print commands in the main window with its real notebook: the
// category's preview saves the category first, so the library reads every
// edit from the file; a field's preview hands over only that field through
// the scratch file and saves nothing; the page print brings the panels back
// whatever happens.
#include "organizer/pages/CategoryOperations.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/PageOperations.h"
#include "organizer/printing/PagePrinter.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/window/PrintCommands.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"
#include "support/FaultyFileSystem.h"
#include "widgets/printing/PdfTools.h"
#include "widgets/startup/ExpectedFiles.h"
#include "widgets/startup/StartupFixture.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

class PrintCompanion : public RecordingCompanion
{
public:
    void printIt(const PrintRequest &request, QWidget *owner) override
    {
        requests.append(request);
        owners.append(owner);
        // What the library would read at this moment.
        QFile category(request.programFolder + u"01-01-Category.qww"_s);
        categoryAtCall = category.open(QIODevice::ReadOnly) ? category.readAll() : QByteArray();
        QFile field(request.programFolder + request.fieldFile);
        fieldAtCall =
            !request.fieldFile.isEmpty() && field.open(QIODevice::ReadOnly) ? field.readAll() : QByteArray();
    }
    QList<PrintRequest> requests;
    QList<QWidget *> owners;
    QByteArray categoryAtCall;
    QByteArray fieldAtCall;
};

// Every field's text in a category file, joined.
QString textOf(const QByteArray &categoryFile)
{
    QStringList texts;
    for (const CategoryPageRecord &page : categoryfile::read(categoryFile).record.pages)
        for (const CategoryFieldRecord &field : page.fields)
            texts.append(Rtf::plainText(field.rtf));
    return texts.join(u'\n');
}

struct Window
{
    StartupFixture f;
    PrintCompanion companion;
    FaultyFileSystem files;

    Window()
    {
        expected::writeStartedFolder(f);
    }
    ~Window()
    {
        f.form.reset();
        for (const QString &name : QDir(f.folder).entryList(QDir::Files))
            files::setReadOnly(f.path(name), false);
    }

    TForm1 &start()
    {
        StartOptions options;
        options.programFolder = f.folder;
        options.reporter = &f.reporter;
        options.app = &f.control;
        options.companion = &companion;
        options.files = &files;
        options.secondStageDelayMs = 0;
        options.askWriteProtection = [](const QString &) { return false; };
        f.form = std::make_unique<TForm1>(options);
        TForm1 &form = *f.form;
        form.start();
        form.startup().tmrAnwendungsStartOnTimer();
        form.startup().tmrAnwendungStartOneSecondTimer();
        QCoreApplication::processEvents();
        return form;
    }
    NotebookPages &pages() { return *f.form->notebookPages(); }
    RichTextField *field() { return pages().pages().textField(pages().tabMap().tabToPage(0) + 1, 1); }
    void type(const QString &text)
    {
        RichTextField *target = field();
        target->setFocus();
        QTest::keyClicks(target, text);
    }
};

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categoryPreviewHoldsUnsavedEdits_data();
    void categoryPreviewHoldsUnsavedEdits();
    void aFailedSaveShowsNoPreview();
    void fieldPreviewSavesNothing();
    void pagePrintBringsThePanelsBack();
};

void TestPrintCommands::categoryPreviewHoldsUnsavedEdits_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("F6") << u"F6"_s;
    QTest::newRow("Ctrl+P") << u"Ctrl+P"_s;
    QTest::newRow("the category menu") << u"menu"_s;
    QTest::newRow("the window's entry point") << u"call"_s;
}

void TestPrintCommands::categoryPreviewHoldsUnsavedEdits()
{
    QFETCH(QString, how);
    Window w;
    TForm1 &form = w.start();
    w.type(u"typed but not saved"_s);
    QVERIFY(w.pages().categoryChanged());
    QVERIFY(!textOf(w.f.read(u"01-01-Category.qww"_s)).contains(u"typed but not saved"_s));
    if (how == u"F6")
        QTest::keyClick(w.field(), Qt::Key_F6);
    else if (how == u"Ctrl+P")
        QTest::keyClick(w.field(), Qt::Key_P, Qt::ControlModifier);
    else if (how == u"menu")
        w.pages().categoryOperations().menu()->findChild<QAction *>(u"mnuPrintpreview"_s)->trigger();
    else
        form.printPreviewCategory();

    QCOMPARE(w.companion.requests.size(), 1);
    const CompanionCalls::PrintRequest &r = w.companion.requests.constFirst();
    QCOMPARE(r.scope, u"All"_s);
    QCOMPARE(r.categoryIndex, 1);
    QCOMPARE(r.categoryName, w.pages().actualCategoryName());
    QCOMPARE(r.programFolder, w.f.folder);
    QVERIFY(r.fieldFile.isEmpty());
    QVERIFY(r.fieldCaption.isEmpty());
    QCOMPARE(r.notebookWidth, w.pages().pages().width());
    QCOMPARE(r.notebookHeight, w.pages().pages().height());
    QCOMPARE(w.companion.owners.constFirst(), &form);
    QVERIFY(textOf(w.companion.categoryAtCall).contains(u"typed but not saved"_s));
    QVERIFY(!w.pages().categoryChanged());
}

void TestPrintCommands::aFailedSaveShowsNoPreview()
{
    // The preview would lack the edits that are only on the screen.
    Window w;
    w.start();
    w.type(u"cannot be saved"_s);
    w.files.fail(FaultyFileSystem::Write);
    QTest::keyClick(w.field(), Qt::Key_F6);
    QVERIFY(w.companion.requests.isEmpty());
    QVERIFY(w.pages().categoryChanged());
    QVERIFY2(w.f.reporter.textsOf(u"question"_s).value(0).startsWith(u"Could not save the file"_s),
             qPrintable(w.f.reporter.texts().join(u'\n')));
}

void TestPrintCommands::fieldPreviewSavesNothing()
{
    Window w;
    TForm1 &form = w.start();
    w.type(u"only this field"_s);
    const QByteArray categoryBefore = w.f.read(u"01-01-Category.qww"_s);
    const int page = w.pages().tabMap().tabToPage(0) + 1;
    LineField *description = w.pages().pages().descriptionLine(page, 1);
    LineField *title = w.pages().pages().titleLine(page);
    description->setText(u"Groceries"_s);
    title->setText(u"Saturday"_s);
    description->show();

    form.printPreviewField(w.field());
    QCOMPARE(w.companion.requests.size(), 1);
    CompanionCalls::PrintRequest r = w.companion.requests.constFirst();
    QCOMPARE(r.scope, u"RichEdit"_s);
    QVERIFY2(r.fieldFile.startsWith(u"OutText_{"_s) && r.fieldFile.endsWith(u"}.tmp"_s),
             qPrintable(r.fieldFile));
    QCOMPARE(r.fieldCaption, u"Groceries"_s);
    QCOMPARE(r.categoryIndex, 1);
    QVERIFY(Rtf::plainText(w.companion.fieldAtCall).contains(u"only this field"_s));
    QCOMPARE(w.f.read(u"01-01-Category.qww"_s), categoryBefore);
    QVERIFY(w.pages().categoryChanged());

    // Without its description line the field goes under its page's title.
    description->hide();
    form.printPreviewField(w.field());
    QCOMPARE(w.companion.requests.size(), 2);
    r = w.companion.requests.at(1);
    QCOMPARE(r.fieldCaption, u"Saturday"_s);
    QCOMPARE(w.f.read(u"01-01-Category.qww"_s), categoryBefore);
}

void TestPrintCommands::pagePrintBringsThePanelsBack()
{
    Window w;
    TForm1 &form = w.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // F8 opens the reminder panel over the notebook.
    QTest::keyClick(w.field(), Qt::Key_F8);
    auto *reminder = form.findChild<QWidget *>(u"pnlReminder"_s);
    QVERIFY(reminder && !reminder->isHidden());
    QScrollBar *scrollBar = w.pages().scrollBar();
    const bool scrollBarShown = !scrollBar->isHidden();

    QTemporaryDir dir;
    PagePrinter &printer = form.printCommands()->pagePrinter();
    QString output = dir.filePath(u"no folder/page.pdf"_s);
    printer.setPrinterChoice([&output](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(output);
        return true;
    });
    w.f.reporter.answers = {Reporter::Yes};
    form.printPage(true);
    QCOMPARE(w.f.reporter.textsOf(u"error"_s), QStringList{PagePrinter::failureText()});
    QVERIFY(!reminder->isHidden());
    QCOMPARE(!scrollBar->isHidden(), scrollBarShown);

    // The tab menu's grey item prints the notebook in sixteen greys.
    output = dir.filePath(u"page.pdf"_s);
    w.f.reporter.answers = {Reporter::Yes};
    w.pages().pageOperations().menu()->findChild<QAction *>(u"mnuPrintPageGreyscale"_s)->trigger();
    QCOMPARE(w.f.reporter.textsOf(u"error"_s).size(), 1);
    const QList<QImage> images = pdf::images(output, dir.path());
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.constFirst().size(), w.pages().pages().size());
    QVERIFY(images.constFirst().allGray());
    QVERIFY(pdf::run(u"pdfinfo"_s, {output}).contains(form.windowTitle()));
    QVERIFY(!reminder->isHidden());
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
