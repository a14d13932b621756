"""What a killed instance leaves and how the next start deals with it. The
killed instance's record names it as the setter of the category's marker, so
the next instance's question is the one for a marker left by an instance that
ended without closing, and Ignore frees the marker and the record together.
Temporary and backup files of saves that a crash left long ago are gone
after the next start; a fresh one, which a save under way may own, stays."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from locking_session import *  # noqa: F401,F403
from locking_session import harness

CATEGORY = "01-01-Category.qww"
GUID = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"
OLD_TEMPORARY = "Column2.xml_" + GUID + ".tmp"
OLD_BACKUP = "01-03-Category.qww_ds_" + GUID + ".tmp"
FRESH_TEMPORARY = "Column3.xml_" + GUID + ".tmp"


def records(s):
    """The instance records in the folder: name -> their lines."""
    out = {}
    for p in s.folder.iterdir():
        if p.name.startswith("Instance_") and p.name.endswith(".run"):
            out[p.name] = p.read_text().splitlines()
    return out


def test(s):
    prepare_folder(s)
    a, wa = start_instance(s)
    time.sleep(2)
    type_text(s, wa, "Typed, never saved")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "A's marker")
    s.wait_for(lambda: bool(records(s)), 10, "A's instance record")
    (record_name, lines), = records(s).items()
    s.check(f"pid={a.pid}" in lines, "the record names A's process")
    s.check(f"marked={CATEGORY}" in lines, "the record names the marked category")

    a.kill()
    s.check(read_only(s, CATEGORY), "the marker outlives the killed instance")
    s.check(record_name in records(s), "the record outlives the killed instance")

    # What crashed saves left: an hour old, and one a save may still own.
    an_hour_ago = time.time() - 3600
    for name in (OLD_TEMPORARY, OLD_BACKUP, FRESH_TEMPORARY):
        (s.folder / name).write_bytes(b"left by a crash\r\n")
    for name in (OLD_TEMPORARY, OLD_BACKUP):
        os.utime(s.folder / name, (an_hour_ago, an_hour_ago))

    c, wc = start_instance(s)
    time.sleep(2)
    s.check(not s.exists(OLD_TEMPORARY), "the old temporary file is cleaned at the start")
    s.check(not s.exists(OLD_BACKUP), "the old backup file is cleaned at the start")
    s.check(s.exists(FRESH_TEMPORARY), "a fresh temporary file stays")
    s.check(record_name in records(s), "the record stays while its marker is there")

    before = s.read(CATEGORY)
    type_text(s, wc, "c")
    wait_question(s, c)
    s.screenshot("marker-left-by-an-ended-instance")
    s.check_equal(s.read(CATEGORY), before, "the file while the question is open")
    answer_question(s, c, ignore=True)
    s.wait_for(lambda: not read_only(s, CATEGORY), 10, "Ignore freeing the ended instance's marker")
    # Only a marker recognised as left by the ended instance takes its record along.
    s.wait_for(lambda: record_name not in records(s), 10, "the ended instance's record to go with its marker")

    type_text(s, wc, "Typed by C")
    s.wait_for(lambda: read_only(s, CATEGORY), 10, "C's marker")
    s.check_equal(len(records(s)), 1, "C's own record")
    front(s, wc)
    s.key("alt+F4", window=wc)
    s.check_equal(c.wait_exit(40), 0, "C's exit code")
    s.check(b"Typed by C" in saved_text(s, CATEGORY), "C's text is saved")
    s.check_equal(marked_files(s), [], "files left marked")
    s.check_equal(records(s), {}, "instance records after a clean exit")
    (s.folder / FRESH_TEMPORARY).unlink()


harness.main(test)
