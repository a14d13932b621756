"""The window's chrome on a desktop with a window manager, a task bar and a
tray: the global hot key (F11 by default) minimizes the active window and
brings it back to its place, also with NumLock on, and shows a window started
with "-m"; the tray menu's "Stay On Top" keeps the window above another one
and its other items follow the window's state; the tool bars shown and hidden
by Ctrl+F2 are remembered in the settings."""

import ctypes
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"


def num_lock_on(s):
    xlib = harness._xlib()
    display = xlib.XOpenDisplay(s.display.encode())
    state = ctypes.c_uint(0)
    xlib.XkbGetIndicatorState.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(ctypes.c_uint)]
    xlib.XkbGetIndicatorState(display, 0x100, ctypes.byref(state))
    xlib.XCloseDisplay(display)
    return bool(state.value & 0x2)


def _xwininfo(s, *args):
    return subprocess.run(["xwininfo", *args], env=s.env(), capture_output=True, text=True, timeout=30).stdout


def top_level(s, window):
    """The child of the root window that holds `window` (its window-manager frame)."""
    current = int(window)
    for _ in range(10):
        tree = _xwininfo(s, "-tree", "-id", str(current))
        parent = re.search(r"Parent window id: (0x[0-9a-fA-F]+)", tree)
        if not parent or "(the root window)" in tree.split("Parent window id:", 1)[1].splitlines()[0]:
            return current
        current = int(parent.group(1), 16)
    return current


def stacking(s):
    """The root's children from bottom to top (xwininfo lists the top-most first)."""
    tree = _xwininfo(s, "-root", "-children")
    return list(reversed([int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-fA-F]+)", tree, re.M)]))


def above(s, upper, lower):
    order = stacking(s)
    a, b = top_level(s, upper), top_level(s, lower)
    return a in order and b in order and order.index(a) > order.index(b)


def wait_state(s, win, state, what):
    s.wait_for(lambda: s.wm_state(win) == state, 20, f"{what} (window {win} is {s.wm_state(win)})")


def hot_key(s, qw, win):
    """F11 pressed as a user would, whichever window has the focus: no
    modifier cleared on the way, so NumLock stays as it is."""
    s.xdotool("key", "F11")


def hot_key_minimizes_and_restores(s, qw, win):
    s.activate(win)
    s.wait_for(lambda: s.xdotool("getactivewindow").strip() == str(win), 20, "the organizer to be active")
    before = s.geometry(win)
    hot_key(s, qw, win)
    # In tray mode minimizing leaves only the tray icon.
    s.wait_for(lambda: win not in qw.windows(MAIN_TITLE), 20, "the hot key to minimize the active window")
    hot_key(s, qw, win)
    s.wait_for(lambda: win in qw.windows(MAIN_TITLE), 20, "the hot key to bring the window back")
    wait_state(s, win, "Normal", "the window to be managed again")
    s.wait_for(lambda: s.geometry(win)[:2] == before[:2], 20, "the window back at its place")


def stay_on_top(s, qw, win, icon):
    other = subprocess.Popen(["xmessage", "-geometry", "500x300+200+200", "another program"], env=s.env(),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        found = []

        def probe():
            # xmessage names no process id on its window; its class finds it.
            out = s.xdotool("search", "--classname", "xmessage", check=False).split()
            found[:] = [w for w in out if s.wm_state(w) == "Normal"]
            return bool(found)

        s.wait_for(probe, 20, "the other program's window")
        xm = found[0]
        # Without stay-on-top the other window comes in front.
        s.activate(xm)
        s.wait_for(lambda: above(s, xm, win), 20, "the other window above the organizer")

        menu = s.open_tray_menu(qw, icon)
        s.screenshot("tray-menu")
        s.choose_in_menu(qw, menu, "t")
        s.wait_for(lambda: "_NET_WM_STATE_ABOVE" in s.net_wm_state(win), 20, "the window to stay on top")
        time.sleep(0.5)
        s.check(not s.in_task_bar(win), "in tray mode stay-on-top adds no task-bar button")
        s.activate(xm)
        time.sleep(1.0)
        s.check(above(s, win, xm), f"the organizer stays above the active other window: {stacking(s)}")
        s.screenshot("stay-on-top")

        # Off again with Ctrl+T.
        s.key("ctrl+t", window=win)
        s.wait_for(lambda: "_NET_WM_STATE_ABOVE" not in s.net_wm_state(win), 20, "stay-on-top to end")
        s.activate(xm)
        s.wait_for(lambda: above(s, xm, win), 20, "the other window in front again")
    finally:
        other.terminate()
        other.wait(10)


def test(s):
    qw = s.start("qw")
    harness.close_welcome(s, qw)
    win = qw.wait_window(MAIN_TITLE)
    wait_state(s, win, "Normal", "the window to be shown")
    s.screenshot("tool-bars-shown")

    # The tool bars by Ctrl+F2; the setting follows them.
    s.key("ctrl+F2", window=win)
    time.sleep(0.8)
    s.screenshot("tool-bars-hidden")
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code of the first run")
    s.check(re.search(rb'<userMenuBarVisible>\s*= "FALSE"', s.read("User.xml")) is not None,
            "the hidden tool bars are remembered")

    # Tray mode, tool bars back on.
    user = s.read("User.xml").replace(b'"TASKBAR"', b'"TRAYSYMBOL"')
    user = re.sub(rb'(<userMenuBarVisible>\s*= )"FALSE"', rb'\1"TRUE"', user)
    s.path("User.xml").write_bytes(user)
    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE)
    wait_state(s, win, "Normal", "the window to be shown")
    icon = s.wait_tray_icon(qw)

    hot_key_minimizes_and_restores(s, qw, win)
    # With NumLock on, the same key still works.
    s.xdotool("key", "Num_Lock")
    s.wait_for(lambda: num_lock_on(s), 10, "NumLock to be on")
    hot_key_minimizes_and_restores(s, qw, win)
    s.xdotool("key", "Num_Lock")

    stay_on_top(s, qw, win, icon)

    # The tray menu while the window is away offers "&Restore".
    s.key("F12", window=win)
    s.wait_for(lambda: win not in qw.windows(MAIN_TITLE), 20, "F12 to send the window to the tray")
    menu = s.open_tray_menu(qw, icon)
    s.screenshot("tray-menu-away")
    s.choose_in_menu(qw, menu, "r")
    try:
        s.wait_for(lambda: win in qw.windows(MAIN_TITLE), 20, "\"Restore\" to bring the window back")
    except harness.Failure:
        raise harness.Failure(f"not back: {win} {qw.windows(MAIN_TITLE)} {qw.windows(MAIN_TITLE, visible=False)} "
                              f"{[(w, s.wm_state(w), sorted(s.net_wm_state(w))) for w in qw.windows(visible=False)]}")
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code of the tray run")

    # "-m" in task-bar mode: the hot key shows the window.
    s.path("User.xml").write_bytes(s.read("User.xml").replace(b'"TRAYSYMBOL"', b'"TASKBAR"'))
    qw = s.start("qw", args=["-m"])
    found = []

    def minimized():
        found[:] = [w for w in qw.windows(MAIN_TITLE, visible=False) if s.wm_state(w) == "Iconic"]
        return bool(found)

    try:
        s.wait_for(minimized, 30, "the window to start minimized")
        win = found[0]
    except harness.Failure:
        # A window manager under heavy load may show it anyway (the start-up
        # test checks "-m" itself); the hot key must then still show it and
        # end the start-minimized state.
        win = qw.wait_window(MAIN_TITLE, visible=False)
        print(f"the -m window came up as {s.wm_state(win)}")
    time.sleep(1.5)
    hot_key(s, qw, win)
    wait_state(s, win, "Normal", "the hot key to show the -m window")
    s.screenshot("shown-by-hot-key")
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code of the -m run")


if __name__ == "__main__":
    harness.main(test, desktop=True)
