"""Three files dragged from another program onto a text field: their paths
are written into the field as three lines in sorted order at the drop point,
and the category file keeps them after a save. The drag comes from a small
helper program (a stand-in for a file manager) over real XDND, driven with
xdotool; screenshots in build/e2e-artifacts/drop_three_files/."""

import os
import re
import time
from pathlib import Path

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
SOURCE = Path(os.environ["QW_BUILD_DIR"]) / "tests" / "e2e" / "fields" / "qw_dragsource"
# The second text field of the first tutorial page ("What is where").
FIELD_2 = (300, 560)


def test(s):
    files = s.folder.parent / "drop"
    files.mkdir()
    names = ["zebra.txt", "Apple notes.txt", "mango.txt"]
    for name in names:
        (files / name).write_text("x")
    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    harness.close_welcome(s, qw)
    x, y, _, _ = s.geometry(win)

    source = s.start(str(SOURCE), args=[str(files / n) for n in names])
    src = source.wait_window("^Drag source", timeout=20)
    s.xdotool("windowmove", src, x + 20, y + 240)
    s.xdotool("windowraise", src)
    time.sleep(0.5)
    sx, sy, _, _ = s.geometry(src)
    s.xdotool("mousemove", sx + 100, sy + 60)
    s.xdotool("mousedown", 1)
    tx, ty = x + FIELD_2[0], y + FIELD_2[1]
    for step in range(1, 21):
        s.xdotool("mousemove", sx + 100 + (tx - sx - 100) * step // 20, sy + 60 + (ty - sy - 60) * step // 20)
        time.sleep(0.05)
    time.sleep(0.3)
    s.xdotool("mousemove", tx + 1, ty)
    time.sleep(0.3)
    s.xdotool("mouseup", 1)
    s.wait_for(lambda: source.windows("^Drag source (dropped|refused)$"), 20, "the drop to end")
    s.check(source.windows("^Drag source dropped$"), "the organizer took the drop")
    s.screenshot("after-drop")

    s.key("ctrl+s", window=win)
    category = "01-01-Category.qww"
    sorted_paths = [str(files / n).encode("cp1252") for n in sorted(names, key=str.lower)]

    def saved():
        data = s.read(category) if s.exists(category) else b""
        return all(p in data for p in sorted_paths)

    s.wait_for(saved, 20, "the dropped paths in the category file")
    data = s.read(category)
    positions = [data.index(p) for p in sorted_paths]
    s.check(positions == sorted(positions), f"paths in sorted order: {positions}")
    # Each path on a line of its own, none glued to the text it was dropped after.
    for p in sorted_paths:
        s.check(re.search(rb"(\\[a-z]+-?\d* |\})" + re.escape(p) + rb"\\par", data) is not None,
                f"{p!r} is a line of its own")
    source.close()
    s.key("alt+F4", window=win)
    s.check(qw.wait_exit(40) == 0, "exit code")


if __name__ == "__main__":
    harness.main(test, desktop=True)
