#include "todo/ToDoSkins.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

using namespace Qt::Literals::StringLiterals;

namespace todoskins {
namespace {

QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString parentFolder(const QString &programFolder)
{
    QDir dir(programFolder);
    dir.cdUp();
    return withSeparator(dir.absolutePath());
}

bool loadPicture(const QString &folder, const QString &name, QPixmap &into)
{
    const QString path = findFile(folder, name);
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    into = QPixmap::fromImage(image);
    return true;
}

} // namespace

QStringList systemFolders()
{
    return {u"/opt/Quirewell/Skins/"_s, u"/usr/local/share/Quirewell/Skins/"_s,
            u"/usr/share/Quirewell/Skins/"_s};
}

QStringList baseFolderCandidates(const QString &programFolder, bool withSystemFolders)
{
    const QString parent = parentFolder(programFolder);
    QStringList out{withSeparator(programFolder) + u"Skins/"_s, parent + u"Skins/"_s,
                    parent + u"Quirewell/Skins/"_s};
    if (withSystemFolders)
        out += systemFolders();
    out.append(parent + u"QW/Skins/"_s);
    return out;
}

QString skinBaseFolder(const QString &programFolder)
{
    for (const QString &candidate : baseFolderCandidates(programFolder, false))
        if (QFileInfo(candidate).isDir())
            return candidate;
    return QString();
}

StartSkin findStartSkin(const QString &programFolder, const QStringList &system)
{
    const QString parent = parentFolder(programFolder);
    QStringList candidates{withSeparator(programFolder) + u"Skins/"_s, parent + u"Skins/"_s,
                           parent + u"Quirewell/Skins/"_s};
    candidates += system;
    candidates.append(parent + u"QW/Skins/"_s);
    const QStringList names{u"Lime"_s,     u"Vista"_s,    u"Longhorn"_s,  u"Navyl"_s,
                            u"Eldorado"_s, u"XPSilver"_s, u"Technical"_s, u"Lite"_s,
                            u"XPBlue"_s,   u"THT"_s,      u"Silver"_s};
    for (const QString &candidate : candidates) {
        if (!QFileInfo(candidate).isDir())
            continue;
        StartSkin found;
        found.baseFolder = withSeparator(candidate);
        for (const QString &name : names)
            if (QFileInfo(found.baseFolder + name).isDir()) {
                found.name = name;
                break;
            }
        return found;
    }
    return StartSkin();
}

QStringList skinNames(const QString &baseFolder)
{
    if (baseFolder.isEmpty())
        return {};
    QStringList names =
        QDir(baseFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const QString &n) { return n.startsWith(u'.'); }),
        names.end());
    return names;
}

QString findFile(const QString &folder, const QString &name)
{
    const QString exact = withSeparator(folder) + name;
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString &file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return withSeparator(folder) + file;
    return QString();
}

void loadSkin(const QString &skinFolder, ToDoSkinPictures &pictures)
{
    if (!loadPicture(skinFolder, u"Right.JPG"_s, pictures.right))
        return;
    if (!loadPicture(skinFolder, u"Top.JPG"_s, pictures.top))
        return;
    if (!loadPicture(skinFolder, u"Down.JPG"_s, pictures.down))
        return;
    if (!loadPicture(skinFolder, u"TopRight.JPG"_s, pictures.topRight))
        return;
    if (!loadPicture(skinFolder, u"DownRight.JPG"_s, pictures.downRight))
        return;
    pictures.skinLoaded = true;
    if (!loadPicture(skinFolder, u"LeftZoomCorner.bmp"_s, pictures.leftCorner))
        return;
    loadPicture(skinFolder, u"RightZoomCorner.bmp"_s, pictures.rightCorner);
}

} // namespace todoskins
