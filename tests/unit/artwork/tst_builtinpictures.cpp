#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/artwork/SkinLoading.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(SkinPicture)

namespace {

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); y += std::max(1, argb.height() / 64))
        for (int x = 0; x < argb.width(); x += std::max(1, argb.width() / 64))
            colours.insert(argb.pixel(x, y));
    return static_cast<int>(colours.size());
}

int opaquePixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

bool near(QRgb a, const QColor &b, int tolerance)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

} // namespace

class TestBuiltInPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void skinTableNamesEveryPictureOnce();
    void rendersEveryPictureAtManySizes_data();
    void rendersEveryPictureAtManySizes();
    void rendersEveryWindowPicture_data();
    void rendersEveryWindowPicture();
    void windowPicturesFitTheWindowColour_data();
    void windowPicturesFitTheWindowColour();
    void buttonStripCarriesTheTransparentColourBottomLeft();
    void buttonsShowTheirColourWithTransparentCorners();
    void logoShowsItsName();
    void framePiecesMeetWithoutSeams();
    void loadedPicturesAreStretchedBuiltInOnesDrawn();
    void remadePicturesFollowTheirSource();
    void writtenSkinLoadsBackComplete_data();
    void writtenSkinLoadsBackComplete();
    void mapsCategoryColoursToButtonPictures_data();
    void mapsCategoryColoursToButtonPictures();
};

void TestBuiltInPictures::skinTableNamesEveryPictureOnce()
{
    const auto files = skinFiles();
    QCOMPARE(static_cast<int>(files.size()), skinPictureCount);
    QSet<QString> names;
    int group = 1;
    for (int i = 0; i < skinPictureCount; ++i) {
        QCOMPARE(static_cast<int>(files[static_cast<std::size_t>(i)].picture), i);
        names.insert(files[static_cast<std::size_t>(i)].fileName.toLower());
        QVERIFY(files[static_cast<std::size_t>(i)].group >= group);
        group = files[static_cast<std::size_t>(i)].group;
    }
    QCOMPARE(names.size(), skinPictureCount);
    QCOMPARE(group, 7);
    QCOMPARE(skinFile(SkinPicture::CategoryButtons).designSize, QSize(100, 250));
}

void TestBuiltInPictures::rendersEveryPictureAtManySizes_data()
{
    QTest::addColumn<SkinPicture>("picture");
    QTest::addColumn<QSize>("size");
    for (const SkinFile &file : skinFiles()) {
        const QSize design = file.designSize;
        const QList<QSize> sizes{design, design * 2, (design / 2).expandedTo({1, 1}), {37, 23}};
        for (const QSize &size : sizes)
            QTest::addRow("%s %dx%d", qPrintable(file.fileName), size.width(), size.height())
                << file.picture << size;
    }
    QTest::newRow("page background at window size") << SkinPicture::Background << QSize(1230, 788);
    QTest::newRow("strip at a zoomed button size") << SkinPicture::CategoryButtons << QSize(140, 270);
}

void TestBuiltInPictures::rendersEveryPictureAtManySizes()
{
    QFETCH(SkinPicture, picture);
    QFETCH(QSize, size);
    for (const ArtworkPalette &palette : {ArtworkPalette::standard(), ArtworkPalette::aqua()}) {
        const BuiltInPictures builtIn(palette);
        const QImage image = builtIn.render(picture, size);
        QCOMPARE(image.size(), size);
        QVERIFY(opaquePixels(image) > 0);
        if (size.width() * size.height() >= 100)
            QVERIFY2(distinctColours(image) >= 2, "a picture of one flat colour");
        const QImage opaque = builtIn.renderOpaque(picture, size);
        QCOMPARE(opaque.size(), size);
        QVERIFY(!opaque.hasAlphaChannel());
    }
    QVERIFY(BuiltInPictures().render(picture, {0, 10}).isNull());
}

void TestBuiltInPictures::rendersEveryWindowPicture_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("size");
    for (int i = 0; i < windowPictureCount; ++i) {
        const QSize design = designSize(static_cast<WindowPicture>(i));
        for (const QSize &size : {design, design * 3, QSize(16, 16)})
            QTest::addRow("picture %d at %dx%d", i, size.width(), size.height()) << i << size;
    }
}

void TestBuiltInPictures::rendersEveryWindowPicture()
{
    QFETCH(int, picture);
    QFETCH(QSize, size);
    const BuiltInPictures builtIn;
    const QImage image = builtIn.render(static_cast<WindowPicture>(picture), size);
    QCOMPARE(image.size(), size);
    QVERIFY(opaquePixels(image) > size.width() * size.height() / 10);
    QVERIFY(distinctColours(image) >= 2);
    // A disabled twin differs from its enabled picture.
    if (picture == static_cast<int>(WindowPicture::NewTab) ||
        picture == static_cast<int>(WindowPicture::DeleteTab))
        QVERIFY(image != builtIn.render(static_cast<WindowPicture>(picture + 1), size));
}

void TestBuiltInPictures::windowPicturesFitTheWindowColour_data()
{
    QTest::addColumn<QColor>("window");
    QTest::newRow("dark frame") << QColor(0x30, 0x20, 0x40);
    QTest::newRow("light frame") << QColor(0xe0, 0xe8, 0xd0);
}

void TestBuiltInPictures::windowPicturesFitTheWindowColour()
{
    QFETCH(QColor, window);
    const ArtworkPalette palette = ArtworkPalette::matching(window);
    QCOMPARE(palette.frame, window);
    // The glyphs stand out from the frame either way.
    QVERIFY(std::abs(palette.glyph.lightness() - window.lightness()) > 100);
    const QImage plus =
        BuiltInPictures(palette).render(WindowPicture::NewTab).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(near(plus.pixel(17, 19), palette.glyph, 40));
}

void TestBuiltInPictures::buttonStripCarriesTheTransparentColourBottomLeft()
{
    const BuiltInPictures builtIn;
    const QImage strip = builtIn.renderOpaque(SkinPicture::CategoryButtons, {100, 250});
    QCOMPARE(strip.pixel(0, 249), builtIn.palette().keyColour.rgb());

    // Cut as a skin's strip, it gives ten buttons of the palette's colours.
    SkinPictures pictures;
    pictures.imgCategoryButtons = strip;
    QVERIFY(ZoomButtonsAndInsertInImageList(pictures, {100, 25}));
    for (int i = 0; i < 10; ++i) {
        const QImage &button = pictures.categoryButtonImages[i];
        QCOMPARE(qAlpha(button.pixel(0, 24)), 0);
        QCOMPARE(qAlpha(button.pixel(99, 0)), 0);
        QVERIFY(near(button.pixel(50, 12), builtIn.palette().buttons[static_cast<std::size_t>(i)], 14));
    }
}

void TestBuiltInPictures::buttonsShowTheirColourWithTransparentCorners()
{
    const BuiltInPictures builtIn;
    for (const QSize &size : {QSize(100, 25), QSize(140, 27), QSize(90, 15), QSize(150, 38)}) {
        const QList<QImage> buttons = builtIn.categoryButtonImages(size);
        QCOMPARE(buttons.size(), 10);
        QSet<QRgb> centres;
        for (int i = 0; i < 10; ++i) {
            const QImage button = buttons[i].convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(button.size(), size);
            QCOMPARE(qAlpha(button.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(button.pixel(size.width() - 1, size.height() - 1)), 0);
            const QRgb centre = button.pixel(size.width() / 2, size.height() / 2);
            QCOMPARE(qAlpha(centre), 255);
            QVERIFY(near(centre, builtIn.palette().buttons[static_cast<std::size_t>(i)], 14));
            centres.insert(centre);
        }
        QCOMPARE(centres.size(), 10);
    }
    QVERIFY(builtIn.categoryButton(10, {100, 25}).isNull());
    QVERIFY(builtIn.categoryButton(-1, {100, 25}).isNull());
}

void TestBuiltInPictures::logoShowsItsName()
{
    const BuiltInPictures builtIn;
    const QImage logo = builtIn.render(SkinPicture::Logo, {100, 78}).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);
    // The name is written in the glyph colour across the lower part.
    int lettering = 0;
    int left = 100;
    int right = 0;
    for (int y = 54; y < 76; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QRgb pixel = logo.pixel(x, y);
            if (qAlpha(pixel) > 200 && near(pixel, builtIn.palette().glyph, 30)) {
                ++lettering;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(lettering > 80);
    QVERIFY(right - left > 50);
    QVERIFY(left >= 2 && right <= 97);
    // The corner where the narrow window puts its icons stays clear.
    for (int y = 2; y < 18; ++y)
        for (int x = 62; x < 98; ++x)
            QCOMPARE(qAlpha(logo.pixel(x, y)), 0);
}

void TestBuiltInPictures::framePiecesMeetWithoutSeams()
{
    // Where a corner lies over a border, both show the same pixels, so the
    // pieces may be placed anywhere along the frame.
    const BuiltInPictures builtIn;
    const QImage left = builtIn.render(SkinPicture::Left, {30, 1000});
    const QImage top = builtIn.render(SkinPicture::Top, {1600, 30});
    const QImage right = builtIn.render(SkinPicture::Right, {180, 1000});
    const QImage down = builtIn.render(SkinPicture::Down, {1600, 30});
    const QImage topLeft = builtIn.render(SkinPicture::TopLeft, {100, 100});
    const QImage topRight = builtIn.render(SkinPicture::TopRight, {250, 100});
    const QImage downLeft = builtIn.render(SkinPicture::DownLeft, {100, 100});
    const QImage downRight = builtIn.render(SkinPicture::DownRight, {250, 100});
    for (int x = 0; x < 30; ++x) {
        QCOMPARE(topLeft.pixel(x, 60), left.pixel(x, 500));
        QCOMPARE(downLeft.pixel(x, 40), left.pixel(x, 500));
    }
    for (int y = 0; y < 30; ++y) {
        QCOMPARE(topLeft.pixel(80, y), top.pixel(800, y));
        QCOMPARE(topRight.pixel(20, y), top.pixel(800, y));
        QCOMPARE(downRight.pixel(20, 70 + y), down.pixel(800, y));
    }
    for (int x = 0; x < 180; ++x) {
        QCOMPARE(topRight.pixel(70 + x, 60), right.pixel(x, 500));
        QCOMPARE(downRight.pixel(70 + x, 40), right.pixel(x, 500));
    }
}

void TestBuiltInPictures::loadedPicturesAreStretchedBuiltInOnesDrawn()
{
    SkinPictures pictures;
    QVERIFY(pictures.isBuiltIn(SkinPicture::Tab));
    QCOMPARE(pictures.picture(SkinPicture::Tab, {77, 31}).size(), QSize(77, 31));
    QCOMPARE(pictures.picture(SkinPicture::Tab).size(), QSize(100, 25));

    QImage loaded(10, 10, QImage::Format_RGB32);
    loaded.fill(Qt::blue);
    pictures[SkinPicture::Tab] = loaded;
    QVERIFY(!pictures.isBuiltIn(SkinPicture::Tab));
    QCOMPARE(pictures.tabBackground.size(), QSize(10, 10));
    const QImage stretched = pictures.picture(SkinPicture::Tab, {77, 31});
    QCOMPARE(stretched.size(), QSize(77, 31));
    QCOMPARE(stretched.pixel(40, 15), qRgb(0, 0, 255));
    QVERIFY(pictures.picture(SkinPicture::Tab, {0, 0}).isNull());

    QCOMPARE(pictures.windowColour(), ArtworkPalette::standard().frame);
    QImage panel(180, 1000, QImage::Format_RGB32);
    panel.fill(QColor(10, 80, 40));
    pictures.imgRight = panel;
    QCOMPARE(pictures.windowColour(), QColor(10, 80, 40));
}

// The page background once made is handed out again, but never one made from another
// source: another or a changed skin picture, the built-in one, another size.
void TestBuiltInPictures::remadePicturesFollowTheirSource()
{
    SkinPictures pictures;
    const QImage builtIn = pictures.picture(SkinPicture::Background, {300, 30});
    QCOMPARE(builtIn, BuiltInPictures().render(SkinPicture::Background, {300, 30}));
    QCOMPARE(pictures.picture(SkinPicture::Background, {300, 30}).cacheKey(), builtIn.cacheKey());
    QCOMPARE(pictures.picture(SkinPicture::Background, {301, 30}).size(), QSize(301, 30));

    QImage loaded(10, 10, QImage::Format_RGB32);
    loaded.fill(Qt::blue);
    pictures[SkinPicture::Background] = loaded;
    QImage made = pictures.picture(SkinPicture::Background, {300, 30});
    QCOMPARE(made.pixel(150, 15), qRgb(0, 0, 255));
    // The one handed out is the caller's to paint on.
    made.fill(Qt::green);
    QCOMPARE(pictures.picture(SkinPicture::Background, {300, 30}).pixel(150, 15), qRgb(0, 0, 255));

    pictures[SkinPicture::Background].fill(Qt::red); // the same picture, changed in place
    QCOMPARE(pictures.picture(SkinPicture::Background, {300, 30}).pixel(150, 15), qRgb(255, 0, 0));
    SkinPictures other;
    QImage yellow(10, 10, QImage::Format_RGB32);
    yellow.fill(Qt::yellow);
    other[SkinPicture::Background] = yellow;
    QCOMPARE(other.picture(SkinPicture::Background, {300, 30}).pixel(150, 15), qRgb(255, 255, 0));
    QCOMPARE(pictures.picture(SkinPicture::Background, {300, 30}).pixel(150, 15), qRgb(255, 0, 0));

    pictures[SkinPicture::Background] = QImage();
    QCOMPARE(pictures.picture(SkinPicture::Background, {300, 30}), builtIn);
}

void TestBuiltInPictures::writtenSkinLoadsBackComplete_data()
{
    QTest::addColumn<bool>("aqua");
    QTest::newRow("standard") << false;
    QTest::newRow("aqua") << true;
}

void TestBuiltInPictures::writtenSkinLoadsBackComplete()
{
    QFETCH(bool, aqua);
    const BuiltInPictures builtIn(aqua ? ArtworkPalette::aqua() : ArtworkPalette::standard());
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Skins/Mine"_s);
    QCOMPARE(builtIn.writeSkinFolder(folder), QString());
    QVERIFY(QFileInfo::exists(folder + u"/Logo.JPG"_s));
    QVERIFY(QFileInfo::exists(folder + u"/Buttons.Bmp"_s));

    SkinPictures pictures;
    FilePictureSource source;
    const SkinLoadResult result = loadSkin(folder, pictures, source, {140, 27});
    QCOMPARE(result.loaded.size(), skinPictureCount);
    for (const SkinFile &file : skinFiles())
        QCOMPARE(pictures[file.picture].size(), file.designSize);
    // Loaded from files without alpha, the arrows and buttons are still
    // transparent around their shapes and opaque inside.
    QCOMPARE(qAlpha(pictures.imgArrowUp.pixel(0, 24)), 0);
    QCOMPARE(qAlpha(pictures.imgArrowUp.pixel(15, 12)), 255);
    QCOMPARE(pictures.categoryButtonImages.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QImage &button = pictures.categoryButtonImages[i];
        QCOMPARE(qAlpha(button.pixel(0, 26)), 0);
        QVERIFY(near(button.pixel(70, 13), builtIn.palette().buttons[static_cast<std::size_t>(i)], 14));
    }
}

void TestBuiltInPictures::mapsCategoryColoursToButtonPictures_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("index");
    QTest::newRow("normal") << 0 << 0;
    QTest::newRow("red") << 1 << 2;
    QTest::newRow("green") << 2 << 3;
    QTest::newRow("blue") << 3 << 4;
    QTest::newRow("yellow") << 4 << 5;
    QTest::newRow("orange") << 5 << 6;
    QTest::newRow("gray") << 6 << 7;
    QTest::newRow("purple") << 7 << 8;
    QTest::newRow("aqua") << 8 << 9;
    QTest::newRow("below the colours") << -1 << -1;
    QTest::newRow("above the colours") << 9 << -1;
}

void TestBuiltInPictures::mapsCategoryColoursToButtonPictures()
{
    QFETCH(int, colour);
    QFETCH(int, index);
    QCOMPARE(categoryButtonImageIndex(colour), index);
}

QTEST_MAIN(TestBuiltInPictures)
#include "tst_builtinpictures.moc"
