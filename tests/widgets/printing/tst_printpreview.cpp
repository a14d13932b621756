// The companion library's print preview, printed offscreen into PDF files:
// a category from its saved file (its name, the pages' names and titles,
// the descriptions and the fields' text, in that order) and a single field
// from its scratch file; the text stays text in the PDF.
#include "companion/Companion.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/richtext/rtf/Rtf.h"
#include "widgets/printing/PdfTools.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
QByteArray rtfOf(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return Rtf::write(doc);
}

// A field holding a picture between two words.
QByteArray rtfWithPicture()
{
    QTextDocument doc;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    doc.addResource(QTextDocument::ImageResource, QUrl(u"picture"_s), picture);
    QTextCursor cursor(&doc);
    cursor.insertText(u"before "_s);
    QTextImageFormat image;
    image.setName(u"picture"_s);
    image.setWidth(40);
    image.setHeight(30);
    cursor.insertImage(image);
    cursor.insertText(u" after"_s);
    return Rtf::write(doc);
}

CategoryFieldRecord field(const QString &description, const QString &text)
{
    CategoryFieldRecord f;
    f.descriptionText = description;
    f.descriptionVisible = !description.isEmpty();
    f.isEmpty = text.isEmpty();
    if (!text.isEmpty())
        f.rtf = rtfOf(text);
    return f;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Answers the preview dialog once it is open: prints it into `pdf` and closes it.
struct PreviewAnswer
{
    QString pdf;
    QString windowTitle;
    bool onTop = false;
    bool seen = false;

    void arm()
    {
        QTimer::singleShot(50, qApp, [this] { answer(); });
    }
    void answer()
    {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            arm();
            return;
        }
        seen = true;
        windowTitle = dialog->windowTitle();
        onTop = dialog->windowFlags() & Qt::WindowStaysOnTopHint;
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->findChild<QPrintPreviewWidget *>()->print();
        dialog->reject();
    }
};
} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categoryFromItsFile();
    void oneField();
};

void TestPrintPreview::categoryFromItsFile()
{
    QTemporaryDir dir;
    CategoryRecord category;
    category.name = u"Recipes"_s;
    CategoryPageRecord soups;
    soups.name = u"Soups"_s;
    soups.titleText = u"Warming winter soups"_s;
    soups.fields = {field(u"Ingredients"_s, u"leek potato butter"_s), field(u"Method"_s, u"simmer gently"_s)};
    CategoryPageRecord cakes;
    cakes.name = u"Cakes"_s;
    cakes.fields = {field(QString(), u"flour sugar eggs"_s), field(u"Unused"_s, QString())};
    CategoryFieldRecord pictured = field(u"Picture"_s, u"x"_s);
    pictured.rtf = rtfWithPicture();
    cakes.fields.append(pictured);
    category.pages = {soups, cakes};
    // Category 23 is the third of column two.
    writeFile(dir.filePath(u"02-03-Category.qww"_s), categoryfile::write(category));

    PreviewAnswer answer;
    answer.pdf = dir.filePath(u"category.pdf"_s);
    answer.arm();
    companion::PrintIt(900, 600, dir.path() + u"/"_s, QString(), 23, u"Recipes"_s, u"All"_s, u"Arial"_s, true,
                       QString(), nullptr);
    QVERIFY(answer.seen);
    QVERIFY(answer.onTop);
    QVERIFY(answer.windowTitle.contains(u"Recipes"_s));
    const QString text = pdf::text(answer.pdf);
    QVERIFY2(pdf::inOrder(text, {u"Recipes"_s, u"Soups"_s, u"Warming winter soups"_s, u"Ingredients"_s,
                                 u"leek potato butter"_s, u"Method"_s, u"simmer gently"_s, u"Cakes"_s,
                                 u"flour sugar eggs"_s, u"Unused"_s, u"Picture"_s, u"before"_s, u"after"_s}),
             qPrintable(text));
    // The field's picture is printed with it.
    QCOMPARE(pdf::imageList(answer.pdf).size(), 1);
}

void TestPrintPreview::oneField()
{
    QTemporaryDir dir;
    // Another category's file is there too; only the field is printed.
    CategoryRecord category;
    category.name = u"Recipes"_s;
    CategoryPageRecord page;
    page.name = u"Soups"_s;
    page.fields = {field(u"Ingredients"_s, u"leek potato butter"_s)};
    category.pages = {page};
    writeFile(dir.filePath(u"01-01-Category.qww"_s), categoryfile::write(category));
    writeFile(dir.filePath(u"OutText_{1}.tmp"_s), rtfOf(u"first line\nsecond line of the field"_s));

    PreviewAnswer answer;
    answer.pdf = dir.filePath(u"field.pdf"_s);
    answer.arm();
    companion::PrintIt(900, 600, dir.path() + u"/"_s, u"OutText_{1}.tmp"_s, 1, u"Recipes"_s, u"RichEdit"_s,
                       u"Arial"_s, false, u"Shopping"_s, nullptr);
    QVERIFY(answer.seen);
    QVERIFY(!answer.onTop);
    const QString text = pdf::text(answer.pdf);
    QVERIFY2(pdf::inOrder(text, {u"Shopping"_s, u"first line"_s, u"second line of the field"_s}),
             qPrintable(text));
    QVERIFY(!text.contains(u"leek"_s));
    QVERIFY(!text.contains(u"Soups"_s));
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
