#include "organizer/storage/RelativeRect.h"

#include <algorithm>
#include <cmath>

namespace relative {

namespace {

// Rounds to the nearest integer, halves to even (the default rounding mode).
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

int toRelative(int pixels, int reference, bool clamp)
{
    if (pixels == 0)
        return 0;
    if (clamp && pixels < 1)
        return 0;
    if (clamp && pixels > reference)
        return fullScale;
    if (reference == 0)
        return 0;
    return roundHalfEven(double(pixels) / double(reference) * fullScale);
}

int toPixels(int stored, int reference, bool clamp)
{
    if (stored == 0)
        return 0;
    if (clamp && stored < 1)
        return 0;
    if (clamp && stored > fullScale)
        return reference;
    return roundHalfEven(double(reference) / (double(fullScale) / double(stored)));
}

} // namespace

QRect pixelsToRelative(const QRect &pixels, int referenceWidth, int referenceHeight, bool clamp)
{
    const int left = toRelative(pixels.left(), referenceWidth, clamp);
    const int top = toRelative(pixels.top(), referenceHeight, clamp);
    int width = toRelative(pixels.width(), referenceWidth, clamp);
    int height = toRelative(pixels.height(), referenceHeight, clamp);
    // The floor is a twentieth of the pixel reference, applied to the stored number as it is.
    width = std::max(width, referenceWidth / 20);
    height = std::max(height, referenceHeight / 20);
    if (clamp && left + width > fullScale)
        width = fullScale - left;
    if (clamp && top + height > fullScale)
        height = fullScale - top;
    return QRect(left, top, width, height);
}

QRect relativeToPixels(const QRect &stored, int referenceWidth, int referenceHeight, bool clamp)
{
    const int left = toPixels(stored.left(), referenceWidth, clamp);
    const int top = toPixels(stored.top(), referenceHeight, clamp);
    int width = toPixels(stored.width(), referenceWidth, clamp);
    int height = toPixels(stored.height(), referenceHeight, clamp);
    width = std::max(width, referenceWidth / 20);
    height = std::max(height, referenceHeight / 20);
    if (clamp && left + width > referenceWidth)
        width = referenceWidth - left;
    if (clamp && top + height > referenceHeight)
        height = referenceHeight - top;
    return QRect(left, top, width, height);
}

} // namespace relative
