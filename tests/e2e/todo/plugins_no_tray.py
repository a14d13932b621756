"""Chorepad and the timer on a desktop whose task bar has no system tray: with
no tray icon to come back by, each keeps its task-bar button, and minimizing
puts it down on the task bar (not out of reach), from where it comes back."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "timer"))

import harness
from chorepad_desktop import main_window
from chorepad_roundtrip import PROGRAM, close_welcome
from timer_reminder import INI, TIMER, wait_named


def check_down_and_back(s, app, win, what):
    s.wait_for(lambda: s.wm_state(win) == "Iconic", 20, f"{what} to be minimized to the task bar")
    s.check(s.in_task_bar(win), f"{what}: the task-bar button stays while minimized")
    s.activate(win)
    s.wait_for(lambda: s.wm_state(win) == "Normal", 20, f"the task bar to bring {what} back")


def test(s):
    s.check(harness._selection_owner(s.display, "_NET_SYSTEM_TRAY_S0") == 0, "no system tray on this desktop")

    app = s.start(PROGRAM)
    close_welcome(s, app)
    win = main_window(s, app)
    s.wait_for(lambda: s.wm_state(win) == "Normal", 20, "the Chorepad window to be managed")
    s.check(s.in_task_bar(win), "Chorepad keeps a task-bar button without a tray")
    s.screenshot("chorepad-without-tray")
    x, y, w, h = s.geometry(win)
    s.click(w - 35, 15, window=win)  # the minimize icon
    check_down_and_back(s, app, win, "Chorepad")
    app.close(win)
    s.check_equal(app.wait_exit(30), 0, "Chorepad's exit code")

    s.path(INI).write_bytes(b"\xef\xbb\xbf\r\n300\r\n200\r\n")
    timer = s.start("Plugins/Ovenchime-Timer", args=["-t15"], env={"QT_MEDIA_BACKEND": "gstreamer"})
    win = wait_named(s, timer, TIMER, size=(171, 238))
    s.wait_for(lambda: s.wm_state(win) == "Normal", 20, "the timer window to be managed")
    s.check(s.in_task_bar(win), "the timer keeps a task-bar button without a tray")
    s.screenshot("timer-without-tray")
    s.key("F12", window=win)
    check_down_and_back(s, timer, win, "the timer")
    s.key("Escape", window=win)
    s.check_equal(timer.wait_exit(30), 0, "the timer's exit code")


if __name__ == "__main__":
    harness.main(test, desktop=True, tray=False)
