#pragma once
// Where a dragged category button lands: from the button's place at the
// release and the buttons' centres when the drag began, the place 1 … 20 in
// the shown column, 0 for the column above or 21 for the column below.

#include <array>

namespace CategoryDrop {

struct Release
{
    int number = 1; // the dragged button, 1 … 20
    // The button's left and top edges when the drag began and now, its size.
    int startLeft = 0, startTop = 0;
    int left = 0, top = 0;
    int width = 0, height = 0;
    // The vertical centres of the twenty buttons when the drag began.
    std::array<int, 20> startCentres{};
    // The arrows to the columns above and below, when they are shown.
    bool arrowUpVisible = false, arrowDownVisible = false;
    int arrowUpCentre = 0, arrowDownCentre = 0;
};

// The target place; the button's own number when nothing moves (a drag of
// less than one button height, or as wide as a button or wider).
int targetPlace(const Release &release);

// The one-place moves from the button's number to the target place: positive
// moves down, negative up.
int steps(const Release &release);

} // namespace CategoryDrop
