"""The search in the real window: F4 into the frame search box, a word
typed, F3 shows the first hit selected in its field (what is typed then
replaces it, and reaches the file), F3 goes on, a word that occurs nowhere
beeps and turns the search text red, Shift+F3 lists every hit.
Screenshots in build/e2e-artifacts/search_window/."""

import time

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"


def test(s):
    qw = s.start("qw")
    harness.close_welcome(s, qw)
    win = qw.wait_window(MAIN_TITLE)
    time.sleep(1.5)  # the start-up stages finish

    # The first "lentil" after the Tutorial (1-1) is the recipe's title in Examples (1-2).
    s.key("F4", window=win)
    time.sleep(0.3)
    s.type("lentil", window=win)
    s.key("F3", window=win)
    time.sleep(1)
    s.screenshot("hit")

    # The hit is the selection: typing replaces it, and leaving saves it.
    before = s.read("01-02-Category.qww")
    s.check(b"Lentil soup for four" in before, "Examples holds the recipe")
    s.type("Bean", window=win)
    s.key("ctrl+s", window=win)
    saved = s.wait_file("01-02-Category.qww", 20, changed_from=before)
    s.check(b"Bean soup for four" in saved, "the selected hit was replaced by what was typed")

    # F3 goes on: the lentils of the ingredients.
    s.key("F3", window=win)
    time.sleep(1)
    s.screenshot("next-hit")

    # A word that occurs nowhere: back at the start, red text.
    s.key("F4", window=win)
    time.sleep(0.3)
    s.type("qwzxv", window=win)
    s.key("F3", window=win)
    time.sleep(1.5)
    s.screenshot("not-found")

    # Every hit at once.
    s.key("F4", window=win)
    time.sleep(0.3)
    s.type("search", window=win)
    s.key("shift+F3", window=win)
    time.sleep(2)
    s.screenshot("all-hits")

    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(40), 0, "exit code")


if __name__ == "__main__":
    harness.main(test)
