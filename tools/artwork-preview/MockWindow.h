#pragma once
// A still picture of the organizer's main window built from skin pictures,
// laid out like the scaled window, for judging the artwork as a whole.

#include "organizer/artwork/SkinPictures.h"

#include <QColor>
#include <QImage>
#include <QSize>

struct MockWindowOptions
{
    QSize screen{1600, 1000};
    int zoomPercent = 90;
};

QImage renderMockWindow(const SkinPictures &pictures, const MockWindowOptions &options);
