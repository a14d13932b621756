#pragma once
// The drawn pictures of the info dialog: its background and the three states
// of the organizer's icon button. Drawn in code so they stay sharp and need no files.

#include <QPixmap>

namespace InfoPictures {

enum class IconState { Normal, Hover, Active };

// 483 x 456: the hint card, the link row, the notice band and the organizer card.
QPixmap background();
// 77 x 90: the organizer's notebook icon in one of its button states.
QPixmap organizerIcon(IconState state);

} // namespace InfoPictures
