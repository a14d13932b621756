#pragma once
// Choosing the skin folder, loading its pictures group by group, and cutting
// the category-button strip into the button images. No widgets: the main
// window applies the resulting SkinPictures to its controls.

#include "organizer/artwork/SkinPictures.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Where skin pictures come from. A missing or unreadable file gives a null
// image.
class PictureSource
{
public:
    virtual ~PictureSource() = default;
    virtual QImage loadPicture(const QString &folder, const QString &fileName) = 0;
};

// Pictures from files. The format is taken from the content, so a JPEG
// named ".bmp" still loads; a name that differs only in case is found too,
// as skins are often made on systems that ignore case.
class FilePictureSource final : public PictureSource
{
public:
    QImage loadPicture(const QString &folder, const QString &fileName) override;
};

struct SkinFolderChoice
{
    QString userSkinFolder;       // the value the user settings keep
    bool loadSkin = false;        // false: the built-in pictures stay
    bool userDataChanged = false; // a fallback was chosen and must be saved
};

// Resolves userSkinFolder against the program folder (with or without its
// trailing delimiter): a named folder that exists is used; otherwise the
// first shipped skin that exists below "Skins", else the built-in look.
SkinFolderChoice resolveSkinFolder(const QString &userSkinFolder, const QString &programFolder);

struct SkinLoadResult
{
    QList<SkinPicture> loaded; // in loading order
    bool buttonsCut = false;   // ZoomButtonsAndInsertInImageList succeeded
};

// Loads the seven groups of the skin folder into pictures. A missing or
// unreadable file ends its group: pictures of the group before it are new,
// the rest keep what they had. The button images are cut afresh whatever
// happened, at buttonSize (the size of category button Site1).
SkinLoadResult loadSkin(const QString &folder, SkinPictures &pictures, PictureSource &source,
                        QSize buttonSize);

struct SkinApplyResult
{
    SkinFolderChoice choice;
    SkinLoadResult load;
};

// The skin step of applying the user settings: resolve, then load the skin
// or keep the built-in pictures and cut the button images.
SkinApplyResult applySkinFolder(const QString &userSkinFolder, const QString &programFolder,
                                SkinPictures &pictures, PictureSource &source, QSize buttonSize);

// Fills pictures.categoryButtonImages at the button size from the strip (or
// draws the built-in buttons). False when the size is unusable or the strip
// could not be cut; the caller reports it.
bool ZoomButtonsAndInsertInImageList(SkinPictures &pictures, QSize buttonSize);

// Cuts a picture into cells of cellSize, row by row from the top; count < 1
// takes every whole cell. The bottom-left pixel's colour becomes transparent.
// A picture that is not a whole number of cells is first centred on a larger
// one filled with that colour. Empty when the picture or size is unusable.
QList<QImage> SetImageList(const QImage &picture, QSize cellSize, int count);

// Strip picture n (1..10) stretched to a colour button's size, for its
// background; null (keep the former background) when it cannot be made.
QImage applyBitmapToButton(const SkinPictures &pictures, int n, QSize buttonSize);

// A copy whose pixels of the bottom-left pixel's colour are transparent;
// pictures that carry their own transparency stay as they are.
QImage transparentByBottomLeftPixel(const QImage &picture);
