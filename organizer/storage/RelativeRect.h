#pragma once
// Window and field rectangles stored independent of the window size: left,
// top, width and height in ten-thousandths of a reference area. Halves round
// to even; widths and heights never fall below a twentieth of the reference.

#include <QRect>

namespace relative {

constexpr int fullScale = 10000;

QRect pixelsToRelative(const QRect &pixels, int referenceWidth, int referenceHeight, bool clamp);
QRect relativeToPixels(const QRect &stored, int referenceWidth, int referenceHeight, bool clamp);

} // namespace relative
