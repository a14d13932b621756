#pragma once
// Where the plug-ins' message boxes open: centred on the window they belong
// to, or on the screen while that window is not shown yet (a box raised
// during start-up would otherwise centre on a window still at 0, 0 and open
// half off the screen), and always wholly on the screen.

class QWidget;

// Sizes `dialog` and moves it; call it right before the dialog is shown.
void placeDialogOver(QWidget *dialog, const QWidget *owner);
