#include "organizer/artwork/SkinPictures.h"

#include "organizer/artwork/BuiltInPictures.h"

#include <QMutex>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

using Member = QImage SkinPictures::*;

// Same order as SkinPicture.
constexpr std::array<Member, skinPictureCount> members{
    &SkinPictures::imgLogo,
    &SkinPictures::imgMinimizeIcon,
    &SkinPictures::imgExitIcon,
    &SkinPictures::imgMenu,
    &SkinPictures::imgMenuStayOnTop,
    &SkinPictures::imgArrowUp,
    &SkinPictures::imgArrowDown,
    &SkinPictures::imgLeft,
    &SkinPictures::imgRight,
    &SkinPictures::imgTop,
    &SkinPictures::imgDown,
    &SkinPictures::imgTopLeft,
    &SkinPictures::imgTopRight,
    &SkinPictures::imgDownLeft,
    &SkinPictures::imgDownRight,
    &SkinPictures::imgCategoryButtons,
    &SkinPictures::pageBackground,
    &SkinPictures::imgBackgroundReminder,
    &SkinPictures::imgBackgroundReminderHeader,
    &SkinPictures::imgLeftZoomCorner,
    &SkinPictures::imgRightZoomCorner,
    &SkinPictures::tabBackground,
    &SkinPictures::tabBackgroundSelected,
};

const std::array<SkinFile, skinPictureCount> &table()
{
    static const std::array<SkinFile, skinPictureCount> files{{
        {SkinPicture::Logo, u"Logo.JPG"_s, 1, {100, 78}},
        {SkinPicture::MinimizeIcon, u"Minimize.JPG"_s, 1, {19, 19}},
        {SkinPicture::ExitIcon, u"X.JPG"_s, 1, {19, 19}},
        {SkinPicture::Menu, u"Menu.JPG"_s, 1, {18, 11}},
        {SkinPicture::MenuStayOnTop, u"MenuTop.JPG"_s, 1, {18, 11}},
        {SkinPicture::ArrowUp, u"ArrowUp.Bmp"_s, 1, {30, 25}},
        {SkinPicture::ArrowDown, u"ArrowDown.Bmp"_s, 1, {30, 25}},
        {SkinPicture::Left, u"Left.JPG"_s, 2, {30, 1000}},
        {SkinPicture::Right, u"Right.JPG"_s, 2, {180, 1000}},
        {SkinPicture::Top, u"Top.JPG"_s, 2, {1600, 30}},
        {SkinPicture::Down, u"Down.JPG"_s, 2, {1600, 30}},
        {SkinPicture::TopLeft, u"TopLeft.JPG"_s, 2, {100, 100}},
        {SkinPicture::TopRight, u"TopRight.JPG"_s, 2, {250, 100}},
        {SkinPicture::DownLeft, u"DownLeft.JPG"_s, 2, {100, 100}},
        {SkinPicture::DownRight, u"DownRight.JPG"_s, 2, {250, 100}},
        {SkinPicture::CategoryButtons, u"Buttons.Bmp"_s, 3, {100, 250}},
        {SkinPicture::Background, u"Background.bmp"_s, 4, {1000, 700}},
        {SkinPicture::BackgroundReminder, u"BackgroundReminder.bmp"_s, 5, {600, 300}},
        {SkinPicture::BackgroundReminderHeader, u"BackgroundReminderHeader.bmp"_s, 5, {600, 64}},
        {SkinPicture::LeftZoomCorner, u"LeftZoomCorner.bmp"_s, 6, {30, 30}},
        {SkinPicture::RightZoomCorner, u"RightZoomCorner.bmp"_s, 6, {30, 30}},
        {SkinPicture::Tab, u"Tab.bmp"_s, 7, {100, 25}},
        {SkinPicture::TabSelected, u"TabSelected.bmp"_s, 7, {100, 25}},
    }};
    return files;
}

} // namespace

std::span<const SkinFile> skinFiles()
{
    return table();
}

const SkinFile &skinFile(SkinPicture which)
{
    return table()[static_cast<std::size_t>(which)];
}

QImage &SkinPictures::operator[](SkinPicture which)
{
    return this->*members[static_cast<std::size_t>(which)];
}

const QImage &SkinPictures::operator[](SkinPicture which) const
{
    return this->*members[static_cast<std::size_t>(which)];
}

namespace {
// The page background is the largest picture and the slowest to draw, and a
// start asks for it more than once at the same size; the last one made is
// kept (the pages hold it anyway, so it costs no memory) and handed out again
// while its source and size stay. The smaller pictures are made afresh: kept,
// they would cost more memory than their drawing costs time.
struct MadePicture
{
    qint64 source = 0; // the loaded picture's cache key; 0 for the built-in one
    QSize size;
    QImage image;
};

QMutex madeMutex;
MadePicture madeBackground;

QImage make(const QImage &loaded, SkinPicture which, QSize size)
{
    return loaded.isNull() ? BuiltInPictures().render(which, size)
                           : loaded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

QImage SkinPictures::picture(SkinPicture which, QSize size) const
{
    if (size.isEmpty())
        return {};
    const QImage &loaded = (*this)[which];
    if (!loaded.isNull() && loaded.size() == size)
        return loaded;
    if (which != SkinPicture::Background)
        return make(loaded, which, size);
    const qint64 source = loaded.isNull() ? 0 : loaded.cacheKey();
    {
        const QMutexLocker lock(&madeMutex);
        if (!madeBackground.image.isNull() && madeBackground.source == source && madeBackground.size == size)
            return madeBackground.image;
    }
    QImage image = make(loaded, which, size);
    const QMutexLocker lock(&madeMutex);
    madeBackground = {source, size, image};
    return image;
}

QImage SkinPictures::picture(SkinPicture which) const
{
    const QImage &loaded = (*this)[which];
    return loaded.isNull() ? BuiltInPictures().render(which, skinFile(which).designSize) : loaded;
}

int categoryButtonImageIndex(int categoryColor)
{
    if (categoryColor < 0 || categoryColor > 8)
        return -1;
    return categoryColor == 0 ? 0 : categoryColor + 1;
}

QColor SkinPictures::windowColour() const
{
    if (imgRight.isNull())
        return BuiltInPictures().palette().frame;
    return imgRight.pixelColor(imgRight.width() / 2, imgRight.height() / 2);
}
