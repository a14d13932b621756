#pragma once
// The pictures the main window is drawn from, as one plain record. A null
// picture stands for the built-in one, which is drawn at whatever size the
// window asks for; a picture loaded from a skin is stretched to that size.
// The frame pictures lie beneath the notebook, the tab strip and the
// buttons, which cover their inner parts.

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <span>

enum class SkinPicture {
    Logo,
    MinimizeIcon,
    ExitIcon,
    Menu,
    MenuStayOnTop,
    ArrowUp,
    ArrowDown,
    Left,
    Right,
    Top,
    Down,
    TopLeft,
    TopRight,
    DownLeft,
    DownRight,
    CategoryButtons,
    Background,
    BackgroundReminder,
    BackgroundReminderHeader,
    LeftZoomCorner,
    RightZoomCorner,
    Tab,
    TabSelected,
};

inline constexpr int skinPictureCount = 23;
// Pictures in the button strip and in ImageListCategoryButtons.
inline constexpr int categoryButtonPictureCount = 10;
// Strip picture 2 is the save button's background, never a category's.
inline constexpr int saveButtonPicture = 2;

struct SkinPictures
{
    QImage imgLogo;
    QImage imgMinimizeIcon;
    QImage imgExitIcon;
    QImage imgMenu;
    QImage imgMenuStayOnTop;
    QImage imgArrowUp;
    QImage imgArrowDown;
    QImage imgLeft;
    QImage imgRight;
    QImage imgTop;
    QImage imgDown;
    QImage imgTopLeft;
    QImage imgTopRight;
    QImage imgDownLeft;
    QImage imgDownRight;
    QImage imgCategoryButtons;
    QImage pageBackground;
    QImage imgBackgroundReminder;
    QImage imgBackgroundReminderHeader;
    QImage imgLeftZoomCorner;
    QImage imgRightZoomCorner;
    QImage tabBackground;
    QImage tabBackgroundSelected;

    // ImageListCategoryButtons: ten pictures of the category button size,
    // transparent where the strip shows its transparent colour. Index by
    // categoryButtonImageIndex().
    QList<QImage> categoryButtonImages;

    QImage &operator[](SkinPicture which);
    const QImage &operator[](SkinPicture which) const;

    bool isBuiltIn(SkinPicture which) const { return (*this)[which].isNull(); }
    // The picture at the given size: the built-in one drawn crisply, or the
    // loaded one stretched.
    QImage picture(SkinPicture which, QSize size) const;
    QImage picture(SkinPicture which) const;

    // The colour for the window behind the frame pictures and for the tab
    // strip's background: the frame colour of the built-in look, or the
    // colour in the middle of the panel behind a skin's category buttons.
    QColor windowColour() const;
};

struct SkinFile
{
    SkinPicture picture;
    QString fileName; // as written in a skin folder
    int group;        // 1..7: a missing file ends its group
    QSize designSize; // the size the window shows it at before scaling
};

// Every picture of a skin, in loading order.
std::span<const SkinFile> skinFiles();
const SkinFile &skinFile(SkinPicture which);

// ImageListCategoryButtons index of a category colour (0 normal .. 8 aqua);
// -1 for a value outside the colours, which leaves a button's picture as is.
int categoryButtonImageIndex(int categoryColor);
