"""Two instances typing into one category at once: B holds it, A answers the
write-protection question with Ignore, both type, A saves, then B saves. B's
save finds a file it has not seen: A's text stays, B's changed page is added
to it as a new page captioned "(conflict)", B shows the file as it is now and
says what happened in one message; both exits leave the texts and no marker."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from locking_session import *  # noqa: F401,F403
from locking_session import harness
from startup_files import windows

CATEGORY = "01-01-Category.qww"
INFORMATION_TITLE = "^Information$"


def contains(s, text):
    return text.encode("ascii") in saved_text(s, CATEGORY)


def test(s):
    prepare_folder(s)
    a, wa = start_instance(s)
    b, wb = start_instance(s)
    time.sleep(2)  # the start-up stages of both finish

    type_text(s, wb, "Beta by B")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "B's marker on the category")
    type_text(s, wa, "a")
    answer_question(s, a, ignore=True)
    s.wait_for(lambda: not read_only(s, CATEGORY), 10, "Ignore removing the marker")
    type_text(s, wa, "Alpha by A")
    front(s, wa)
    s.key("ctrl+s", window=wa)
    s.wait_for(lambda: contains(s, "Alpha by A"), 20, "A's save")

    front(s, wb)
    s.key("ctrl+s", window=wb)
    found = []

    def told():
        found[:] = windows(s, b, INFORMATION_TITLE)
        return bool(found)

    s.wait_for(told, 20, "B's message about the other instance's save")
    s.screenshot("b-told")
    saved = saved_text(s, CATEGORY)
    s.check(b"Alpha by A" in saved, "A's text kept in the category file")
    s.check(b"Beta by B" in saved, "B's text added to the category file")
    s.check(b"(conflict)" in saved, "B's page captioned as a conflict page")
    s.check(saved.index(b"Beta by B") > saved.index(b"Alpha by A"), "B's page follows A's pages")
    s.check(complete_category(s.read(CATEGORY)), "the category file complete")
    s.key("Return", window=found[0])
    s.wait_for(lambda: not windows(s, b, INFORMATION_TITLE), 10, "the message to close")

    # Both exit with nothing more to save: the file keeps both texts.
    for app, win in ((a, wa), (b, wb)):
        front(s, win)
        s.key("alt+F4", window=win)
        s.check_equal(app.wait_exit(40), 0, f"exit code of pid {app.pid}")
    saved = saved_text(s, CATEGORY)
    for text in (b"Alpha by A", b"Beta by B"):
        s.check(text in saved, f"{text!r} in the category file after both exits")
    s.check_equal(marked_files(s), [], "files left marked")
    s.check_equal(leftovers(s), [], "temporary files left")


harness.main(test)
