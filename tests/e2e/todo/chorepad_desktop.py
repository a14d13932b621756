"""Chorepad on a desktop with a task bar and a tray: it lives in the tray (an
icon with the program's menu, no task-bar button, also after coming back from
the tray), its windows carry the program's icon, and "-m" starts it with only
the tray icon showing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from chorepad_roundtrip import PROGRAM, close_welcome, named, wait_named


def managed(s, app, pattern):
    """Top-level windows of the title; the tray icon carries the title too."""
    return [w for w in named(s, app, pattern) if s.wm_state(w) is not None]


def main_window(s, app):
    found = []

    def probe():
        found[:] = [w for w in managed(s, app, "^Chorepad$") if s.geometry(w)[2] < 483]
        return bool(found)

    s.wait_for(probe, 30, "the Chorepad window")
    return found[0]


def check_lives_in_tray(s, app, win, when):
    s.wait_for(lambda: s.wm_state(win) == "Normal", 20, f"the Chorepad window to be managed {when}")
    s.check(not s.in_task_bar(win), f"no task-bar button {when} (window state {sorted(s.net_wm_state(win))})")
    s.check_equal(s.task_bar_windows(app), [], f"task-bar buttons of Chorepad {when}")


def test(s):
    app = s.start(PROGRAM)
    # The welcome dialog is a window of its own: it has the program's icon too.
    dialog = wait_named(s, app, "^Chorepad Version 1.2")
    s.check(s.has_window_icon(dialog), "the welcome dialog carries the program's icon")
    close_welcome(s, app)
    win = main_window(s, app)
    icon = s.wait_tray_icon(app)
    check_lives_in_tray(s, app, win, "after the start")
    s.check(s.has_window_icon(win), "the window carries the program's icon")
    s.screenshot("in-tray")

    # The tray icon's menu is the window's menu; Escape closes it.
    menu = s.open_tray_menu(app, icon)
    s.screenshot("tray-menu")
    s.choose_in_menu(app, menu, "Escape")

    # Minimize (its title icon): only the tray icon stays; a click on it brings
    # the window back, still without a task-bar button.
    x, y, w, h = s.geometry(win)
    s.click(w - 35, 15, window=win)  # the minimize icon, left of the exit icon
    s.wait_for(lambda: s.wm_state(win) != "Normal" or win not in app.windows(), 20, "the window to go to the tray")
    s.check(s.tray_icons(app), "the tray icon stays")
    s.screenshot("minimized")
    s.click_tray_icon(s.wait_tray_icon(app))
    s.wait_for(lambda: win in app.windows() and s.wm_state(win) == "Normal", 20, "the window to come back")
    check_lives_in_tray(s, app, win, "after coming back from the tray")
    s.screenshot("back-from-tray")

    app.close(win)
    s.check_equal(app.wait_exit(30), 0, "exit code")

    # "-m": no window until the tray icon is clicked.
    app = s.start(PROGRAM, args=["-m"])
    icon = s.wait_tray_icon(app)
    s.check_equal(managed(s, app, "^Chorepad$"), [], "no window shown with -m")
    s.click_tray_icon(icon)
    win = main_window(s, app)
    check_lives_in_tray(s, app, win, "when first shown from the tray")
    app.close(win)
    s.check_equal(app.wait_exit(30), 0, "exit code after -m")


if __name__ == "__main__":
    harness.main(test, desktop=True)
