#include "organizer/artwork/SkinLoading.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(QList<SkinPicture>)

namespace {

const QSize formerSize(3, 3);
const QRgb key = qRgb(255, 0, 255);

// Every generated skin picture has a size of its own, so a test can tell
// which file a picture came from.
QSize generatedSize(SkinPicture which)
{
    if (which == SkinPicture::CategoryButtons)
        return {100, 250};
    const int i = static_cast<int>(which);
    return {10 + i, 7 + i};
}

QByteArray formatOf(const QString &fileName)
{
    return fileName.endsWith(u".JPG"_s, Qt::CaseInsensitive) ? "jpg"_ba : "bmp"_ba;
}

QColor bandColour(int i)
{
    return QColor::fromHsv(i * 36, 200, 220);
}

// Ten bands of distinct colours with the key colour down the left edge.
QImage bandedStrip(QSize size)
{
    QImage strip(size, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int i = 0; i < 10; ++i) {
        const int top = i * size.height() / 10;
        const int bottom = (i + 1) * size.height() / 10;
        painter.fillRect(QRect(0, top, size.width(), bottom - top), bandColour(i));
    }
    painter.fillRect(QRect(0, 0, 4, size.height()), QColor(key));
    return strip;
}

void writeSkin(const QString &folder, const QStringList &leaveOut = {}, const QStringList &garbage = {},
               bool lowerCaseNames = false)
{
    QDir().mkpath(folder);
    for (const SkinFile &file : skinFiles()) {
        if (leaveOut.contains(file.fileName))
            continue;
        const QString name = lowerCaseNames ? file.fileName.toLower() : file.fileName;
        const QString path = QDir(folder).filePath(name);
        if (garbage.contains(file.fileName)) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("this is not a picture"_ba);
            continue;
        }
        QImage image = file.picture == SkinPicture::CategoryButtons
                           ? bandedStrip(generatedSize(file.picture))
                           : QImage(generatedSize(file.picture), QImage::Format_RGB32);
        if (file.picture != SkinPicture::CategoryButtons)
            image.fill(QColor(40, 120, 200));
        QImageWriter writer(path, formatOf(file.fileName));
        QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
    }
}

SkinPictures formerPictures()
{
    SkinPictures pictures;
    for (const SkinFile &file : skinFiles()) {
        QImage image(formerSize, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        pictures[file.picture] = image;
    }
    return pictures;
}

bool near(QRgb a, QColor b, int tolerance = 6)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

} // namespace

class TestSkinLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolvesSkinFolder_data();
    void resolvesSkinFolder();
    void loadsGroupsUntilTheFirstMissingFile_data();
    void loadsGroupsUntilTheFirstMissingFile();
    void findsFilesWhatever_theCaseOfTheirNames();
    void readsPicturesByContentNotByName();
    void makesArrowsTransparentByTheirBottomLeftPixel();
    void missingFolderKeepsEverythingAndStillCutsButtons();
    void applyKeepsBuiltInPicturesForTheSkinsRoot();
    void cutsPicturesIntoCells_data();
    void cutsPicturesIntoCells();
    void cutsCellsRowByRowFromTheTop();
    void bottomLeftColourBecomesTransparent();
    void stretchesAnyStripIntoTenButtons_data();
    void stretchesAnyStripIntoTenButtons();
    void cutsBuiltInButtonsWithoutAStrip();
    void refusesAnUnusableButtonSize();
    void givesAButtonOneStripPicture();
};

void TestSkinLoading::resolvesSkinFolder_data()
{
    // $P is the program folder (with its delimiter), $O a folder outside it.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("changed");

    QTest::newRow("named folder elsewhere")
        << u"$O/MySkin"_s << QStringList{u"Skins/Aqua"_s} << u"$O/MySkin/"_s << true << false;
    QTest::newRow("named skin below Skins")
        << u"$PSkins/Aqua"_s << QStringList{u"Skins/Aqua"_s, u"Skins/2012"_s} << u"$PSkins/Aqua/"_s << true
        << false;
    QTest::newRow("relative to the program folder")
        << u"Skins/Aqua/"_s << QStringList{u"Skins/Aqua"_s} << u"Skins/Aqua/"_s << true << false;
    QTest::newRow("deleted folder falls back to 2012")
        << u"$O/Gone"_s << QStringList{u"Skins/Aqua"_s, u"Skins/2012"_s} << u"$PSkins/2012"_s << true << true;
    QTest::newRow("fallback order: Lime before Aqua")
        << u"$O/Gone"_s << QStringList{u"Skins/Water"_s, u"Skins/Aqua"_s, u"Skins/Lime"_s}
        << u"$PSkins/Lime"_s << true << true;
    QTest::newRow("last named skin of the list")
        << u"$O/Gone"_s << QStringList{u"Skins/Water"_s, u"Skins/Mine"_s} << u"$PSkins/Water"_s << true
        << true;
    QTest::newRow("Skins root with no named skin keeps the built-in look")
        << u"$PSkins/"_s << QStringList{u"Skins/Mine"_s} << u"$PSkins"_s << false << true;
    QTest::newRow("Skins root falls back to a named skin")
        << u"$PSkins"_s << QStringList{u"Skins/Vista"_s} << u"$PSkins/Vista"_s << true << true;
    QTest::newRow("Skins root compared without case")
        << u"$Pskins"_s << QStringList{u"skins"_s, u"Skins/Aqua"_s} << u"$PSkins/Aqua"_s << true << true;
    QTest::newRow("program folder itself")
        << u"$P"_s << QStringList{u"Skins/Aqua"_s} << u"$PSkins/Aqua"_s << true << true;
    QTest::newRow("no Skins folder at all") << u"$PSkins"_s << QStringList{} << u"$P"_s << false << true;
    QTest::newRow("empty setting is not the root folder")
        << u""_s << QStringList{u"Skins/Aqua"_s} << u"$PSkins/Aqua"_s << true << true;
    QTest::newRow("a file is not a skin folder")
        << u"$O/file.txt"_s << QStringList{u"Skins/Saphir"_s} << u"$PSkins/Saphir"_s << true << true;
}

void TestSkinLoading::resolvesSkinFolder()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QFETCH(bool, load);
    QFETCH(bool, changed);

    QTemporaryDir program;
    QTemporaryDir outside;
    QVERIFY(program.isValid() && outside.isValid());
    const QString programFolder = program.path() + u'/';
    for (const QString &folder : folders)
        QVERIFY(QDir(program.path()).mkpath(folder));
    QVERIFY(QDir(outside.path()).mkpath(u"MySkin"_s));
    QFile file(outside.filePath(u"file.txt"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    auto expand = [&](QString text) {
        return text.replace(u"$P"_s, programFolder).replace(u"$O"_s, outside.path());
    };
    const SkinFolderChoice choice = resolveSkinFolder(expand(setting), programFolder);
    QCOMPARE(choice.userSkinFolder, expand(expected));
    QCOMPARE(choice.loadSkin, load);
    QCOMPARE(choice.userDataChanged, changed);
}

void TestSkinLoading::loadsGroupsUntilTheFirstMissingFile_data()
{
    using P = SkinPicture;
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QList<SkinPicture>>("kept");

    QTest::newRow("complete skin") << u""_s << false << QList<P>{};
    QTest::newRow("no Tab.bmp keeps both tab pictures")
        << u"Tab.bmp"_s << false << QList<P>{P::Tab, P::TabSelected};
    QTest::newRow("no TabSelected.bmp") << u"TabSelected.bmp"_s << false << QList<P>{P::TabSelected};
    QTest::newRow("no logo keeps the whole first group")
        << u"Logo.JPG"_s << false << QList<P>{P::Logo,          P::MinimizeIcon, P::ExitIcon, P::Menu,
                                              P::MenuStayOnTop, P::ArrowUp,      P::ArrowDown};
    QTest::newRow("no exit icon keeps the rest of its group")
        << u"X.JPG"_s << false << QList<P>{P::ExitIcon, P::Menu, P::MenuStayOnTop, P::ArrowUp, P::ArrowDown};
    QTest::newRow("no left border keeps the frame")
        << u"Left.JPG"_s << false
        << QList<P>{P::Left, P::Right, P::Top, P::Down, P::TopLeft, P::TopRight, P::DownLeft, P::DownRight};
    QTest::newRow("no last corner") << u"DownRight.JPG"_s << false << QList<P>{P::DownRight};
    QTest::newRow("no button strip") << u"Buttons.Bmp"_s << false << QList<P>{P::CategoryButtons};
    QTest::newRow("no page background") << u"Background.bmp"_s << false << QList<P>{P::Background};
    QTest::newRow("no reminder background") << u"BackgroundReminder.bmp"_s << false
                                            << QList<P>{P::BackgroundReminder, P::BackgroundReminderHeader};
    QTest::newRow("no right zoom corner")
        << u"RightZoomCorner.bmp"_s << false << QList<P>{P::RightZoomCorner};
    QTest::newRow("unreadable logo") << u"Logo.JPG"_s << true
                                     << QList<P>{P::Logo,          P::MinimizeIcon, P::ExitIcon, P::Menu,
                                                 P::MenuStayOnTop, P::ArrowUp,      P::ArrowDown};
    QTest::newRow("unreadable button strip") << u"Buttons.Bmp"_s << true << QList<P>{P::CategoryButtons};
}

void TestSkinLoading::loadsGroupsUntilTheFirstMissingFile()
{
    QFETCH(QString, missing);
    QFETCH(bool, unreadable);
    QFETCH(QList<SkinPicture>, kept);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names = missing.isEmpty() ? QStringList{} : QStringList{missing};
    writeSkin(dir.path(), unreadable ? QStringList{} : names, unreadable ? names : QStringList{});

    SkinPictures pictures = formerPictures();
    FilePictureSource source;
    const SkinLoadResult result = loadSkin(dir.path(), pictures, source, {140, 27});

    QList<SkinPicture> expectedLoaded;
    for (const SkinFile &file : skinFiles()) {
        const bool isKept = kept.contains(file.picture);
        if (!isKept)
            expectedLoaded.append(file.picture);
        QCOMPARE(pictures[file.picture].size(), isKept ? formerSize : generatedSize(file.picture));
    }
    QCOMPARE(result.loaded, expectedLoaded);
    // The buttons are cut whatever happened to the strip.
    QVERIFY(result.buttonsCut);
    QCOMPARE(pictures.categoryButtonImages.size(), 10);
    for (const QImage &button : std::as_const(pictures.categoryButtonImages))
        QCOMPARE(button.size(), QSize(140, 27));
}

void TestSkinLoading::findsFilesWhatever_theCaseOfTheirNames()
{
    QTemporaryDir dir;
    writeSkin(dir.path(), {}, {}, true);
    SkinPictures pictures = formerPictures();
    FilePictureSource source;
    const SkinLoadResult result = loadSkin(dir.path(), pictures, source, {100, 25});
    QCOMPARE(result.loaded.size(), skinPictureCount);
}

void TestSkinLoading::readsPicturesByContentNotByName()
{
    QTemporaryDir dir;
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath(u"Tab.bmp"_s), "JPG"));
    FilePictureSource source;
    QCOMPARE(source.loadPicture(dir.path(), u"Tab.bmp"_s).size(), QSize(12, 9));
    QVERIFY(source.loadPicture(dir.path(), u"TabSelected.bmp"_s).isNull());
}

void TestSkinLoading::makesArrowsTransparentByTheirBottomLeftPixel()
{
    QTemporaryDir dir;
    writeSkin(dir.path());
    QImage arrow(30, 25, QImage::Format_RGB32);
    arrow.fill(QColor(key));
    QPainter(&arrow).fillRect(QRect(10, 8, 10, 8), Qt::white);
    QVERIFY(arrow.save(dir.filePath(u"ArrowUp.Bmp"_s), "BMP"));

    SkinPictures pictures;
    FilePictureSource source;
    loadSkin(dir.path(), pictures, source, {100, 25});
    const QImage &loaded = pictures.imgArrowUp;
    QCOMPARE(qAlpha(loaded.pixel(0, 24)), 0);
    QCOMPARE(qAlpha(loaded.pixel(29, 0)), 0);
    QCOMPARE(loaded.pixel(15, 12), qRgb(255, 255, 255));
}

void TestSkinLoading::missingFolderKeepsEverythingAndStillCutsButtons()
{
    QTemporaryDir dir;
    SkinPictures pictures = formerPictures();
    FilePictureSource source;
    const SkinLoadResult result = loadSkin(dir.filePath(u"nothing-here"_s), pictures, source, {90, 20});
    QVERIFY(result.loaded.isEmpty());
    QCOMPARE(pictures.imgLogo.size(), formerSize);
    QVERIFY(result.buttonsCut);
    QCOMPARE(pictures.categoryButtonImages.size(), 10);
    QCOMPARE(pictures.categoryButtonImages.first().size(), QSize(90, 20));
}

void TestSkinLoading::applyKeepsBuiltInPicturesForTheSkinsRoot()
{
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath(u"Skins"_s));
    // Skin files lying loose in the Skins folder are not a skin.
    writeSkin(program.filePath(u"Skins"_s));
    SkinPictures pictures;
    FilePictureSource source;
    const SkinApplyResult result =
        applySkinFolder(program.filePath(u"Skins"_s), program.path(), pictures, source, {120, 24});
    QVERIFY(!result.choice.loadSkin);
    QVERIFY(result.load.loaded.isEmpty());
    QVERIFY(pictures.isBuiltIn(SkinPicture::Logo));
    QVERIFY(result.load.buttonsCut);
    QCOMPARE(pictures.categoryButtonImages.size(), 10);
    QCOMPARE(pictures.categoryButtonImages[4].size(), QSize(120, 24));

    QVERIFY(QDir(program.path()).mkpath(u"Skins/Aqua"_s));
    writeSkin(program.filePath(u"Skins/Aqua"_s));
    const SkinApplyResult aqua =
        applySkinFolder(program.filePath(u"Skins"_s), program.path(), pictures, source, {120, 24});
    QVERIFY(aqua.choice.loadSkin);
    QCOMPARE(aqua.load.loaded.size(), skinPictureCount);
    QCOMPARE(pictures.imgLogo.size(), generatedSize(SkinPicture::Logo));
}

void TestSkinLoading::cutsPicturesIntoCells_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("cellSize");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QPoint>("offset"); // where the picture lands when enlarged

    QTest::newRow("whole strip") << QSize(100, 250) << QSize(100, 25) << 10 << 10 << QPoint(0, 0);
    QTest::newRow("count below 1 takes every cell")
        << QSize(200, 50) << QSize(100, 25) << 0 << 4 << QPoint(0, 0);
    QTest::newRow("count limits a longer picture")
        << QSize(100, 300) << QSize(100, 25) << 10 << 10 << QPoint(0, 0);
    QTest::newRow("fewer cells than asked") << QSize(100, 50) << QSize(100, 25) << 10 << 2 << QPoint(0, 0);
    QTest::newRow("height not a multiple is enlarged")
        << QSize(100, 240) << QSize(100, 25) << 0 << 10 << QPoint(0, 5);
    QTest::newRow("width not a multiple is enlarged")
        << QSize(170, 50) << QSize(100, 25) << 0 << 4 << QPoint(15, 0);
    QTest::newRow("width only missing does not add a row")
        << QSize(90, 50) << QSize(100, 25) << 0 << 2 << QPoint(5, 0);
    QTest::newRow("both not multiples") << QSize(95, 47) << QSize(50, 25) << -3 << 4 << QPoint(2, 1);
}

void TestSkinLoading::cutsPicturesIntoCells()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, cellSize);
    QFETCH(int, count);
    QFETCH(int, expected);
    QFETCH(QPoint, offset);

    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, pictureSize.height() - 1, key);
    picture.setPixel(0, 0, qRgb(0, 0, 200));

    const QList<QImage> cells = SetImageList(picture, cellSize, count);
    QCOMPARE(cells.size(), expected);
    for (const QImage &cell : cells)
        QCOMPARE(cell.size(), cellSize);
    // The first cell shows the picture's top-left corner where centring put it;
    // the margin around it has the transparent colour.
    const QImage first = cells.first();
    QCOMPARE(first.pixel(offset), qRgb(0, 0, 200));
    if (offset.x() > 0)
        QCOMPARE(qAlpha(first.pixel(offset.x() - 1, offset.y())), 0);
    if (offset.y() > 0)
        QCOMPARE(qAlpha(first.pixel(offset.x(), offset.y() - 1)), 0);
}

void TestSkinLoading::cutsCellsRowByRowFromTheTop()
{
    QImage picture(200, 50, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 100, 25, Qt::red);
    painter.fillRect(100, 0, 100, 25, Qt::green);
    painter.fillRect(0, 25, 100, 25, Qt::blue);
    painter.fillRect(100, 25, 100, 25, Qt::yellow);
    painter.end();
    picture.setPixel(0, 49, key);

    const QList<QImage> cells = SetImageList(picture, {100, 25}, 0);
    QCOMPARE(cells.size(), 4);
    QCOMPARE(cells[0].pixel(50, 12), qRgb(255, 0, 0));
    QCOMPARE(cells[1].pixel(50, 12), qRgb(0, 255, 0));
    QCOMPARE(cells[2].pixel(50, 12), qRgb(0, 0, 255));
    QCOMPARE(cells[3].pixel(50, 12), qRgb(255, 255, 0));
}

void TestSkinLoading::bottomLeftColourBecomesTransparent()
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    // The same colour in the upper cell and at the bottom-left corner.
    QPainter(&picture).fillRect(QRect(0, 0, 10, 5), QColor(key));
    picture.setPixel(0, 49, key);

    const QList<QImage> cells = SetImageList(picture, {100, 25}, 2);
    QCOMPARE(cells.size(), 2);
    QCOMPARE(qAlpha(cells[0].pixel(3, 3)), 0);
    QCOMPARE(qAlpha(cells[0].pixel(50, 12)), 255);
    QCOMPARE(qAlpha(cells[1].pixel(0, 24)), 0);
    QCOMPARE(qAlpha(cells[1].pixel(1, 24)), 255);

    QVERIFY(SetImageList(QImage(), {100, 25}, 10).isEmpty());
    QVERIFY(SetImageList(picture, {0, 25}, 10).isEmpty());
}

void TestSkinLoading::stretchesAnyStripIntoTenButtons_data()
{
    QTest::addColumn<QSize>("stripSize");
    QTest::addColumn<QSize>("buttonSize");

    QTest::newRow("design strip to design buttons") << QSize(100, 250) << QSize(100, 25);
    QTest::newRow("height not a multiple") << QSize(100, 237) << QSize(140, 27);
    QTest::newRow("larger strip, smaller buttons") << QSize(230, 600) << QSize(82, 18);
    QTest::newRow("wide buttons") << QSize(100, 250) << QSize(150, 38);
}

void TestSkinLoading::stretchesAnyStripIntoTenButtons()
{
    QFETCH(QSize, stripSize);
    QFETCH(QSize, buttonSize);

    SkinPictures pictures;
    pictures.imgCategoryButtons = bandedStrip(stripSize);
    QVERIFY(ZoomButtonsAndInsertInImageList(pictures, buttonSize));
    QCOMPARE(pictures.categoryButtonImages.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QImage button = pictures.categoryButtonImages[i].convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(button.size(), buttonSize);
        QVERIFY2(near(button.pixel(buttonSize.width() / 2, buttonSize.height() / 2), bandColour(i)),
                 qPrintable(u"button %1"_s.arg(i)));
        // The key colour's edge is transparent, with no fringe of it left.
        QCOMPARE(qAlpha(button.pixel(0, buttonSize.height() / 2)), 0);
        for (int x = 0; x < buttonSize.width(); ++x) {
            const QRgb pixel = button.pixel(x, buttonSize.height() / 2);
            QVERIFY(qAlpha(pixel) == 0 || (qAlpha(pixel) == 255 && near(pixel, bandColour(i), 12)));
        }
    }
}

void TestSkinLoading::cutsBuiltInButtonsWithoutAStrip()
{
    SkinPictures pictures;
    QVERIFY(ZoomButtonsAndInsertInImageList(pictures, {133, 31}));
    QCOMPARE(pictures.categoryButtonImages.size(), 10);
    for (const QImage &button : std::as_const(pictures.categoryButtonImages)) {
        QCOMPARE(button.size(), QSize(133, 31));
        QCOMPARE(qAlpha(button.pixel(0, 30)), 0);
        QCOMPARE(qAlpha(button.pixel(66, 15)), 255);
    }
}

void TestSkinLoading::refusesAnUnusableButtonSize()
{
    SkinPictures pictures;
    pictures.imgCategoryButtons = bandedStrip({100, 250});
    QVERIFY(!ZoomButtonsAndInsertInImageList(pictures, {0, 25}));
    QVERIFY(!ZoomButtonsAndInsertInImageList(pictures, {100, -1}));
    QVERIFY(pictures.categoryButtonImages.isEmpty());
}

void TestSkinLoading::givesAButtonOneStripPicture()
{
    SkinPictures pictures;
    pictures.imgCategoryButtons = bandedStrip({100, 250});
    const QImage save = applyBitmapToButton(pictures, 2, {88, 20});
    QCOMPARE(save.size(), QSize(88, 20));
    QVERIFY(near(save.pixel(44, 10), bandColour(1)));
    QVERIFY(near(applyBitmapToButton(pictures, 10, {100, 25}).pixel(50, 12), bandColour(9)));
    QVERIFY(applyBitmapToButton(pictures, 0, {88, 20}).isNull());
    QVERIFY(applyBitmapToButton(pictures, 11, {88, 20}).isNull());
    QVERIFY(applyBitmapToButton(pictures, 2, {0, 20}).isNull());

    // Only the first 100 by 250 pixels of a larger strip are the pictures.
    pictures.imgCategoryButtons = bandedStrip({200, 500});
    QVERIFY(near(applyBitmapToButton(pictures, 2, {100, 25}).pixel(50, 12), bandColour(0)));

    const SkinPictures builtIn;
    const QImage drawn = applyBitmapToButton(builtIn, 2, {100, 25});
    QCOMPARE(drawn.size(), QSize(100, 25));
    QCOMPARE(qAlpha(drawn.pixel(50, 12)), 255);
}

QTEST_MAIN(TestSkinLoading)
#include "tst_skinloading.moc"
