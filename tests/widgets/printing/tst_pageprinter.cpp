// Printing a page as a picture, offscreen into PDF files: the question comes
// first and No prints nothing; the picture is the notebook itself in colour
// or in sixteen greys, landscape, also on the clipboard; whatever fails, the
// panels that lay over the notebook are back afterwards and the printer
// message is shown.
#include "organizer/printing/PagePicture.h"
#include "organizer/printing/PagePrinter.h"
#include "support/ScriptedReporter.h"
#include "widgets/printing/PdfTools.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QList<QColor> stripes{QColor(255, 0, 0),     QColor(0, 160, 0), QColor(0, 0, 255),
                            QColor(255, 255, 255), QColor(0, 0, 0),   QColor(200, 100, 50)};

// A notebook of upright colour stripes.
class StripedNotebook : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int w = width() / int(stripes.size());
        for (int i = 0; i < stripes.size(); ++i)
            p.fillRect(QRect(i * w, 0, i + 1 == stripes.size() ? width() - i * w : w, height()),
                       stripes.at(i));
    }
};

struct Desk
{
    QWidget window;
    StripedNotebook *notebook = new StripedNotebook(&window);
    QFrame *reminder = new QFrame(&window);
    QFrame *calendar = new QFrame(&window);
    QFrame *preview = new QFrame(&window);
    QScrollBar *scrollBar = new QScrollBar(Qt::Horizontal, &window);
    QWidget *tabs = new QWidget(&window);
    ScriptedReporter reporter;
    PagePrinter printer{reporter};
    QTemporaryDir dir;
    QString output = dir.filePath(u"page.pdf"_s);
    int choices = 0;

    Desk()
    {
        window.resize(640, 420);
        notebook->setGeometry(10, 10, 600, 350);
        // The panels lie over the notebook as in the main window.
        reminder->setGeometry(300, 20, 200, 150);
        calendar->setGeometry(40, 200, 150, 120);
        preview->setGeometry(20, 20, 250, 24);
        for (QFrame *panel : {reminder, calendar, preview}) {
            panel->setAutoFillBackground(true);
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, Qt::yellow);
            panel->setPalette(palette);
        }
        scrollBar->setGeometry(10, 362, 600, 16);
        tabs->setGeometry(10, 380, 600, 30);
        tabs->setFocusPolicy(Qt::StrongFocus);
        calendar->hide();
        printer.setNotebook(notebook);
        printer.setPanels({reminder, calendar, preview});
        printer.setScrollBar(scrollBar);
        printer.setTabStrip(tabs);
        printer.setDocumentName(u"Quirewell"_s);
        printTo(output);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void printTo(const QString &file)
    {
        printer.setPrinterChoice([this, file](QPrinter &p) {
            ++choices;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
            return true;
        });
    }

    // The panels shown and hidden as before the print.
    bool panelsAsBefore() const
    {
        return !reminder->isHidden() && calendar->isHidden() && !preview->isHidden() &&
               !scrollBar->isHidden();
    }
};

QSet<QRgb> colours(const QImage &image)
{
    QSet<QRgb> out;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            out.insert(rgb.pixel(x, y) | 0xff000000u);
    return out;
}
} // namespace

class TestPagePrinter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void greyPicture_data();
    void greyPicture();
    void printsThePicture_data();
    void printsThePicture();
    void answeringNoPrintsNothing();
    void aCancelledPrintDialogIsNoError();
    void failuresShowTheMessageAndBringThePanelsBack_data();
    void failuresShowTheMessageAndBringThePanelsBack();
};

void TestPagePrinter::greyPicture_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("grey");
    QTest::newRow("white") << QColor(255, 255, 255) << 255;
    QTest::newRow("black") << QColor(0, 0, 0) << 0;
    QTest::newRow("red is a third of white") << QColor(255, 0, 0) << 85;
    QTest::newRow("middle grey") << QColor(128, 128, 128) << 136;
    QTest::newRow("8 is nearer 0") << QColor(8, 8, 8) << 0;
    QTest::newRow("9 is nearer 17") << QColor(9, 9, 9) << 17;
    QTest::newRow("a colour takes its mean") << QColor(200, 100, 50) << 119;
}

void TestPagePrinter::greyPicture()
{
    QFETCH(QColor, colour);
    QFETCH(int, grey);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    const QImage out = printing::greyPicture(image);
    QCOMPARE(out.format(), QImage::Format_Indexed8);
    QCOMPARE(out.colorCount(), 16);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(out.color(i), qRgb(17 * i, 17 * i, 17 * i));
    QCOMPARE(out.size(), image.size());
    QCOMPARE(out.pixel(2, 1), qRgb(grey, grey, grey));
}

void TestPagePrinter::printsThePicture_data()
{
    QTest::addColumn<bool>("grey");
    QTest::newRow("colour") << false;
    QTest::newRow("grey") << true;
}

void TestPagePrinter::printsThePicture()
{
    QFETCH(bool, grey);
    Desk desk;
    desk.reporter.answers = {Reporter::Yes};
    const PagePrinter::Outcome outcome =
        grey ? desk.printer.mnuPrintPageGreyscaleClick() : desk.printer.mnuPrintPageColorClick();
    QCOMPARE(outcome, PagePrinter::Outcome::Printed);
    QCOMPARE(desk.reporter.textsOf(u"question"_s), QStringList{PagePrinter::question()});
    QVERIFY(desk.reporter.textsOf(u"error"_s).isEmpty());
    QCOMPARE(desk.choices, 1);
    QVERIFY(desk.panelsAsBefore());

    // One landscape page holding one picture of the notebook's size, titled
    // with the application's title.
    QCOMPARE(pdf::pageCount(desk.output), 1);
    const QSizeF page = pdf::pageSize(desk.output);
    QVERIFY2(page.width() > page.height(), qPrintable(u"%1 x %2"_s.arg(page.width()).arg(page.height())));
    QVERIFY(pdf::run(u"pdfinfo"_s, {desk.output}).contains(u"Quirewell"_s));
    // A grey page goes to the printer as a grey image, a colour page in colour.
    const QStringList list = pdf::imageList(desk.output);
    QCOMPARE(list.size(), 1);
    const QStringList columns = list.constFirst().split(u' ', Qt::SkipEmptyParts);
    QVERIFY2(columns.size() > 5, qPrintable(list.constFirst()));
    QCOMPARE(columns.at(5), grey ? u"gray"_s : u"rgb"_s);
    const QList<QImage> images = pdf::images(desk.output, desk.dir.path());
    QCOMPARE(images.size(), 1);
    const QImage printed = images.constFirst();
    QCOMPARE(printed.size(), desk.notebook->size());

    // The picture is the notebook's own: the panels over it are not in it.
    const QSet<QRgb> printedColours = colours(printed);
    QVERIFY(!printedColours.contains(QColor(Qt::yellow).rgb()));
    if (grey) {
        QVERIFY(printedColours.size() <= 16);
        for (QRgb c : printedColours)
            QVERIFY2(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) % 17 == 0,
                     qPrintable(QColor(c).name()));
        // Red comes out as the grey of its mean.
        QCOMPARE(printed.pixel(10, 10) | 0xff000000u, qRgb(85, 85, 85));
    } else {
        const int w = printed.width() / int(stripes.size());
        for (int i = 0; i < stripes.size(); ++i)
            QCOMPARE(QColor(printed.pixel(i * w + w / 2, printed.height() / 2)), stripes.at(i));
    }

    // The picture printed is also on the clipboard.
    const QImage clipboard = QApplication::clipboard()->image();
    QCOMPARE(clipboard.size(), printed.size());
    QCOMPARE(colours(clipboard), printedColours);
}

void TestPagePrinter::answeringNoPrintsNothing()
{
    Desk desk;
    QApplication::clipboard()->setText(u"before"_s);
    desk.reporter.answers = {Reporter::No};
    QCOMPARE(desk.printer.mnuPrintPageColorClick(), PagePrinter::Outcome::Cancelled);
    QCOMPARE(desk.reporter.textsOf(u"question"_s), QStringList{PagePrinter::question()});
    QCOMPARE(desk.reporter.messages.size(), 1);
    QCOMPARE(desk.choices, 0);
    QVERIFY(!QFileInfo::exists(desk.output));
    QCOMPARE(QApplication::clipboard()->text(), u"before"_s);
    QVERIFY(desk.panelsAsBefore());
}

void TestPagePrinter::aCancelledPrintDialogIsNoError()
{
    Desk desk;
    desk.printer.setPrinterChoice([](QPrinter &) { return false; });
    desk.reporter.answers = {Reporter::Yes};
    QCOMPARE(desk.printer.mnuPrintPageGreyscaleClick(), PagePrinter::Outcome::Cancelled);
    QVERIFY(desk.reporter.textsOf(u"error"_s).isEmpty());
    QVERIFY(!QFileInfo::exists(desk.output));
    QVERIFY(desk.panelsAsBefore());
}

void TestPagePrinter::failuresShowTheMessageAndBringThePanelsBack_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("the printer cannot start") << u"printer"_s;
    QTest::newRow("no picture of the notebook") << u"picture"_s;
}

void TestPagePrinter::failuresShowTheMessageAndBringThePanelsBack()
{
    QFETCH(QString, failure);
    Desk desk;
    if (failure == u"printer")
        desk.printTo(desk.dir.filePath(u"no such folder/page.pdf"_s));
    else
        desk.notebook->resize(0, 0);
    desk.reporter.answers = {Reporter::Yes};
    QCOMPARE(desk.printer.mnuPrintPageColorClick(), PagePrinter::Outcome::Failed);
    QCOMPARE(desk.reporter.textsOf(u"error"_s), QStringList{PagePrinter::failureText()});
    QCOMPARE(desk.choices, failure == u"printer" ? 1 : 0);
    QVERIFY(desk.panelsAsBefore());
}

QTEST_MAIN(TestPagePrinter)
#include "tst_pageprinter.moc"
