"""The organizer's window on a desktop with a task bar and a tray.

Task-bar mode (the default): the window and the welcome screen carry the
program's icon; F12 minimizes to the task bar and the task bar brings it back;
"-m" starts it minimized on the task bar without showing it first.
Tray mode (TRAYSYMBOL): no task-bar button, neither at the start nor after
coming back from the tray; the tray menu offers "&Minimize" only while the
window is shown and "&Restore" only while it is away; "-m" shows only the
tray icon until it is clicked."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"


def exit_organizer(s, qw, win):
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")


def wait_state(s, win, state, what):
    s.wait_for(lambda: s.wm_state(win) == state, 20, f"{what} (window {win} is {s.wm_state(win)})")


def task_bar_mode(s):
    qw = s.start("qw")
    welcome = qw.wait_window(harness.WELCOME_TITLE, timeout=40)
    s.check(s.has_window_icon(welcome), "the welcome screen carries the program's icon")
    harness.close_welcome(s, qw, screenshot="welcome")
    win = qw.wait_window(MAIN_TITLE)
    wait_state(s, win, "Normal", "the window to be shown")
    s.check(s.has_window_icon(win), "the main window carries the program's icon")
    s.check(s.in_task_bar(win), "a task-bar button in task-bar mode")
    s.screenshot("task-bar-mode")

    # F12 minimizes to the task bar; the task bar's button brings it back.
    s.key("F12", window=win)
    wait_state(s, win, "Iconic", "the window to be minimized")
    s.check(s.in_task_bar(win), "the minimized window keeps its task-bar button")
    s.screenshot("minimized-to-task-bar")
    s.activate(win)
    wait_state(s, win, "Normal", "the task bar to bring the window back")
    s.wait_for(lambda: win in qw.windows(MAIN_TITLE), 20, "the window to be viewable again")
    exit_organizer(s, qw, win)

    # "-m": minimized on the task bar from the start, and never shown before.
    qw = s.start("qw", args=["-m"])
    found = []

    def minimized():
        found[:] = [w for w in qw.windows(MAIN_TITLE, visible=False) if s.wm_state(w) == "Iconic"]
        return bool(found)

    s.wait_for(minimized, 20, "the window to start minimized")
    # It stays down: a window manager that focuses new windows a moment after
    # mapping them must find nothing it could bring back.
    time.sleep(2)
    s.check(minimized(), f"the -m window stays minimized ({[s.wm_state(w) for w in qw.windows(MAIN_TITLE, visible=False)]})")
    win = found[0]
    s.check(s.in_task_bar(win), "-m: a task-bar button to come back by")
    s.activate(win)
    wait_state(s, win, "Normal", "the task bar to bring the -m window back")
    s.screenshot("restored-after-m")
    exit_organizer(s, qw, win)


def check_no_task_bar_button(s, qw, win, when):
    wait_state(s, win, "Normal", f"the window to be shown {when}")
    s.check(not s.in_task_bar(win), f"no task-bar button in tray mode {when} "
            f"(window state {sorted(s.net_wm_state(win))})")
    s.check_equal(s.task_bar_windows(qw), [], f"task-bar buttons of the organizer {when}")


def tray_mode(s):
    s.path("User.xml").write_bytes(s.read("User.xml").replace(b'"TASKBAR"', b'"TRAYSYMBOL"'))
    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE)
    icon = s.wait_tray_icon(qw)
    check_no_task_bar_button(s, qw, win, "at the start")
    s.screenshot("tray-mode")

    # Shown: "&Minimize" and no "&Restore". Pressing the missing item's key
    # does nothing; had it been there, it would have closed the menu and the
    # second key would have gone nowhere.
    menu = s.open_tray_menu(qw, icon)
    s.screenshot("tray-menu-shown")
    s.choose_in_menu(qw, menu, "r", "m")
    s.wait_for(lambda: win not in qw.windows(MAIN_TITLE), 20, "the window to go to the tray")
    s.check(s.tray_icons(qw), "the tray icon stays")

    # Away: "&Restore" and no "&Minimize".
    menu = s.open_tray_menu(qw, icon)
    s.screenshot("tray-menu-away")
    s.choose_in_menu(qw, menu, "m", "r")
    s.wait_for(lambda: win in qw.windows(MAIN_TITLE), 20, "the tray menu to bring the window back")
    check_no_task_bar_button(s, qw, win, "after coming back from the tray")
    s.screenshot("back-from-tray")

    # F12, then a click on the tray icon.
    s.key("F12", window=win)
    s.wait_for(lambda: win not in qw.windows(MAIN_TITLE), 20, "F12 to send the window to the tray")
    s.click_tray_icon(icon)
    s.wait_for(lambda: win in qw.windows(MAIN_TITLE), 20, "a click on the tray icon to bring the window back")
    check_no_task_bar_button(s, qw, win, "after a click on the tray icon")
    exit_organizer(s, qw, win)

    # "-m": only the tray icon until it is clicked.
    qw = s.start("qw", args=["-m"])
    icon = s.wait_tray_icon(qw)
    s.check_equal(qw.windows(MAIN_TITLE), [], "-m in tray mode shows no window")
    s.click_tray_icon(icon)
    win = qw.wait_window(MAIN_TITLE)
    check_no_task_bar_button(s, qw, win, "when first shown after -m")
    exit_organizer(s, qw, win)


def test(s):
    task_bar_mode(s)
    tray_mode(s)


if __name__ == "__main__":
    harness.main(test, desktop=True)
