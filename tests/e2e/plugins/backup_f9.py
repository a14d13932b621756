"""F9 saves everything and opens the backup dialog; "Back up now" writes a
time-stamped archive into the program folder's Backup/ that holds the text
typed just before F9, and Backup.xml records it. The zip library (with the
compression and crypto libraries it brings) is loaded for the backup, not at
start."""

import os
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "locking"))

import harness  # noqa: E402
from locking_session import prepare_folder, start_instance, type_text  # noqa: E402

BACKUP_TITLE = "^Quirewell Backup$"
TYPED = "typed just before the backup"
ARCHIVE_LIBRARIES = ("libzip.so", "libcrypto.so", "libbz2.so")


def loaded_archive_libraries(app):
    with open(f"/proc/{app.pid}/maps") as maps:
        paths = {line.split()[-1] for line in maps if "/" in line}
    return sorted(p for p in paths if any(os.path.basename(p).startswith(n) for n in ARCHIVE_LIBRARIES))


def test(s):
    prepare_folder(s)
    qw, win = start_instance(s)
    time.sleep(1.5)
    type_text(s, win, TYPED)
    s.check_equal(loaded_archive_libraries(qw), [], "archive libraries loaded before the first backup")
    s.key("F9", window=win)
    dialog = qw.wait_window(BACKUP_TITLE, timeout=30)
    s.screenshot("backup-dialog")
    s.key("alt+b", window=dialog)
    backups = s.path("Backup")
    s.wait_for(lambda: backups.is_dir() and [n for n in os.listdir(backups) if n.endswith(".zip")], 30,
               "an archive in Backup/")
    names = [n for n in os.listdir(backups) if n.endswith(".zip")]
    s.check_equal(len(names), 1, "archives after one backup")
    s.check(names[0].startswith("Quirewell-Backup-"), f"archive name {names[0]}")
    with zipfile.ZipFile(backups / names[0]) as archive:
        s.check_equal(archive.testzip(), None, "every entry's CRC")
        inside = archive.namelist()
        s.check("User.xml" in inside, f"User.xml in the backup ({inside})")
        s.check(all("/" not in n and not n.endswith(".tmp") for n in inside), f"only flat data files ({inside})")
        typed = [n for n in inside if n.endswith(".qww") and
                 TYPED.encode() in archive.read(n).replace(b"\r\n", b"")]
        s.check(typed, "the text typed before F9 is in the backup")
    s.wait_file("Backup.xml")
    s.check(names[0].encode() in s.read("Backup.xml"), "Backup.xml names the last backup")
    s.check(any("libzip.so" in p for p in loaded_archive_libraries(qw)), "the zip library loaded for the backup")
    time.sleep(0.5)
    s.screenshot("backup-made")
    s.key("Escape", window=dialog)
    qw.wait_no_window(BACKUP_TITLE)
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")


if __name__ == "__main__":
    harness.main(test)
