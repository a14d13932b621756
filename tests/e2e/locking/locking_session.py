"""Two organizer instances on one program folder: the folder prepared so no
first start runs and the single-instance setting is off, the instances
started side by side, and the file checks the locking tests share."""

import os
import stat
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup"))

import harness  # noqa: E402
from startup_files import FIRST_START_COLUMNS, category_file, default_user_file, windows  # noqa: E402

MAIN_TITLE = "^Quirewell Organizer$"
QUESTION_TITLE = "^Confirm$"
WRITE_PROTECTED = "This Category is write protected."


def prepare_folder(s):
    """User.xml (one instance off) and the column files, so both starts are ordinary ones."""
    folder = os.path.realpath(s.folder) + "/"
    user = default_user_file(folder).replace(b'<userStartOneInstance> = "TRUE"', b'<userStartOneInstance> = "FALSE"')
    (s.folder / "User.xml").write_bytes(user)
    for name, content in FIRST_START_COLUMNS.items():
        (s.folder / name).write_bytes(content)


def wait_main(s, app, timeout=40):
    found = []

    def probe():
        if not app.running():
            raise harness.Failure(f"qw (pid {app.pid}) ended with {app.proc.returncode} before its window showed")
        found[:] = windows(s, app, MAIN_TITLE)
        return bool(found)

    s.wait_for(probe, timeout, f"the main window of pid {app.pid}")
    return found[0]


def start_instance(s):
    app = s.start("qw")
    return app, wait_main(s, app)


# A 1600 x 1000 screen at the default zoom of 90 gives a 1440 x 900 window at
# 20, 20 for both instances: the first text field of the shown page, the
# category buttons (n at 1285 + 125 + 34 (n - 1)), the page tabs below the
# notebook and the save button under the down arrow.
FIELD_1 = (300, 250)
TAB_2 = (125, 832)
SAVE_BUTTON = (1311, 835, 88, 25)


def button(n):
    return 1340, 125 + 34 * (n - 1) + 13


def button_rect(n):
    return 1285, 125 + 34 * (n - 1), 140, 27


def front(s, win):
    """Puts the instance's window above the other one (both lie at the same place)."""
    s.xdotool("windowraise", win, check=False)
    time.sleep(0.2)


def click(s, win, point):
    front(s, win)
    s.click(*point, window=win)
    time.sleep(0.3)


def type_text(s, win, text, field=FIELD_1):
    """Clicks into the field, goes to its end and types (clicks and moves are no edits)."""
    click(s, win, field)
    s.key("ctrl+End", window=win)
    s.type(text, window=win)


def area_digest(s, win, rect, name):
    """A digest of the pixels of a rectangle of the window (in window coordinates)."""
    front(s, win)
    x, y, _, _ = s.geometry(win)
    shot = s.screenshot(name)
    left, top, width, height = rect
    out = subprocess.run(["convert", str(shot), "-crop", f"{width}x{height}+{x + left}+{y + top}", "+repage",
                          "-format", "%#", "info:"], capture_output=True, text=True, timeout=30)
    return out.stdout.strip()


def read_only(s, name):
    return not (os.stat(s.path(name)).st_mode & stat.S_IWUSR)


def marked_files(s):
    return sorted(p.name for p in s.folder.iterdir() if p.is_file() and not (p.stat().st_mode & stat.S_IWUSR))


def leftovers(s):
    """Temporary and backup files of interrupted saves."""
    return sorted(p.name for p in s.folder.iterdir() if p.is_file() and p.name.endswith(".tmp"))


def question_windows(s, app):
    return windows(s, app, QUESTION_TITLE)


def wait_question(s, app, timeout=20):
    found = []

    def probe():
        found[:] = question_windows(s, app)
        return bool(found)

    s.wait_for(probe, timeout, f"the write-protection question of pid {app.pid}")
    return found[0]


def answer_question(s, app, ignore, timeout=20):
    """Presses OK (Return) or Ignore (Tab to it, space) until the question is gone."""
    box = wait_question(s, app, timeout)

    def gone():
        if not question_windows(s, app):
            return True
        if ignore:
            s.key("Tab", "space", window=box)
        else:
            s.key("Return", window=box)
        time.sleep(0.3)
        return not question_windows(s, app)

    s.wait_for(gone, timeout, "the question to close", interval=0.2)


def saved_text(s, name):
    """The file's bytes with the line ends taken out: the RTF writer breaks
    long lines anywhere, also inside a word."""
    return s.read(name).replace(b"\r\n", b"")


def complete_category(data):
    """A category file as a save leaves it: the empty form or the full one, never a piece."""
    return data.rstrip(b" \r\n").endswith(b"</QuirewellCategory>")


__all__ = ["harness", "category_file", "MAIN_TITLE", "FIELD_1", "TAB_2", "SAVE_BUTTON", "button", "button_rect",
           "front", "click", "type_text", "area_digest", "WRITE_PROTECTED", "prepare_folder", "wait_main",
           "start_instance", "read_only", "marked_files", "leftovers", "question_windows", "wait_question",
           "answer_question", "complete_category", "saved_text"]
