"""The freeform editor in the real window: F5 opens it over a page of two
fields, the upper field's right edge is dragged with the mouse, Insert puts
a new field into the room made, Enter keeps the arrangement; after a restart
the page has the same layout (screenshots in build/e2e-artifacts/freeform_layout/)."""

import re
import time

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
# The page of the tutorial's first category is replaced by one of two fields,
# one above the other (TWO_FIELDS_HORIZONTAL), before the second start.
# In the 1440 x 900 window the notebook starts at 30, 30 and is 1230 wide:
# the upper field's frame ends near x = 1253.
RIGHT_EDGE = (1240, 200)


def rects(data):
    """The stored field rectangles of the first page, in file order."""
    first = data.split(b"</Page>")[0]
    return re.findall(rb"<FieldPositon>(.*?)</FieldPositon>", first, re.S)


def test(s):
    qw = s.start("qw")
    harness.close_welcome(s, qw)
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    time.sleep(1.5)
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(40), 0, "exit code")
    data = s.read("01-01-Category.qww")
    data = re.sub(rb'(<PageDesign>\s*= ")[A-Z_]+(")', rb"\g<1>TWO_FIELDS_HORIZONTAL\g<2>", data, count=1)
    (s.folder / "01-01-Category.qww").write_bytes(data)

    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    time.sleep(2)
    s.key("F5", window=win)
    time.sleep(0.5)
    s.screenshot("editor-open")
    s.xdotool("mousemove", "--window", win, *RIGHT_EDGE)
    s.xdotool("mousedown", 1)
    x, y = RIGHT_EDGE
    for step in range(1, 21):
        s.xdotool("mousemove", "--window", win, x - 20 * step, y)
        time.sleep(0.02)
    s.xdotool("mouseup", 1)
    time.sleep(0.3)
    s.screenshot("right-edge-dragged")
    s.key("Insert", window=win)
    time.sleep(0.5)
    s.screenshot("field-inserted")
    s.key("Return", window=win)
    time.sleep(0.3)
    before = s.read("01-01-Category.qww")
    s.key("ctrl+s", window=win)
    saved = s.wait_file("01-01-Category.qww", 20, changed_from=before)
    first_page = saved.split(b"</Page>")[0]
    s.check(b'"FREEFORM"' in first_page, "the page is a freeform page")
    layout = rects(saved)
    s.check(len(layout) >= 3, f"three fields stored: {layout}")
    s.screenshot("after-ok")
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(40), 0, "exit code")

    # After a restart the page is laid out from the stored rectangles; the
    # editor opened and cancelled saves them unchanged.
    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    time.sleep(2)
    s.screenshot("after-restart")
    s.key("F5", window=win)
    time.sleep(0.3)
    s.key("Escape", window=win)
    time.sleep(0.3)
    before = s.read("01-01-Category.qww")
    s.key("ctrl+s", window=win)
    time.sleep(1.5)
    again = s.read("01-01-Category.qww")
    s.check(b'"FREEFORM"' in again.split(b"</Page>")[0], "still a freeform page")
    s.check_equal(rects(again), layout, "the layout is back")
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(40), 0, "exit code")


if __name__ == "__main__":
    harness.main(test)
