"""The category's print preview in the real window: F6 and Ctrl+P open the
companion library's preview over the main window, typed text that was not
saved yet is in the category file by then, and closing the preview leaves
the organizer running as before."""

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
PREVIEW_TITLE = "^Print Preview - "


def test(s):
    qw = s.start("qw")
    harness.close_welcome(s, qw)
    win = qw.wait_window(MAIN_TITLE)
    # Typed into the first field of the first page, not saved yet.
    s.click(400, 300, window=win)
    s.type("Xylophone", window=win)
    s.check(b"Xylophone" not in s.read("01-01-Category.qww"), "the typed word is not saved before")
    for key in ("F6", "ctrl+p"):
        s.key(key, window=win)
        preview = qw.wait_window(PREVIEW_TITLE, timeout=30)
        s.screenshot("preview-" + key.replace("+", "-"))
        s.check(b"Xylophone" in s.read("01-01-Category.qww"), "the category is saved for the preview")
        s.key("Escape", window=preview)
        qw.wait_no_window(PREVIEW_TITLE, timeout=20)
    s.check(qw.running, "the organizer runs on after the previews")
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")


harness.main(test, desktop=True)
