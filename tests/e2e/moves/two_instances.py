"""Moving a category while another instance holds its neighbour: B's
Ctrl+Alt+Down is refused with an error box and nothing moves (the box's
text, with the neighbour's full path, is in the screenshot b-move-refused;
the widget test compares it exactly);
once A has saved, the same keys move B's category one place down, and the
files, the column file and a restart agree on the new order."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "locking"))

from locking_session import *  # noqa: F401,F403
from locking_session import harness

ERROR_TITLE = "^Error$"
FIRST = "01-01-Category.qww"
SECOND = "01-02-Category.qww"


def error_windows(s, app):
    return app.windows(ERROR_TITLE)


def order(s):
    """The first two names of Column1.xml in their order."""
    column = s.read("Column1.xml")
    return sorted(("Tutorial", "Examples"), key=lambda name: column.index(f'"{name}"'.encode()))


def test(s):
    prepare_folder(s)
    a, wa = start_instance(s)
    b, wb = start_instance(s)
    time.sleep(2)

    # Distinct content for the two categories: A writes category 1 and saves,
    # then holds category 2 with an unsaved change.
    type_text(s, wa, "Alpha in one")
    s.key("ctrl+s", window=wa)
    s.wait_for(lambda: b"Alpha in one" in saved_text(s, FIRST) and not read_only(s, FIRST), 20, "A's save")
    click(s, wa, button(2))
    type_text(s, wa, "Beta in two")
    s.wait_for(lambda: read_only(s, SECOND), 10, "A's marker on category 2")

    # B shows category 1 (its start); its move down meets A's marker.
    files_before = {name: s.read(name) for name in (FIRST, SECOND, "Column1.xml")}
    click(s, wb, button(1))
    front(s, wb)
    s.key("ctrl+alt+Down", window=wb)
    s.wait_for(lambda: error_windows(s, b), 20, "B's error message")
    box = error_windows(s, b)[0]
    s.screenshot("b-move-refused")
    s.key("Return", window=box)
    s.wait_for(lambda: not error_windows(s, b), 10, "the error box to close")
    for name, data in files_before.items():
        s.check_equal(s.read(name), data, f"{name} after the refused move")
    s.check(read_only(s, SECOND), "A still holds category 2")
    s.check(not read_only(s, FIRST), "B left no marker on its category")

    # A saves: the marker goes; B's move now runs.
    front(s, wa)
    s.key("ctrl+s", window=wa)
    s.wait_for(lambda: b"Beta in two" in saved_text(s, SECOND) and not read_only(s, SECOND), 20, "A's second save")
    front(s, wb)
    s.key("ctrl+alt+Down", window=wb)
    s.wait_for(lambda: b"Alpha in one" in saved_text(s, SECOND) and b"Beta in two" in saved_text(s, FIRST), 20,
               "the two category files exchanged")
    s.wait_for(lambda: order(s) == ["Examples", "Tutorial"], 20, "the column file with the names exchanged")
    s.check(not error_windows(s, b), "no error for a free neighbour")
    s.screenshot("b-moved")

    for app, win in ((a, wa), (b, wb)):
        front(s, win)
        s.key("alt+F4", window=win)
        s.check_equal(app.wait_exit(40), 0, f"exit code of pid {app.pid}")
    s.check_equal(marked_files(s), [], "files left marked")
    s.check_equal(leftovers(s), [], "temporary files left")
    s.check(b"Alpha in one" in saved_text(s, SECOND) and b"Beta in two" in saved_text(s, FIRST),
            "the exchange survives both exits")
    s.check_equal(order(s), ["Examples", "Tutorial"], "the column order after both exits")

    # A new start shows the moved category on button 2.
    c, wc = start_instance(s)
    time.sleep(2)
    click(s, wc, button(2))
    type_text(s, wc, " again")
    s.key("ctrl+s", window=wc)
    s.wait_for(lambda: b"Alpha in one" in saved_text(s, SECOND) and b"again" in saved_text(s, SECOND)
               and not read_only(s, SECOND), 20, "the moved category edited under its new place after a restart")

    # The category menu's move items on a right click.
    s.click(*button(2), window=wc, button=3)
    time.sleep(0.5)
    s.screenshot("category-menu")
    s.key("Escape")
    time.sleep(0.3)

    # Dragging the button three and a half places down moves the category to
    # place 5, the others up by one; the button itself goes back.
    x, y = button(2)
    s.xdotool("mousemove", "--window", wc, x, y)
    s.xdotool("mousedown", 1)
    for step in range(1, 9):
        s.xdotool("mousemove", "--window", wc, x, y + 34 * 3.5 * step // 8)
        time.sleep(0.05)
    s.screenshot("dragging")
    s.xdotool("mouseup", 1)
    s.wait_for(lambda: s.exists(category_file(5)) and b"Alpha in one" in saved_text(s, category_file(5))
               and not read_only(s, "Column1.xml"), 20,
               "the dragged category at place 5")
    column = s.read("Column1.xml")
    s.check(column.index(b'"Manual"') < column.index(b'"Tutorial"'), "the names follow the drag")
    s.check(b"Beta in two" in saved_text(s, FIRST), "the category above the drag stays")
    s.screenshot("after-drag")

    front(s, wc)
    s.key("alt+F4", window=wc)
    s.check_equal(c.wait_exit(40), 0, "exit code of the new start")


harness.main(test)
