#pragma once
// Stay-on-top for a shown window without re-creating it. Qt's own flag makes
// the X11 window be destroyed and made anew at its next show (back from the
// tray), so on X11 the window manager is asked directly through
// _NET_WM_STATE_ABOVE, and asked again each time the window is shown, since
// a window manager forgets the state of a withdrawn window. Elsewhere Qt's
// flag is used.

class QWidget;

namespace desktop {

void setKeptAbove(QWidget *window, bool above);

} // namespace desktop
