"""Chorepad end to end: a typed task survives close and restart, and a second
start brings the running window forward (opened again from its red bar)
instead of opening another one."""

import re

import harness

PROGRAM = "Plugins/Chorepad"
LIST = "Plugins/ToDoList.xml"
TASK = "Buy stamps and envelopes"


def named(s, app, pattern, visible=True):
    """Windows of the program whose title matches (the title is checked here:
    xdotool joins --pid and --name with "or")."""
    found = []
    for w in app.windows(visible=visible):
        try:
            if re.search(pattern, s.title(w)):
                found.append(w)
        except harness.Failure:
            pass  # the window went while looking
    return found


def wait_named(s, app, pattern, timeout=30):
    found = []

    def probe():
        if not app.running():
            raise harness.Failure(f"{app.program} ended before a window {pattern} appeared")
        found[:] = named(s, app, pattern)
        return bool(found)

    s.wait_for(probe, timeout, f"window {pattern}")
    return found[0]


def wait_none_named(s, app, pattern, timeout=20):
    s.wait_for(lambda: not named(s, app, pattern), timeout, f"window {pattern} to go")


def close_welcome(s, app):
    dialog = wait_named(s, app, "^Chorepad Version 1.2")
    app.close(dialog)
    wait_none_named(s, app, "^Chorepad Version 1.2")


def main_window(s, app):
    # The window's title is "Chorepad"; a dialog may carry it for a moment
    # before its own title is set, so look for the window of the table's size.
    found = []

    def probe():
        found[:] = [w for w in named(s, app, "^Chorepad$") if s.geometry(w)[2] < 483]
        return bool(found)

    s.wait_for(probe, 30, "the Chorepad window")
    return found[0]


def task_cell(s, window):
    # The table starts 30 pixels inside the frame; the header row is 26 high.
    x, y, w, h = s.geometry(window)
    return w // 2, 30 + 26 + 13


def test(s):
    s.check(not s.exists(LIST), "no list before the first start")

    # First start: the welcome dialog and the first table.
    app = s.start(PROGRAM)
    close_welcome(s, app)
    win = main_window(s, app)
    s.screenshot("first-start")

    # Type a task into the Task cell of the first row.
    cx, cy = task_cell(s, win)
    s.click(cx, cy, window=win)
    s.key("Delete", window=win)
    s.type(TASK, window=win)
    s.key("Return", window=win)
    s.screenshot("typed")

    # Widen it at its left edge (the right edge stays), then close: it saves.
    x, y, w, h = s.geometry(win)
    s.xdotool("mousemove", x + 1, y + h // 2)
    s.xdotool("mousedown", 1)
    for step in range(1, 6):
        s.xdotool("mousemove", x + 1 - 10 * step, y + h // 2)
    s.xdotool("mouseup", 1)
    s.wait_for(lambda: s.geometry(win)[2] == w + 50, 10, "the window to be 50 pixels wider")
    s.check_equal(s.geometry(win)[0] + s.geometry(win)[2], x + w, "right edge after sizing")

    app.close(win)
    s.check_equal(app.wait_exit(30), 0, "exit code after close")
    saved = s.read(LIST)
    s.check(f"<Width>{w + 50}</Width>".encode() in saved, "the new width is saved")
    s.check(saved.startswith(b"<?xml"), "ToDoList.xml written")
    s.check(TASK.encode() in saved, "the typed task is in ToDoList.xml")
    leftovers = [p.name for p in s.path("Plugins").iterdir() if "~tmp~" in p.name]
    s.check_equal(leftovers, [], "temporary files after saving")

    # Restart: the task is loaded (the window shows it and saves it back).
    app = s.start(PROGRAM)
    win = main_window(s, app)
    s.screenshot("restarted")
    s.check(not named(s, app, "^Chorepad Version 1.2"), "no welcome on a later start")

    # Collapse it to its red bar; the program runs on.
    x, y, w, h = s.geometry(win)
    s.click(15, h // 2, window=win)
    s.wait_for(lambda: s.geometry(win)[2] <= 30, 10, "the window to collapse to its red bar")
    s.check(app.running(), "still running after collapsing")

    # A second start brings the first one back, open again, and ends.
    second = s.start(PROGRAM)
    s.check_equal(second.wait_exit(30), 0, "exit code of the second start")
    s.wait_for(lambda: s.geometry(win)[2] == w, 10, "the first window to open again")
    s.check_equal(s.geometry(win)[0] + s.geometry(win)[2], x + w, "right edge after opening again")
    win = main_window(s, app)
    s.screenshot("raised")

    app.close(win)
    s.check_equal(app.wait_exit(30), 0, "exit code after the second close")
    s.check(TASK.encode() in s.read(LIST), "the task survived the second run")


if __name__ == "__main__":
    harness.main(test)
