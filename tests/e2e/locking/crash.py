"""An instance killed with SIGKILL: while it holds the category's marker (the
other instance's exit leaves that marker alone; the next instance meets it
as "write protected" and Ignore frees it), and at several moments right
after it was told to save. Whatever the moment, the category file is whole
and keeps every text that was saved before; at most a temporary file is
left over. Prints how the kills fell."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from locking_session import *  # noqa: F401,F403
from locking_session import harness

CATEGORY = "01-01-Category.qww"
TEMPORARY = re.compile(r"^01-01-Category\.qww_(ds_)?\{[0-9A-F-]{36}\}\.tmp$")


def check_category(s, kept, what):
    s.check(complete_category(s.read(CATEGORY)), f"the category file is whole {what}")
    data = saved_text(s, CATEGORY)
    for text in kept:
        s.check(text.encode() in data, f"{text!r} is still saved {what}")
    return data


def take_category(s, app, win, text):
    """Types text; a marker left by a killed instance is met as write protected
    and removed with Ignore, then the text is typed again. True if asked."""
    type_text(s, win, text)
    time.sleep(1.0)
    asked = bool(question_windows(s, app))
    if asked:
        answer_question(s, app, ignore=True)
        s.wait_for(lambda: not read_only(s, CATEGORY), 10, "Ignore removing the marker")
        type_text(s, win, text)
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "the marker of this instance")
    return asked


def test(s):
    prepare_folder(s)
    a, wa = start_instance(s)
    b, wb = start_instance(s)
    time.sleep(2)

    type_text(s, wa, "Saved before the crash")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "A's marker")
    front(s, wa)
    s.key("ctrl+s", window=wa)
    s.wait_for(lambda: not read_only(s, CATEGORY) and b"Saved before the crash" in saved_text(s, CATEGORY), 20,
               "A's save")
    kept = ["Saved before the crash"]
    type_text(s, wa, "Never saved")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "A's marker again")

    # B ends normally: it releases its own markers only.
    front(s, wb)
    s.key("alt+F4", window=wb)
    s.check_equal(b.wait_exit(40), 0, "B's exit code")
    s.check(read_only(s, CATEGORY), "B's exit left A's marker alone")

    a.kill()
    s.check(read_only(s, CATEGORY), "the marker outlives the killed instance")
    check_category(s, kept, "after the kill")
    s.check(b"Never saved" not in saved_text(s, CATEGORY), "the unsaved text is not in the file")

    # The next instance meets the marker as write protected.
    c, wc = start_instance(s)
    time.sleep(2)
    before = s.read(CATEGORY)
    type_text(s, wc, "c")
    box = wait_question(s, c)
    s.screenshot("write-protected-after-crash")
    s.check(box is not None, "the question after the crash")
    s.check_equal(s.read(CATEGORY), before, "the file while the question is open")
    answer_question(s, c, ignore=True)
    s.wait_for(lambda: not read_only(s, CATEGORY), 10, "Ignore removing the crashed instance's marker")
    front(s, wc)
    s.key("alt+F4", window=wc)
    s.check_equal(c.wait_exit(40), 0, "C's exit code")

    # Kills at moments right after a save was asked for.
    outcomes = {"saved": 0, "not saved": 0, "marker left": 0, "temporary left": 0}
    for round_number, delay_ms in enumerate((2, 4, 6, 8, 10, 12, 14, 16, 20, 25, 30, 40)):
        app, win = start_instance(s)
        time.sleep(2)
        text = f"Round {round_number} text"
        take_category(s, app, win, text)
        front(s, win)
        s.focus(win)
        # The key goes out while this script already counts the delay, so the
        # kill can fall before, into or after the save.
        key = subprocess.Popen(["xdotool", "key", "ctrl+s"], env=s.env())
        time.sleep(delay_ms / 1000)
        app.kill()
        key.wait(30)
        data = check_category(s, kept, f"after the kill {delay_ms} ms into a save")
        if text.encode() in data:
            outcomes["saved"] += 1
            kept.append(text)
        else:
            outcomes["not saved"] += 1
        if read_only(s, CATEGORY):
            outcomes["marker left"] += 1
        for name in leftovers(s):
            s.check(TEMPORARY.match(name) is not None, f"leftover {name} is a save's temporary or backup file")
            outcomes["temporary left"] += 1
            (s.folder / name).unlink()

    # A last instance frees what the kills left and ends normally.
    app, win = start_instance(s)
    time.sleep(2)
    take_category(s, app, win, "After all kills")
    front(s, win)
    s.key("alt+F4", window=win)
    s.check_equal(app.wait_exit(40), 0, "the last exit code")
    kept.append("After all kills")
    check_category(s, kept, "at the end")
    s.check_equal(marked_files(s), [], "files left marked")
    print("kills into a save:", ", ".join(f"{k} {v}" for k, v in outcomes.items()))


harness.main(test)
