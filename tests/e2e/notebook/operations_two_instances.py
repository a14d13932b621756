"""Page and category operations in the real window, with a second instance
on the same program folder: while A renames a category (holding the column)
B's paste of a copied category is refused and changes nothing; once A has
finished, the paste goes through and survives a restart. The menus and the
rename box are photographed (build/e2e-artifacts/operations_two_instances/)."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "locking"))

from locking_session import *  # noqa: F401,F403
from locking_session import harness

CATEGORY_1 = "01-01-Category.qww"
CATEGORY_2 = "01-02-Category.qww"
COLUMN = "Column1.xml"
TAB_1 = (60, 832)


def double_click(s, win, point):
    front(s, win)
    s.xdotool("mousemove", "--window", win, *point)
    s.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.4)


def test(s):
    prepare_folder(s)
    a, wa = start_instance(s)
    b, wb = start_instance(s)
    time.sleep(2)

    # B writes into category 1, copies it (Ctrl+Shift+C saves first), then
    # shows category 2, which it will paste over.
    type_text(s, wb, "Copied by B")
    s.key("ctrl+shift+c", window=wb)
    s.wait_for(lambda: b"Copied by B" in saved_text(s, CATEGORY_1) and not read_only(s, CATEGORY_1), 20,
               "B's copy saving category 1")
    click(s, wb, button(2))
    type_text(s, wb, "Kept in two")
    s.key("ctrl+s", window=wb)
    s.wait_for(lambda: b"Kept in two" in saved_text(s, CATEGORY_2) and not read_only(s, CATEGORY_2), 20,
               "B's save of category 2")

    # A opens the rename box on button 5 (an unnamed one): it holds the column.
    click(s, wa, button(5))
    double_click(s, wa, button(5))
    s.wait_for(lambda: read_only(s, COLUMN), 10, "A's marker on the column")
    s.type("Named by A", window=wa)
    s.screenshot("a-rename-box")

    # B's paste meets A's column: the question, OK, and nothing changed.
    column_before = s.read(COLUMN)
    two_before = s.read(CATEGORY_2)
    front(s, wb)
    s.key("ctrl+v", window=wb)
    wait_question(s, b)
    s.screenshot("b-column-write-protected")
    answer_question(s, b, ignore=False)
    time.sleep(1)
    s.check_equal(s.read(CATEGORY_2), two_before, "category 2 after the refused paste")
    s.check_equal(s.read(COLUMN), column_before, "the column file after the refused paste")
    s.check(read_only(s, COLUMN), "A still holds the column")
    s.check(not read_only(s, CATEGORY_2), "B left no marker on category 2")

    # A ends the rename with Enter: the column file has the name, unmarked.
    front(s, wa)
    s.key("Return", window=wa)
    s.wait_for(lambda: b"Named by A" in s.read(COLUMN) and not read_only(s, COLUMN), 20, "A's rename saved")

    # Now B's paste goes through: asked (category 2 has text), Yes.
    front(s, wb)
    s.key("ctrl+v", window=wb)
    answer_question(s, b, ignore=False)
    s.wait_for(lambda: b"Copied by B" in saved_text(s, CATEGORY_2), 20, "the pasted category 2")
    s.check(b"Kept in two" not in saved_text(s, CATEGORY_2), "the old content of category 2 is replaced")
    s.check(b'"Tutorial"' in s.read(COLUMN).split(b"<Category id")[2], "category 2 took the copied name")

    # The menus, looked at: the category menu on a button, the pages menu on a tab.
    front(s, wa)
    s.click(*button(1), window=wa, button=3)
    time.sleep(0.6)
    s.screenshot("a-categories-menu")
    s.key("Escape")
    time.sleep(0.3)
    s.click(*TAB_1, window=wa, button=3)
    time.sleep(0.6)
    s.screenshot("a-pages-menu")
    s.key("Escape")
    time.sleep(0.3)

    # A page inserted with Ctrl+E and named with F2 survives A's exit.
    front(s, wa)
    click(s, wa, FIELD_1)
    s.key("ctrl+e", window=wa)
    time.sleep(0.3)
    s.key("F2", window=wa)
    time.sleep(0.3)
    s.type("Fresh page", window=wa)
    s.screenshot("a-page-rename-box")
    s.key("Return", window=wa)
    time.sleep(0.3)

    for app, win in ((a, wa), (b, wb)):
        front(s, win)
        s.key("alt+F4", window=win)
        s.check_equal(app.wait_exit(40), 0, f"exit code of pid {app.pid}")
    s.check(b'"Fresh page"' in s.read(CATEGORY_1), "the inserted, named page is in the file")
    s.check_equal(marked_files(s), [], "files left marked")
    s.check_equal(leftovers(s), [], "temporary files left")

    # After a restart B's pasted category 2 is there with its name.
    c, wc = start_instance(s)
    time.sleep(2)
    click(s, wc, button(2))
    time.sleep(0.5)
    s.screenshot("restart-category-2")
    front(s, wc)
    s.key("alt+F4", window=wc)
    s.check_equal(c.wait_exit(40), 0, "exit code after the restart")
    s.check(b"Copied by B" in saved_text(s, CATEGORY_2), "category 2 after the restart")
    for index in (1, 2):
        s.check(complete_category(s.read(category_file(index))), f"category {index} complete")


harness.main(test)
