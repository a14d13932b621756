"""A damaged settings file at start: the exact load error, then the fatal
file error, both as real message boxes, and the program ends without
writing over the damaged file or creating any other."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from startup_files import EMPTY_CATEGORY, FIRST_START_COLUMNS, category_file, default_user_file, wait_window, windows


def snapshot(s):
    return {p.name: p.read_bytes() for p in s.folder.iterdir() if p.is_file()}


def answer_box(s, app, seen):
    """Waits for a message box other than those in `seen`, screenshots it and
    presses Enter on it until that box is gone."""
    def new_box():
        return [w for w in windows(s, app, "^Error$") if w not in seen]

    s.wait_for(lambda: bool(new_box()) or not app.running(), 30, "a message box")
    s.check(app.running(), "the program runs until its messages are answered")
    box = new_box()[0]
    seen.append(box)
    s.screenshot(f"box-{len(seen)}")

    def gone():
        if box not in windows(s, app, "^Error$"):
            return True
        s.key("Return", window=box)
        return False

    s.wait_for(gone, 20, "the message box to close", interval=0.5)


def test(s):
    folder = os.path.realpath(s.folder) + "/"
    damaged = default_user_file(folder).replace(b"    <Fonts>\r\n", b"")
    (s.folder / "User.xml").write_bytes(damaged)
    for name, content in FIRST_START_COLUMNS.items():
        (s.folder / name).write_bytes(content)
    for index in range(1, 61):
        (s.folder / category_file(index)).write_bytes(EMPTY_CATEGORY)
    before = snapshot(s)

    qw = s.start("qw")
    seen = []
    answer_box(s, qw, seen)  # "Load Error! File damaged: ..."
    answer_box(s, qw, seen)  # "A Fatal File Error has occured! ..."
    s.check_equal(qw.wait_exit(30), 0, "exit code")
    s.check_equal(snapshot(s), before, "files after the emergency exit")
    for p in s.folder.iterdir():
        s.check(p.stat().st_mode & 0o200, f"{p.name} keeps no read-only marker")


harness.main(test)
