// The welcome screen's picture of the organizer window puts each part where
// the window has it, and draws without leaving its widget blank.

#include "companion/Artwork.h"

#include <QImage>
#include <QTest>

class TestWelcomePicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void partsSitWhereTheWindowHasThem();
    void drawsTheWindow();
};

void TestWelcomePicture::partsSitWhereTheWindowHasThem()
{
    const companion::NotebookPicture::Layout l = companion::NotebookPicture::layout();
    QVERIFY(!l.tabs.isEmpty());
    QVERIFY(!l.buttons.isEmpty());
    for (const QRectF &tab : l.tabs) {
        QVERIFY2(tab.top() >= l.page.bottom(), "page tabs below the page");
        QVERIFY(l.window.contains(tab));
    }
    QVERIFY2(l.logo.bottom() <= l.arrowUp.top(), "the logo above the previous-column arrow");
    QVERIFY2(l.arrowUp.bottom() <= l.buttons.first().top(), "previous-column arrow above the buttons");
    QVERIFY2(l.arrowDown.top() >= l.buttons.last().bottom(), "next-column arrow below the buttons");
    for (const QRectF &button : l.buttons)
        QVERIFY2(button.left() >= l.page.right(), "category buttons right of the page");
    QVERIFY(l.window.contains(l.arrowDown));
    QVERIFY(l.window.contains(l.page));
}

void TestWelcomePicture::drawsTheWindow()
{
    companion::NotebookPicture picture;
    picture.resize(picture.sizeHint());
    const QImage image = picture.grab().toImage();
    // The page is light paper in the middle of the dark frame.
    const QColor middle = image.pixelColor(image.width() / 2 - 20, image.height() / 2);
    QVERIFY2(middle.lightness() > 200, qPrintable(middle.name()));
}

QTEST_MAIN(TestWelcomePicture)
#include "tst_welcomepicture.moc"
