#include "organizer/artwork/ApplicationIcon.h"

#include "organizer/artwork/BuiltInPictures.h"

#include <QPixmap>

QIcon applicationIcon()
{
    return applicationIcon(applicationIconImages());
}

QList<QImage> applicationIconImages()
{
    const BuiltInPictures pictures;
    QList<QImage> images;
    // Drawn at every size instead of scaled from one, so small ones stay sharp.
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        images.append(pictures.render(WindowPicture::ApplicationIcon, QSize(size, size)));
    return images;
}

QIcon applicationIcon(QList<QImage> images)
{
    QIcon icon;
    for (QImage &image : images)
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    return icon;
}
