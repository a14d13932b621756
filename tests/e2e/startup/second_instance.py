"""A second start while the first runs brings the first window forward and
ends at once, without touching a file; with the single-instance setting off
a second instance runs beside the first."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from startup_files import close_welcome, wait_window, windows

MAIN_TITLE = "^Quirewell 1.9.2$"


def snapshot(s):
    return {p.name: p.read_bytes() for p in s.folder.iterdir() if p.is_file()}


def first_start(s):
    qw = s.start("qw")
    close_welcome(s, qw)
    return qw, wait_window(s, qw, MAIN_TITLE)


def pixel(s, x, y):
    """The colour at x, y of the screen as (r, g, b)."""
    shot = s.screenshot("probe")
    out = subprocess.run(["convert", str(shot), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, timeout=30).stdout
    match = re.search(r"\((\d+),(\d+),(\d+)", out.splitlines()[-1])
    return tuple(int(v) for v in match.groups())


def is_red(color):
    return color[0] > 200 and color[1] < 60 and color[2] < 60


def cover_screen(s):
    """Covers the screen with a red picture window, so a window coming forward shows."""
    picture = s.artifacts / "cover.png"
    subprocess.run(["convert", "-size", "1600x1000", "xc:red", str(picture)], check=True, timeout=30)
    viewer = subprocess.Popen(["display", "-geometry", "+0+0", str(picture)], env=s.env(),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    s.wait_for(lambda: is_red(pixel(s, 400, 400)), 20, "the red cover over the first window")
    return viewer


def test(s):
    first, win = first_start(s)
    before = snapshot(s)
    viewer = cover_screen(s)

    second = s.start("qw")
    s.check_equal(second.wait_exit(20), 0, "the second start ends")
    s.check(first.running(), "the first instance runs on")
    s.check(not second.windows(), "the second start showed no window")
    # The notebook's paper is in front of the cover again.
    s.wait_for(lambda: not is_red(pixel(s, 400, 400)), 10, "the first window brought forward")
    s.screenshot("first-brought-forward")
    viewer.kill()
    viewer.wait(10)
    s.check_equal(snapshot(s), before, "the second start wrote nothing")

    # With the setting off the title changes, so a later start runs beside it.
    s.key("alt+F4", window=wait_window(s, first, MAIN_TITLE))
    s.check_equal(first.wait_exit(30), 0, "exit code of the first")
    user = s.read("User.xml").replace(b'<userStartOneInstance> = "TRUE"', b'<userStartOneInstance> = "FALSE"')
    (s.folder / "User.xml").write_bytes(user)
    a = s.start("qw")
    wait_window(s, a, "^Quirewell Organizer$")
    b = s.start("qw")
    wait_window(s, b, "^Quirewell Organizer$")
    s.check(a.running() and b.running(), "both instances run")
    s.key("alt+F4", window=wait_window(s, b, "^Quirewell Organizer$"))
    s.check_equal(b.wait_exit(30), 0, "exit code of the second")
    # The other one by its exit icon (19 x 19 at 1419, 6 in a 1440 pixels wide window).
    s.click(1428, 15, window=wait_window(s, a, "^Quirewell Organizer$"))
    s.check_equal(a.wait_exit(30), 0, "exit code after a click on the exit icon")


harness.main(test)
