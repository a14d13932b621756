"""The notebook as a user meets it: text typed into a field is in the
category's file once another category is clicked, is there again after a
restart, the column arrows switch columns, and the window is looked at in
two zoom levels (screenshots in build/e2e-artifacts/notebook_switch/)."""

import re
import time

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
MARKER = "Typed by the notebook test"
LATER = "and after the restart"

# A 1600 x 1000 screen at the default zoom of 90 gives a 1440 x 900 window:
# the notebook at 30, 30 (1230 x 788), category button n at 1285 (the
# selected one at 1270), top 125 + 34 (n - 1), 140 x 27; the down arrow
# below button 20 at 1335, 806 (30 x 25).
def button(n):
    return 1340, 125 + 34 * (n - 1) + 13


DOWN_ARROW = (1350, 818)
FIELD_1 = (300, 250)


def windows(s, app, name):
    """Visible windows of `app` whose title matches `name`."""
    return app.windows(name)


def wait_window(s, app, name, timeout=40):
    return app.wait_window(name, timeout=timeout)


def close_welcome(s, qw):
    harness.close_welcome(s, qw)


def contains(s, name, text):
    return s.exists(name) and text.encode("ascii") in s.read(name)


def type_into_first_field(s, win, text):
    s.click(*FIELD_1, window=win)
    time.sleep(0.3)
    s.key("ctrl+End", window=win)
    s.type(" " + text, window=win)


def quit_and_wait(s, qw, win):
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(40), 0, "exit code")


def set_zoom(s, percent):
    user = s.read("User.xml")
    user = re.sub(rb'(<userZoomWindowPercent>\s*= ")\d+(")', rb"\g<1>%d\g<2>" % percent, user)
    (s.folder / "User.xml").write_bytes(user)


def test(s):
    qw = s.start("qw")
    close_welcome(s, qw)
    win = wait_window(s, qw, MAIN_TITLE)
    s.screenshot("first-start")

    # Typing into a field and clicking another category saves the first one.
    before = s.read("01-01-Category.qww")
    type_into_first_field(s, win, MARKER)
    s.click(*button(2), window=win)
    s.wait_file("01-01-Category.qww", 20, changed_from=before)
    s.check(contains(s, "01-01-Category.qww", MARKER), "the typed text is in the category's file")
    s.check(not s.exists("01-01-Category.qww_ds_"), "no backup left")
    s.screenshot("second-category")
    quit_and_wait(s, qw, win)

    # After a restart the first category still holds the text: more typed
    # behind it is saved together with it.
    qw = s.start("qw")
    win = wait_window(s, qw, MAIN_TITLE)
    time.sleep(1.5)  # the start-up stages finish
    s.click(*button(1), window=win)
    time.sleep(0.5)
    s.screenshot("after-restart")
    before = s.read("01-01-Category.qww")
    type_into_first_field(s, win, LATER)
    s.click(*button(3), window=win)
    saved = s.wait_file("01-01-Category.qww", 20, changed_from=before)
    s.check(MARKER.encode() in saved and LATER.encode() in saved, "the text loaded again after the restart")

    # The down arrow shows column 2: what is typed now goes to its first category.
    s.click(*DOWN_ARROW, window=win)
    time.sleep(1)
    s.screenshot("column-2")
    before = s.read("02-01-Category.qww")
    type_into_first_field(s, win, "In column two")
    s.click(*button(2), window=win)
    s.wait_file("02-01-Category.qww", 20, changed_from=before)
    s.check(contains(s, "02-01-Category.qww", "In column two"), "column 2's first category got the text")
    quit_and_wait(s, qw, win)
    s.check(re.search(rb'<userSelectedColumn>\s*= "2"', s.read("User.xml")) is not None,
            "the shown column is remembered")

    # Two zoom levels, starting in column 1 again with the tutorial shown.
    for zoom in (90, 70):
        user = s.read("User.xml")
        user = re.sub(rb'(<userSelectedColumn>\s*= ")\d(")', rb"\g<1>1\g<2>", user)
        (s.folder / "User.xml").write_bytes(user)
        set_zoom(s, zoom)
        qw = s.start("qw")
        win = wait_window(s, qw, MAIN_TITLE)
        time.sleep(2)
        s.screenshot(f"zoom-{zoom}")
        quit_and_wait(s, qw, win)


if __name__ == "__main__":
    harness.main(test)
