"""Ovenchime-Timer as a reminder alarm starts it, and its settings file.

First start with "-t0" "-sNow:_Dentist": the info dialog opens, the timer
shows the text and "Remind me later!" instead of the time, Escape closes it,
and "Ovenchime-Timer.ini" is written beside the program. A second start finds
the window where the file put it, and leaves an unchanged file alone.
"""

import re
import subprocess

import harness

INI = "Plugins/Ovenchime-Timer.ini"
TIMER = "^Ovenchime-Timer$"
INFO = "^Ovenchime Timer Version 2.6$"


def named(s, app, pattern):
    """Visible windows of the program whose title matches; the title is checked
    here because xdotool joins --pid and --name with "or"."""
    found = []
    for w in app.windows():
        try:
            if re.search(pattern, s.title(w)):
                found.append(w)
        except harness.Failure:
            pass  # the window went while looking
    return found


def wait_named(s, app, pattern, size=None, timeout=30):
    """A window of the title (and size), once it is there."""
    found = []

    def probe():
        if not app.running():
            raise harness.Failure(f"{app.program} ended before a window {pattern} appeared")
        found[:] = [w for w in named(s, app, pattern) if size is None or s.geometry(w)[2:] == size]
        return bool(found)

    s.wait_for(probe, timeout, f"window {pattern}")
    return found[0]


def pixels(s, path, x, y, w, h):
    """RGB triples of a rectangle of a screenshot."""
    out = subprocess.run(["convert", str(path), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                         env=s.env(), capture_output=True, text=True, timeout=30, check=True).stdout
    result = []
    for line in out.splitlines()[1:]:
        colour = line.split("(", 1)[1].split(")", 1)[0].split(",")
        result.append(tuple(int(float(c)) for c in colour[:3]))
    return result


def test(s):
    s.check(not s.exists(INI), "no settings file before the first start")
    timer = s.start("Plugins/Ovenchime-Timer", args=["-t0", "-sNow:_Dentist"],
                    env={"QT_MEDIA_BACKEND": "gstreamer"})
    win = wait_named(s, timer, TIMER, size=(171, 238))
    x, y, w, h = s.geometry(win)

    # The first start opens the info dialog; Escape closes it and the timer stays.
    info = wait_named(s, timer, INFO, size=(483, 456))
    s.screenshot("first-start")
    s.key("Escape", window=info)
    s.wait_for(lambda: not named(s, timer, INFO), 20, "the info dialog to close")
    s.check(timer.running, "the timer runs on after the info dialog closed")

    # Reminder mode: the red "Remind me later!" button covers the time, and the
    # text line below it carries dark text on the light display.
    shot = s.screenshot("reminder")  # the whole screen: the oval window's shape confuses a window grab
    x, y, w, h = s.geometry(win)
    button = pixels(s, shot, x + 34, y + 52, 100, 16)
    red = [p for p in button if p[0] > 150 and p[1] < 120 and p[2] < 110]
    s.check(len(red) > len(button) * 0.5, f"'Remind me later!' button shown ({len(red)} of {len(button)} red)")
    white_text = [p for p in button if min(p) > 220]
    s.check(len(white_text) > 20, "the button has its caption")
    # Below it, the text line: dark letters on white, or white ones on the alarm
    # colour while it blinks; the line is looked at until a dark-on-white phase
    # comes round, so the blink's phase at the first picture does not matter.
    counts = {}

    def dark_on_light():
        text_line = pixels(s, s.screenshot("reminder-text"), x + 36, y + 77, 98, 10)
        counts["dark"] = len([p for p in text_line if max(p) < 110])
        counts["light"] = len([p for p in text_line if min(p) > 220])
        return min(counts["dark"], counts["light"]) > 15

    try:
        s.wait_for(dark_on_light, 10, "dark letters on the light text line", interval=0.3)
        drawn = True
    except Exception:
        drawn = False
    s.check(drawn, f"the text 'Now: Dentist' is drawn ({counts.get('dark')} dark, {counts.get('light')} light)")

    s.key("Escape", window=win)
    s.check_equal(timer.wait_exit(30), 0, "exit code after Escape")
    ini = s.read(INI)
    s.check(ini.startswith(b"\xef\xbb\xbf"), "settings file starts with a UTF-8 byte-order mark")
    lines = ini[3:].split(b"\r\n")
    s.check_equal(len(lines), 4, "three lines, each ended by CR LF")
    s.check_equal(lines[0], b"", "no sound file chosen yet")
    left, top = int(lines[1]), int(lines[2])
    s.check_equal((left, top), (x, y), "the window's place is stored")

    # Second start: the stored place is used; no info dialog; nothing changed, nothing written.
    stored = b"\xef\xbb\xbf\r\n300\r\n200\r\n"
    s.path(INI).write_bytes(stored)
    timer = s.start("Plugins/Ovenchime-Timer", args=["-t15"], env={"QT_MEDIA_BACKEND": "gstreamer"})
    win = wait_named(s, timer, TIMER, size=(171, 238))
    s.wait_for(lambda: s.geometry(win)[:2] == (300, 200), 10, "window at the stored place")
    s.screenshot("second-start")
    s.check(not named(s, timer, INFO), "no info dialog once the settings file exists")
    s.key("Escape", window=win)
    s.check_equal(timer.wait_exit(30), 0, "exit code of the second run")
    s.check_equal(s.read(INI), stored, "unchanged settings are not rewritten")


if __name__ == "__main__":
    harness.main(test)
