"""Ovenchime-Timer on a desktop with a task bar and a tray: it lives in the
tray (no task-bar button, also after coming back from it), its window carries
the program's icon, and the tray menu offers "&Minimize" only while the timer
is shown and "&Restore" only while it is away."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from timer_reminder import INI, TIMER, wait_named

# A settings file, so that no info dialog opens.
STORED = b"\xef\xbb\xbf\r\n300\r\n200\r\n"


def menu_keys(s, app, icon, first, second):
    """Opens the tray menu and presses two mnemonics: an item that must be
    missing (its key does nothing, the menu stays open) and then one that must
    be there. Had the first item been there, it would have closed the menu and
    the second key would go nowhere."""
    menu = s.open_tray_menu(app, icon)
    s.choose_in_menu(app, menu, first, second)


def check_off_task_bar(s, app, win, when):
    s.wait_for(lambda: s.wm_state(win) == "Normal", 20, f"the timer window to be managed {when}")
    s.check(not s.in_task_bar(win), f"no task-bar button {when} (window state {sorted(s.net_wm_state(win))})")
    s.check_equal(s.task_bar_windows(app), [], f"task-bar buttons of the timer {when}")


def test(s):
    s.path(INI).write_bytes(STORED)
    timer = s.start("Plugins/Ovenchime-Timer", args=["-t15"], env={"QT_MEDIA_BACKEND": "gstreamer"})
    win = wait_named(s, timer, TIMER, size=(171, 238))
    icon = s.wait_tray_icon(timer)
    check_off_task_bar(s, timer, win, "after the start")
    s.check(s.has_window_icon(win), "the timer window carries the program's icon")
    s.screenshot("in-tray")

    # Shown: the menu has "&Minimize" and no "&Restore".
    menu = s.open_tray_menu(timer, icon)
    s.screenshot("tray-menu-shown")
    s.choose_in_menu(timer, menu, "r", "m")
    s.wait_for(lambda: win not in timer.windows(), 20, "the timer to go to the tray")
    s.check(s.tray_icons(timer), "the tray icon stays")

    # Away: "&Restore" and no "&Minimize".
    menu = s.open_tray_menu(timer, icon)
    s.screenshot("tray-menu-away")
    s.choose_in_menu(timer, menu, "m", "r")
    s.wait_for(lambda: win in timer.windows(), 20, "the timer to come back")
    check_off_task_bar(s, timer, win, "after coming back from the tray")
    s.screenshot("back-from-tray")

    s.key("Escape", window=win)
    s.check_equal(timer.wait_exit(30), 0, "exit code after Escape")


if __name__ == "__main__":
    harness.main(test, desktop=True)
