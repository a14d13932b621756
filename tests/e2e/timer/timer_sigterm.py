"""SIGTERM ends the timer as a close does: at a first start (no settings
file yet, the info dialog open) the settings file is written."""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness
from timer_reminder import INFO, INI, TIMER, wait_named


def test(s):
    s.check(not s.exists(INI), "no settings file before the first start")
    timer = s.start("Plugins/Ovenchime-Timer", env={"QT_MEDIA_BACKEND": "gstreamer"})
    wait_named(s, timer, TIMER, size=(171, 238))
    wait_named(s, timer, INFO)
    timer.kill(signal.SIGTERM)
    s.check_equal(timer.wait_exit(30), 0, "exit code after SIGTERM")
    s.check(s.exists(INI), "SIGTERM wrote the settings as a close does")
    s.check(s.read(INI).startswith(b"\xef\xbb\xbf"), "a whole settings file")


if __name__ == "__main__":
    harness.main(test)
