#include "organizer/artwork/SkinLoading.h"

#include "organizer/artwork/BuiltInPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// Cells of a picture are 100 by 25 pixels in a skin's button strip.
constexpr int stripCellWidth = 100;
constexpr int stripCellHeight = 25;

QString withDelimiter(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QString withoutDelimiter(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool samePath(const QString &a, const QString &b)
{
    return withoutDelimiter(a).compare(withoutDelimiter(b), Qt::CaseInsensitive) == 0;
}

// Relative folders are taken from the program folder, which is also the
// program's working folder.
bool folderExists(const QString &folder, const QString &programFolder)
{
    if (folder.isEmpty())
        return false;
    return QFileInfo(QDir(programFolder).filePath(folder)).isDir();
}

QImage withTransparentColour(const QImage &cell, QRgb transparent)
{
    QImage image = cell.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent & 0x00ffffffu;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00ffffffu) == key)
                line[x] = 0;
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Stretches the strip to the image list's size. Done naively, a smooth
// stretch would blend the transparent colour into the edges of the buttons
// and leave a coloured fringe; so the strip is stretched with its
// transparency and every pixel then becomes either fully the transparent
// colour or fully opaque, as the cutting expects.
QImage stretchStrip(const QImage &strip, QSize target)
{
    const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
    if (rgb.size() == target)
        return rgb;
    const QRgb key = rgb.pixel(0, rgb.height() - 1);
    const QImage scaled = withTransparentColour(rgb, key)
                              .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    if (scaled.isNull())
        return {};
    QImage result(scaled.size(), QImage::Format_RGB32);
    for (int y = 0; y < scaled.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(scaled.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            out[x] = qAlpha(in[x]) >= 128 ? (in[x] | 0xff000000u) : key;
    }
    return result;
}

} // namespace

QImage FilePictureSource::loadPicture(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
        path.clear();
        for (const QString &entry : entries) {
            if (entry.compare(fileName, Qt::CaseInsensitive) == 0) {
                path = dir.filePath(entry);
                break;
            }
        }
        if (path.isEmpty())
            return {};
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

SkinFolderChoice resolveSkinFolder(const QString &userSkinFolder, const QString &programFolder)
{
    const QString program = withDelimiter(programFolder);
    const QString skins = program + u"Skins"_s;

    // An empty setting would otherwise name the file system's root.
    if (!userSkinFolder.isEmpty()) {
        const QString folder = withDelimiter(userSkinFolder);
        if (folderExists(folder, program) && !samePath(folder, skins) && !samePath(folder, program))
            return {folder, true, false};
    }

    static const std::array<QString, 13> shipped{
        u"2012"_s, u"Vista"_s, u"Lime"_s,     u"Aqua"_s,     u"Oliv"_s,     u"Saphir"_s, u"Longhorn"_s,
        u"Aika"_s, u"Navyl"_s, u"XPsilver"_s, u"Slowdown"_s, u"Eldorado"_s, u"Water"_s,
    };
    QString chosen = program;
    bool found = false;
    for (const QString &name : shipped) {
        const QString candidate = skins + u'/' + name;
        if (folderExists(candidate, program)) {
            chosen = candidate;
            found = true;
            break;
        }
    }
    if (!found && folderExists(skins, program))
        chosen = skins;

    const bool load = !samePath(chosen, skins) && !samePath(chosen, program);
    return {chosen, load, true};
}

SkinLoadResult loadSkin(const QString &folder, SkinPictures &pictures, PictureSource &source,
                        QSize buttonSize)
{
    SkinLoadResult result;
    const QString dir = withDelimiter(folder);
    int endedGroup = 0;
    for (const SkinFile &file : skinFiles()) {
        if (file.group == endedGroup)
            continue;
        QImage image = source.loadPicture(dir, file.fileName);
        if (image.isNull()) {
            endedGroup = file.group;
            continue;
        }
        // The column arrows stand on the frame with see-through corners.
        if (file.picture == SkinPicture::ArrowUp || file.picture == SkinPicture::ArrowDown)
            image = transparentByBottomLeftPixel(image);
        pictures[file.picture] = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        result.loaded.append(file.picture);
    }
    // Whatever happened to the strip, the buttons are cut again at their size.
    result.buttonsCut = ZoomButtonsAndInsertInImageList(pictures, buttonSize);
    return result;
}

SkinApplyResult applySkinFolder(const QString &userSkinFolder, const QString &programFolder,
                                SkinPictures &pictures, PictureSource &source, QSize buttonSize)
{
    SkinApplyResult result;
    result.choice = resolveSkinFolder(userSkinFolder, programFolder);
    if (result.choice.loadSkin) {
        result.load = loadSkin(result.choice.userSkinFolder, pictures, source, buttonSize);
    } else {
        result.load.buttonsCut = ZoomButtonsAndInsertInImageList(pictures, buttonSize);
    }
    return result;
}

bool ZoomButtonsAndInsertInImageList(SkinPictures &pictures, QSize buttonSize)
{
    if (buttonSize.isEmpty())
        return false;
    if (pictures.imgCategoryButtons.isNull()) {
        pictures.categoryButtonImages = BuiltInPictures().categoryButtonImages(buttonSize);
        return true;
    }
    const QSize stripSize(buttonSize.width(), categoryButtonPictureCount * buttonSize.height());
    const QImage work = stretchStrip(pictures.imgCategoryButtons, stripSize);
    QList<QImage> images = SetImageList(work, buttonSize, categoryButtonPictureCount);
    if (images.size() != categoryButtonPictureCount)
        return false;
    pictures.categoryButtonImages = std::move(images);
    return true;
}

QList<QImage> SetImageList(const QImage &picture, QSize cellSize, int count)
{
    if (picture.isNull() || cellSize.isEmpty())
        return {};
    QImage bitmap = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
    const int cellWidth = cellSize.width();
    const int cellHeight = cellSize.height();

    // Grow by what is missing to whole cells, keeping the picture centred.
    const int missingWidth = (cellWidth - bitmap.width() % cellWidth) % cellWidth;
    const int missingHeight = (cellHeight - bitmap.height() % cellHeight) % cellHeight;
    if (missingWidth > 0 || missingHeight > 0) {
        QImage larger(bitmap.width() + missingWidth, bitmap.height() + missingHeight, QImage::Format_RGB32);
        if (larger.isNull())
            return {};
        larger.fill(transparent);
        QPainter painter(&larger);
        painter.drawImage(missingWidth / 2, missingHeight / 2, bitmap);
        painter.end();
        bitmap = larger;
    }

    const int total = count >= 1 ? count : (bitmap.width() / cellWidth) * (bitmap.height() / cellHeight);
    QList<QImage> images;
    for (int y = 0; y < bitmap.height() && images.size() < total; y += cellHeight) {
        for (int x = 0; x + cellWidth <= bitmap.width() && images.size() < total; x += cellWidth)
            images.append(withTransparentColour(bitmap.copy(x, y, cellWidth, cellHeight), transparent));
    }
    return images;
}

QImage applyBitmapToButton(const SkinPictures &pictures, int n, QSize buttonSize)
{
    if (n < 1 || n > categoryButtonPictureCount || buttonSize.isEmpty())
        return {};
    if (pictures.imgCategoryButtons.isNull())
        return BuiltInPictures().categoryButton(n - 1, buttonSize);
    const QImage cell =
        pictures.imgCategoryButtons.copy(0, (n - 1) * stripCellHeight, stripCellWidth, stripCellHeight);
    return cell.scaled(buttonSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage transparentByBottomLeftPixel(const QImage &picture)
{
    if (picture.isNull() || picture.hasAlphaChannel())
        return picture;
    return withTransparentColour(picture, picture.pixel(0, picture.height() - 1));
}
