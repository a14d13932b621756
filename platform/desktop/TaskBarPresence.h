#pragma once
// Keeps a window off the task bar while it lives in the tray. A tool window
// alone is not enough: several task bars list tool windows as well, so the
// window manager is told through _NET_WM_STATE_SKIP_TASKBAR (and
// _SKIP_PAGER). The state is set again every time the window is shown, since a
// window manager drops it when the window is hidden. Does nothing off X11.

class QWidget;

namespace desktop {

void skipTaskBar(QWidget *window);

} // namespace desktop
