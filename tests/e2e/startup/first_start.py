"""A first start in an empty program folder and a clean exit by the keyboard:
every data file appears byte for byte, the welcome screen shows once, and
the exit leaves exactly those files."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from startup_files import (EMPTY_CATEGORY, FIRST_START_COLUMNS, category_file, close_welcome, default_user_file,
                           wait_window)

MAIN_TITLE = "^Quirewell 1.9.2$"
REMINDER_FILES = ["Calendar.xml", "ReminderConfig.xml", "ReminderData.xml"]


def data_files(s):
    return sorted(p.name for p in s.folder.iterdir() if p.is_file() and p.name != "qw")


def expected_categories(s):
    """The sixty category files: tutorial templates where the folder ships them, else empty."""
    expected = {}
    for index in range(1, 61):
        name = category_file(index)
        template = s.folder / "Tutorial" / ("t" + name)
        expected[name] = template.read_bytes() if template.exists() else EMPTY_CATEGORY
    return expected


def check_files(s, categories, folder, what):
    for name, content in categories.items():
        s.check_equal(s.read(name), content, f"{name} {what}")
    for name, content in FIRST_START_COLUMNS.items():
        s.check_equal(s.read(name), content, f"{name} {what}")
    s.check_equal(s.read("User.xml"), default_user_file(folder), f"User.xml {what}")
    s.check_equal(data_files(s), sorted([*categories, *FIRST_START_COLUMNS, *REMINDER_FILES, "User.xml"]),
                  f"data files {what}")
    # The reminder files depend on the day and the panel's place: their layout is checked.
    s.check_equal(s.read("ReminderConfig.xml").count(b"\r\n"), 68, f"ReminderConfig.xml lines {what}")
    s.check_equal(s.read("ReminderData.xml").count(b"\r\n"), 8 + 2 * 23, f"ReminderData.xml examples {what}")
    s.check_equal(s.read("Calendar.xml").count(b"\r\n"), 12, f"Calendar.xml lines {what}")


def test(s):
    folder = os.path.realpath(s.folder) + "/"
    categories = expected_categories(s)
    s.check(not s.exists("User.xml"), "the copied program folder holds no settings yet")

    qw = s.start("qw")
    wait_window(s, qw, "^Welcome to Quirewell$", timeout=40)
    # The first-start files are written before the welcome screen shows.
    check_files(s, categories, folder, "after the first start")
    close_welcome(s, qw)

    win = wait_window(s, qw, MAIN_TITLE)
    x, y, width, height = s.geometry(win)
    s.check_equal((x, y, width, height), (20, 20, 1440, 900), "window placed and sized from the 1600x1000 screen")
    s.screenshot("main-window")

    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")
    check_files(s, categories, folder, "after the exit")
    s.check(not (s.folder / "Tutorial").exists() or any((s.folder / "Tutorial").iterdir()),
            "an emptied Tutorial folder is removed")
    for p in s.folder.iterdir():
        s.check(p.stat().st_mode & 0o200, f"{p.name} keeps no read-only marker")


harness.main(test)
