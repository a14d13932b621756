#pragma once
// Keeps a window that starts minimized down on the task bar. A window manager
// that takes the window in only after the minimize request arrived drops the
// request and shows the window; the request is sent again each time the
// window manager reports it shown, until it reports it minimized once (from
// then on a restore is the user's) or timeoutMs pass. Does nothing off X11.

#include <functional>

class QWidget;

namespace desktop {

// wanted: whether the window should still come up minimized (false once the
// program restored it itself).
void keepMinimizedUntilIconic(QWidget *window, std::function<bool()> wanted, int timeoutMs = 3000);

} // namespace desktop
