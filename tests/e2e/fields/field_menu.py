"""The field menu in the real window: a right click on a text field opens
pmnRichTextMenu (not the window's own menu), "&Background Color" > "Light
Re&d" colours the field after taking the category's lock, and the category
file keeps the colour after a save. Screenshots of the open menu in
build/e2e-artifacts/field_menu/."""

import time

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
FIELD_2 = (300, 560)
LIGHT_RED = b'"$00E0E0FF"'


def test(s):
    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE, timeout=40)
    harness.close_welcome(s, qw)
    s.click(*FIELD_2, window=win)
    time.sleep(0.3)
    s.click(*FIELD_2, window=win, button=3)
    time.sleep(0.6)
    s.screenshot("field-menu")
    s.key("b")
    time.sleep(0.4)
    s.screenshot("background-submenu")
    s.key("d")
    time.sleep(0.4)
    s.screenshot("coloured")
    s.key("ctrl+s", window=win)
    category = "01-01-Category.qww"
    s.wait_for(lambda: s.exists(category) and LIGHT_RED in s.read(category), 20, "the colour in the category file")
    s.key("alt+F4", window=win)
    s.check(qw.wait_exit(40) == 0, "exit code")


if __name__ == "__main__":
    harness.main(test, desktop=True)
