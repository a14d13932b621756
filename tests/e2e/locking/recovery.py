"""Nothing typed is lost when the organizer is killed: a moment after typing
pauses, a recovery copy of the category lies in Recovery/; the next start
offers it; Yes brings the text back as unsaved changes that then save, or as
an appended page when another instance saved the category meanwhile; No
keeps the copy aside. SIGTERM ends the organizer as a close does: saved and
unmarked."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from locking_session import *  # noqa: F401,F403
from locking_session import harness, windows

CATEGORY = "01-01-Category.qww"
CONFIRM = "^Confirm$"


def recovery_files(s, suffix):
    folder = s.folder / "Recovery"
    if not folder.is_dir():
        return []
    return sorted(p for p in folder.iterdir() if p.name.endswith(suffix))


def copy_holds(s, suffix, text):
    return any(text in p.read_bytes().replace(b"\r\n", b"") for p in recovery_files(s, suffix))


def wait_offer(s, app):
    found = []

    def probe():
        found[:] = windows(s, app, CONFIRM)
        return bool(found)

    s.wait_for(probe, 30, f"the recovery offer of pid {app.pid}")
    return found[0]


def typed_then_killed(s, text):
    a, wa = start_instance(s)
    time.sleep(2)
    type_text(s, wa, text)
    s.wait_for(lambda: copy_holds(s, ".recovery", text.encode()), 20, "the recovery copy")
    s.check(text.encode() not in saved_text(s, CATEGORY), "the category file is not written by the copy")
    a.kill()


def test(s):
    prepare_folder(s)

    # Yes: the text comes back and saves.
    typed_then_killed(s, "Kept through a kill")
    b, wb = start_instance(s)
    box = wait_offer(s, b)
    s.screenshot("recovery-offer")
    s.key("Return", window=box)
    s.wait_for(lambda: not windows(s, b, CONFIRM), 20, "the offer to close")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "the restored category's marker")
    front(s, wb)
    s.key("ctrl+s", window=wb)
    s.wait_for(lambda: b"Kept through a kill" in saved_text(s, CATEGORY), 20, "the recovered text saved")
    s.wait_for(lambda: not recovery_files(s, ".recovery"), 10, "the copies to go after the save")

    # SIGTERM: typed text is saved as at a close, the marker goes.
    type_text(s, wb, " and a term")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "the marker of the new edit")
    b.kill(signal.SIGTERM)
    s.check_equal(b.wait_exit(40), 0, "the exit code after SIGTERM")
    s.check(b"and a term" in saved_text(s, CATEGORY), "SIGTERM saved the category")
    s.check_equal(marked_files(s), [], "files left marked after SIGTERM")

    # Another instance saved the category after the killed one loaded it:
    # the recovered text arrives as an appended page, the other text stays.
    typed_then_killed(s, "Typed while another saved")
    other = s.path(CATEGORY + ".other")
    other.write_bytes(s.read(CATEGORY))
    os.replace(other, s.path(CATEGORY))
    d, wd = start_instance(s)
    box = wait_offer(s, d)
    s.key("Return", window=box)
    s.wait_for(lambda: not windows(s, d, CONFIRM), 20, "the offer to close")
    front(s, wd)
    s.key("ctrl+s", window=wd)
    s.wait_for(lambda: b"Typed while another saved" in saved_text(s, CATEGORY), 20, "the appended page saved")
    s.check(b"(recovered)" in saved_text(s, CATEGORY), "the appended page is captioned as recovered")
    s.check(b"and a term" in saved_text(s, CATEGORY), "the other instance's text is intact")
    front(s, wd)
    s.key("alt+F4", window=wd)
    s.check_equal(d.wait_exit(40), 0, "the exit code")

    # No: kept aside, not offered again.
    typed_then_killed(s, "Not wanted back")
    c, wc = start_instance(s)
    box = wait_offer(s, c)
    s.key("Tab", "space", window=box)
    s.wait_for(lambda: not windows(s, c, CONFIRM), 20, "the offer to close")
    s.wait_for(lambda: copy_holds(s, ".discarded", b"Not wanted back"), 10, "the copy kept aside")
    s.check(not recovery_files(s, ".recovery"), "no copy is left to offer")
    s.check(b"Not wanted back" not in saved_text(s, CATEGORY), "the discarded text stays out of the category")
    front(s, wc)
    s.key("alt+F4", window=wc)
    s.check_equal(c.wait_exit(40), 0, "the exit code")
    s.check_equal(marked_files(s), [], "files left marked")


harness.main(test)
