#include "organizer/artwork/ApplicationIcon.h"

#include "organizer/artwork/BuiltInPictures.h"

#include <QPixmap>

QIcon applicationIcon()
{
    const BuiltInPictures pictures;
    QIcon icon;
    // Drawn at every size instead of scaled from one, so small ones stay sharp.
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(
            QPixmap::fromImage(pictures.render(WindowPicture::ApplicationIcon, QSize(size, size))));
    return icon;
}
