"""A program folder of the older format (tests/fixtures/legacy/folder): the
real program converts its settings, asks whether to convert the categories,
is answered Yes, and then shows the converted notes; the old files are kept
under -deprecated- names (screenshots in build/e2e-artifacts/old_folder/)."""

import os
import shutil
import time
from pathlib import Path

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
FIXTURE = Path(os.environ["QW_SOURCE_DIR"]) / "tests" / "fixtures" / "legacy" / "folder"
MARKER = "typed after the conversion"

# A 1600 x 1000 screen at the default zoom of 90 gives a 1440 x 900 window
# with the notebook at 30, 30 and category button n at 1285, 125 + 34 (n - 1).
FIELD_1 = (300, 250)


def button(n):
    return 1340, 125 + 34 * (n - 1) + 13


def answer(s, app, title, key, shot):
    """Waits for a box with this title, screenshots it and presses `key`
    on it until it is gone; returns when it is."""
    s.wait_for(lambda: bool(app.windows(title)) or not app.running(), 40, f"a box {title}")
    s.check(app.running(), f"the program runs while {title} is to be answered")
    box = app.windows(title)[0]
    time.sleep(0.3)
    s.screenshot(shot)

    def gone():
        if box not in app.windows(title):
            return True
        s.key(key, window=box)
        time.sleep(0.4)
        return box not in app.windows(title)

    s.wait_for(gone, 20, f"the box {title} to close", interval=0.3)


def test(s):
    for name in os.listdir(FIXTURE):
        shutil.copy(FIXTURE / name, s.folder / name)

    qw = s.start("qw")
    answer(s, qw, "^Information$", "Return", "settings-converted")
    answer(s, qw, "^Confirm$", "Return", "question")  # Yes is the default button
    answer(s, qw, "^Information$", "Return", "categories-converted")
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    time.sleep(1.0)
    s.screenshot("converted-category-1")

    for name in ("-deprecated-Config.kv3", "-deprecated-01 Site.KV3", "-deprecated-02 Site.KV3"):
        s.check(s.exists(name), f"{name} exists")
        s.check_equal(s.read(name), (FIXTURE / name.replace("-deprecated-", "").replace(
            "01 Site.KV3", "01 Site.kv3")).read_bytes(), f"{name} holds the old file")
    for name in ("Config.kv3", "01 Site.kv3", "02 Site.KV3"):
        s.check(not s.exists(name), f"{name} is gone")

    # The first tab shows the converted page: text typed behind it is saved
    # together with the text the conversion put there.
    s.click(*FIELD_1, window=win)
    time.sleep(0.3)
    s.key("ctrl+End", window=win)
    s.type(" " + MARKER, window=win)
    before = s.read("01-01-Category.qww")
    s.click(*button(2), window=win)
    s.wait_file("01-01-Category.qww", 20, changed_from=before)
    saved = s.read("01-01-Category.qww")
    field = saved[saved.index(b"Call the plumber"):]
    field = field[:field.index(b"</FieldContent>")]
    s.check(MARKER.encode() in field, "the typed text follows the converted text in the same field")
    time.sleep(1.0)
    s.screenshot("converted-category-2")

    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(40), 0, "exit code")

    # Converted once: the next start asks nothing.
    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    s.check(not qw.windows("^Confirm$") and not qw.windows("^Information$"), "no question the second time")
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(40), 0, "exit code")


harness.main(test, desktop=True)
