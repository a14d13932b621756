// The built-in page background is painted straight onto the page, only where
// it is exposed: every pixel must be the one the whole picture has there,
// whether the page is painted whole or in part, into the window's own
// backing store or into an image of either pixel format, and on a page made
// after the picture was chosen.

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/artwork/SkinPictures.h"
#include "organizer/pages/PageControls.h"

#include <QBackingStore>
#include <QPainter>
#include <QTest>

namespace {

// The picture the page shows, converted to the format it is compared in.
QImage expected(QSize size, QImage::Format format)
{
    return BuiltInPictures().render(SkinPicture::Background, size).convertToFormat(format);
}

// Where `got` differs from `want` inside `rect` (both in the same format).
QString firstDifference(const QImage &got, QPoint gotOrigin, const QImage &want, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb g = got.pixel(gotOrigin + QPoint(x, y));
            const QRgb w = want.pixel(x, y);
            if (g != w)
                return QStringLiteral("at %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(g, 8, 16, QLatin1Char('0'))
                    .arg(w, 8, 16, QLatin1Char('0'));
        }
    return {};
}

// Parts of the page that a partial repaint exposes: corners, where the
// rounded paper and its edge are, a band across the top shade, and a rect
// that starts in the middle of a grid cell.
QList<QRect> partsOf(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    return {QRect(0, 0, std::min(w, 23), std::min(h, 17)),
            QRect(w - std::min(w, 31), h - std::min(h, 29), std::min(w, 31), std::min(h, 29)),
            QRect(0, 0, w, std::min(h, 12)),
            QRect(w / 3 + 7, h / 3 + 5, std::max(1, w / 4), std::max(1, h / 5))};
}

} // namespace

class TestPageBackground : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsThePicturesPixels_data();
    void paintsThePicturesPixels();
    void stretchedLikeASkinsPictureWhenTheSizeDiffers_data();
    void stretchedLikeASkinsPictureWhenTheSizeDiffers();
    void pagesMadeLaterShowTheSamePicture();
};

void TestPageBackground::paintsThePicturesPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offset");
    // The notebook's place in the window moves with the scale and the tool bars.
    QTest::newRow("window size") << QSize(1230, 788) << QPoint(13, 27);
    QTest::newRow("small window") << QSize(640, 452) << QPoint(187, 61);
    QTest::newRow("odd, wide and flat") << QSize(301, 30) << QPoint(0, 0);
    QTest::newRow("tall and narrow") << QSize(97, 1003) << QPoint(1, 1);
    QTest::newRow("large screen") << QSize(2411, 1517) << QPoint(301, 117);
}

void TestPageBackground::paintsThePicturesPixels()
{
    QFETCH(QSize, size);
    // The page lies inside the window at an offset, as the notebook does.
    QFETCH(QPoint, offset);
    QWidget window;
    window.resize(size + QSize(offset.x() + 5, offset.y() + 9));
    QWidget page(&window);
    page.setGeometry(QRect(offset, size));
    PageBackground background(&page);
    background.setGeometry(QRect(QPoint(0, 0), size));
    background.setBuiltInPicture(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window's own backing store, painted whole and then in parts over
    // a colour the picture never has.
    auto *store = static_cast<QImage *>(window.backingStore()->paintDevice());
    QVERIFY(store && window.backingStore()->paintDevice()->devType() == QInternal::Image);
    background.repaint();
    const QImage inStore = expected(size, store->format());
    QCOMPARE(firstDifference(*store, offset, inStore, QRect(QPoint(0, 0), size)), QString());
    for (const QRect &part : partsOf(size)) {
        {
            QPainter marker(store);
            marker.fillRect(QRect(QPoint(0, 0), size).translated(offset), Qt::magenta);
        }
        background.repaint(part);
        QCOMPARE(firstDifference(*store, offset, inStore, part), QString());
    }

    // A grab, and a render of each part into an image of either format the
    // window's backing store can have (opaque, or with alpha).
    QCOMPARE(firstDifference(background.grab().toImage().convertToFormat(QImage::Format_RGB32), {},
                             expected(size, QImage::Format_RGB32), QRect(QPoint(0, 0), size)),
             QString());
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage want = expected(size, format);
        for (const QRect &part : partsOf(size)) {
            QImage image(size, format);
            image.fill(Qt::magenta);
            background.render(&image, part.topLeft(), QRegion(part));
            QCOMPARE(firstDifference(image, {}, want, part), QString());
        }
    }
}

void TestPageBackground::stretchedLikeASkinsPictureWhenTheSizeDiffers_data()
{
    QTest::addColumn<QSize>("drawnFor");
    QTest::addColumn<QSize>("shown");
    // The notebook made lower for the big tool bar keeps the picture drawn
    // for its full height; a screen with more device pixels stretches too.
    QTest::newRow("lower for the tool bar") << QSize(1230, 788) << QSize(1230, 716);
    QTest::newRow("wider and lower") << QSize(400, 300) << QSize(430, 290);
    QTest::newRow("smaller") << QSize(640, 452) << QSize(611, 401);
    QTest::newRow("larger") << QSize(301, 200) << QSize(377, 263);
}

void TestPageBackground::stretchedLikeASkinsPictureWhenTheSizeDiffers()
{
    // Drawn for one size and shown at another, the built-in picture is
    // stretched just as a skin's picture of that size is, whole or in part.
    QFETCH(QSize, drawnFor);
    QFETCH(QSize, shown);
    PageBackground builtIn(nullptr);
    builtIn.resize(shown);
    builtIn.setBuiltInPicture(drawnFor);
    PageBackground skin(nullptr);
    skin.resize(shown);
    skin.setPicture(BuiltInPictures().render(SkinPicture::Background, drawnFor));
    QCOMPARE(builtIn.grab().toImage(), skin.grab().toImage());
    for (const QRect &part : partsOf(shown)) {
        QImage got(shown, QImage::Format_RGB32);
        got.fill(Qt::magenta);
        QImage want = got;
        builtIn.render(&got, part.topLeft(), QRegion(part));
        skin.render(&want, part.topLeft(), QRegion(part));
        QCOMPARE(firstDifference(got, {}, want, part), QString());
    }
}

void TestPageBackground::pagesMadeLaterShowTheSamePicture()
{
    PageControls pages;
    pages.resize(700, 500);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    pages.setBuiltInPageBackground(pages.size());
    pages.createPage(3);
    const QImage want = expected(pages.size(), QImage::Format_RGB32);
    for (int p = 1; p <= 3; ++p) {
        PageBackground *background = pages.backgroundImage(p);
        QVERIFY(background);
        QCOMPARE(background->size(), pages.size());
        QCOMPARE(background->grab().toImage().convertToFormat(QImage::Format_RGB32), want);
    }

    // A skin's picture replaces it on every page, and the built-in one comes back.
    QImage blue(pages.size(), QImage::Format_RGB32);
    blue.fill(Qt::blue);
    pages.setPageBackground(blue);
    pages.createPage(4);
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(pages.backgroundImage(p)->grab().toImage().convertToFormat(QImage::Format_RGB32), blue);
    pages.setBuiltInPageBackground(pages.size());
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(pages.backgroundImage(p)->grab().toImage().convertToFormat(QImage::Format_RGB32), want);
}

QTEST_MAIN(TestPageBackground)
#include "tst_pagebackground.moc"
