"""The companion library is opened from the program folder on its first
call, not at load time: a folder without System/libqw.so still starts, and
its start-up shows the "not compatible" message and runs on; with the library
back, the running organizer maps that folder's copy, and no message shows."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from startup_files import EMPTY_CATEGORY, FIRST_START_COLUMNS, category_file, default_user_file, windows

MAIN_TITLE = "^Quirewell 1.9.2$"
NOT_COMPATIBLE = "Attention! The used DLL is not compatible!"
TRACE = {"QT_LOGGING_RULES": "quirewell.trace=true;qt.qpa.*=false"}


def mapped_files(app):
    with open(f"/proc/{app.pid}/maps") as maps:
        return {line.split(None, 5)[5].strip() for line in maps if len(line.split(None, 5)) == 6}


def test(s):
    folder = os.path.realpath(s.folder)
    (s.folder / "User.xml").write_bytes(default_user_file(folder + "/"))
    for name, content in FIRST_START_COLUMNS.items():
        (s.folder / name).write_bytes(content)
    for index in range(1, 61):
        (s.folder / category_file(index)).write_bytes(EMPTY_CATEGORY)
    library = s.folder / "System" / "libqw.so"
    library.unlink()

    qw = s.start("qw", env=TRACE)
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    s.wait_for(lambda: bool(windows(s, qw, "^Error$")), 30, "the not-compatible message")
    box = windows(s, qw, "^Error$")[0]
    s.screenshot("not-compatible")
    s.check(NOT_COMPATIBLE in qw.output(), "the message is the one for an incomplete installation")
    s.check("Companion library not used: " in qw.output(), "the trace says why the library is not used")

    def box_gone():
        if box not in windows(s, qw, "^Error$"):
            return True
        s.key("Return", window=box)
        return False

    s.wait_for(box_gone, 20, "the message box to close", interval=0.5)
    s.check(qw.running() and win in qw.windows(MAIN_TITLE), "the organizer runs on after the message")
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(30), 0, "exit code without the library")

    shutil.copy2(harness.PROGRAM_DIR / "System" / "libqw.so", library)
    qw = s.start("qw", env=TRACE)
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    copy = os.path.join(folder, "System", "libqw.so")
    s.wait_for(lambda: copy in mapped_files(qw), 30, "the folder's own library to be opened")
    s.wait_for(lambda: "TIMER 2 End" in qw.output(), 30, "the last start-up stage to end")
    s.check(not windows(s, qw, "^Error$"), "no message with the library in place")
    s.check(NOT_COMPATIBLE not in qw.output(), "no not-compatible message with the library in place")
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(30), 0, "exit code with the library")


harness.main(test)
