#pragma once
// The picture of the to-do plug-in's info dialog: a heading above the hints,
// the window in small with the numbered parts the hints name, and the numbers
// beside the hints themselves. Drawn in the dialog's coordinates.

#include <QPixmap>

namespace todoart {

// 483 x 215, transparent where the dialog's background shows through.
QPixmap infoIllustration();

} // namespace todoart
