"""Chorepad keeps a typed task through a kill a few seconds later (it saves a
moment after each change), and SIGTERM ends it as a close does."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from chorepad_roundtrip import LIST, PROGRAM, close_welcome, main_window, task_cell


def type_task(s, win, text):
    cx, cy = task_cell(s, win)
    s.click(cx, cy, window=win)
    s.key("Delete", window=win)
    s.type(text, window=win)


def test(s):
    app = s.start(PROGRAM)
    close_welcome(s, app)
    win = main_window(s, app)
    # Still in the cell's editor when the kill comes.
    type_task(s, win, "Typed before the kill")
    time.sleep(5)
    app.kill()
    s.check(b"Typed before the kill" in s.read(LIST), "the task typed seconds before the kill is kept")

    app = s.start(PROGRAM)
    win = main_window(s, app)
    type_task(s, win, "Typed before SIGTERM")
    s.key("Return", window=win)
    app.kill(signal.SIGTERM)
    s.check_equal(app.wait_exit(30), 0, "exit code after SIGTERM")
    s.check(b"Typed before SIGTERM" in s.read(LIST), "SIGTERM saved the list as a close does")
    leftovers = [p.name for p in s.path("Plugins").iterdir() if "~tmp~" in p.name]
    s.check_equal(leftovers, [], "temporary files after saving")


if __name__ == "__main__":
    harness.main(test)
