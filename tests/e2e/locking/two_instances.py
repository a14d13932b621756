"""Two organizer instances on one program folder: a category the first one
is changing is write protected for the second (OK keeps it so, Ignore
removes the marker), a category saved by one is reloaded by the other at its
next keystroke on the same tab, column names changed elsewhere show at the
next click on a category button, and both exits leave no file marked."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from locking_session import *  # noqa: F401,F403
from locking_session import harness

CATEGORY = "01-01-Category.qww"


def contains(s, text):
    return text.encode("ascii") in saved_text(s, CATEGORY)


def no_question(s, app, seconds=1.5):
    time.sleep(seconds)
    return not question_windows(s, app)


def test(s):
    prepare_folder(s)
    a, wa = start_instance(s)
    b, wb = start_instance(s)
    time.sleep(2)  # the start-up stages of both finish
    hidden_a = area_digest(s, wa, SAVE_BUTTON, "a-start")
    hidden_b = area_digest(s, wb, SAVE_BUTTON, "b-start")

    # The first change of A marks the category and shows A's save button.
    type_text(s, wa, "Alpha by A")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "A's marker on the category")
    s.check(area_digest(s, wa, SAVE_BUTTON, "a-typed") != hidden_a, "A shows its save button")

    # B's keystroke meets the marker: the question, OK, nothing changed.
    before = s.read(CATEGORY)
    type_text(s, wb, "b")
    wait_question(s, b)
    s.screenshot("b-write-protected")
    answer_question(s, b, ignore=False)
    s.check_equal(s.read(CATEGORY), before, "the category file after B's refused keystroke")
    s.check(read_only(s, CATEGORY), "OK keeps the marker")
    s.check_equal(area_digest(s, wb, SAVE_BUTTON, "b-after-ok"), hidden_b, "B's save button stays hidden")

    # A saves: the marker goes with the replaced file.
    front(s, wa)
    s.key("ctrl+s", window=wa)
    s.wait_for(lambda: contains(s, "Alpha by A") and not read_only(s, CATEGORY), 20, "A's save")

    # B shows page 2 of its old copy; its next keystroke reloads the category
    # (and is dropped), the tab stays; what it types then goes on page 2.
    click(s, wb, TAB_2)
    type_text(s, wb, "x")
    s.check(no_question(s, b), "no question for a category nobody holds")
    type_text(s, wb, "Beta by B")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "B's marker")
    s.key("ctrl+s", window=wb)
    s.wait_for(lambda: contains(s, "Beta by B") and not read_only(s, CATEGORY), 20, "B's save")
    saved = saved_text(s, CATEGORY)
    s.check(b"Alpha by A" in saved, "B reloaded A's save before its edit")
    s.check(b"xBeta" not in saved, "the keystroke that met the newer file was dropped")
    s.check(saved.index(b"Beta by B") > saved.index(b'<Page id = "2" >'), "B stayed on page 2 after the reload")

    # A (now behind) reloads at its first keystroke, then holds the category.
    type_text(s, wa, "y")
    s.check(no_question(s, a), "no question for A")
    type_text(s, wa, "Gamma by A")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "A's marker again")
    before = s.read(CATEGORY)
    # B's keystroke: the question again, Ignore removes the marker.
    type_text(s, wb, "z")
    wait_question(s, b)
    answer_question(s, b, ignore=True)
    s.wait_for(lambda: not read_only(s, CATEGORY), 10, "Ignore removing the marker")
    s.check_equal(s.read(CATEGORY), before, "the category file after Ignore")
    front(s, wa)
    s.key("ctrl+s", window=wa)
    s.wait_for(lambda: contains(s, "Gamma by A"), 20, "A's second save")
    # B's next keystroke reloads A's save, the one after locks for B.
    type_text(s, wb, "w")
    s.check(no_question(s, b), "no question after Ignore")
    type_text(s, wb, "Delta by B")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "B holding the category after Ignore")
    s.key("ctrl+s", window=wb)
    s.wait_for(lambda: contains(s, "Delta by B") and not read_only(s, CATEGORY), 20, "B's second save")
    saved = saved_text(s, CATEGORY)
    for text in (b"Alpha by A", b"Beta by B", b"Gamma by A", b"Delta by B"):
        s.check(text in saved, f"{text!r} in the category file")

    # Another instance renames category 2 (a safe replace of Column1.xml): B
    # shows the new name from its next mouse-down on a category button.
    names_before = area_digest(s, wb, button_rect(2), "b-names-before")
    column = s.read("Column1.xml").replace(b'"Examples"', b'"Renamed elsewhere"')
    (s.folder / "Column1.xml.new").write_bytes(column)
    time.sleep(0.05)
    os.replace(s.folder / "Column1.xml.new", s.folder / "Column1.xml")
    click(s, wb, button(1))
    s.wait_for(lambda: area_digest(s, wb, button_rect(2), "b-names-after") != names_before, 10,
               "B showing the new category name")

    # Both exits save and leave no marker, no temporary file, no broken category.
    for app, win in ((a, wa), (b, wb)):
        front(s, win)
        s.key("alt+F4", window=win)
        s.check_equal(app.wait_exit(40), 0, f"exit code of pid {app.pid}")
    s.check_equal(marked_files(s), [], "files left marked")
    s.check_equal(leftovers(s), [], "temporary files left")
    for index in range(1, 61):
        name = category_file(index)
        if s.exists(name):
            s.check(complete_category(s.read(name)), f"{name} complete")


harness.main(test)
