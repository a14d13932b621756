#pragma once
// Skins of the to-do window: folders of frame pictures shared with the
// organizer. Finding the folder of skins and loading one skin.

#include <QPixmap>
#include <QString>
#include <QStringList>

struct ToDoSkinPictures
{
    QPixmap right, top, down, topRight, downRight, leftCorner, rightCorner;
    bool skinLoaded = false; // the frame pictures of the skin are in use
};

namespace todoskins {

inline QString noSkin()
{
    return QStringLiteral("No Skin");
}

// Folders that may hold the skin folders, in the order they are tried.
// `withSystemFolders` adds the shared installation folders (first start only).
QStringList baseFolderCandidates(const QString &programFolder, bool withSystemFolders);
QStringList systemFolders();

// The first existing candidate with a trailing separator, or empty.
QString skinBaseFolder(const QString &programFolder);

// The skin a first start chooses: the first of the known names in the first
// existing base folder. Empty name when none is there.
struct StartSkin
{
    QString baseFolder;
    QString name;
};
StartSkin findStartSkin(const QString &programFolder, const QStringList &systemFolders);

// Names of the skin folders in a base folder (hidden ones left out), sorted.
QStringList skinNames(const QString &baseFolder);

// A file in a folder, found also when the case of its name differs.
QString findFile(const QString &folder, const QString &name);

// Loads the pictures in their order; the first missing one ends the loading
// silently and the pictures loaded before it stay.
void loadSkin(const QString &skinFolder, ToDoSkinPictures &pictures);

} // namespace todoskins
