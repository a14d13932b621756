#pragma once
// The built-in pictures of the to-do window: frame, red bar, logo, title icons,
// plus and minus pictures and the program icon. Everything is drawn so that it
// stays sharp at any size; a skin replaces the frame pictures only.

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace todoart {

enum class Piece { Top, Right, Bottom, LeftCorner, RightCorner };
enum class Icon { Shrink, Minimize, Exit, PlusRow, MinusRow, PlusColumn, MinusColumn };

// The frame colour; drawn in window coordinates (`window` is the whole window)
// so that the pieces meet without seams.
void paintFrame(QPainter &p, Piece piece, const QRect &rect, const QRect &window);
// The red bar; `collapsed` turns its arrow to point the way the window opens.
void paintRedBar(QPainter &p, const QRect &rect, bool collapsed, bool hovered);
// The logo; `onLight` draws its name dark for a light skin behind it. The name
// is left out where `rect` has no room for it.
void paintLogo(QPainter &p, const QRect &rect, bool onLight = false);
// Whether a picture is light on the whole (its name would not read in white).
bool isLight(const QPixmap &picture);
// Small pictures; `onSkin` draws them for a busy skin background.
void paintIcon(QPainter &p, Icon icon, const QRect &rect, bool hovered, bool pressed, bool onSkin);

// The program's icon (window and tray): a note card with a red bar and ticks.
QIcon programIcon();
QPixmap programPixmap(int size);

} // namespace todoart
