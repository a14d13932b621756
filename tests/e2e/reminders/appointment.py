"""An appointment entered through the dialog survives a restart: F8 opens
the reminder panel, its New button opens the appointment dialog, the typed
subject is confirmed, and after an exit and a new start the entry is in
ReminderData.xml and shown again."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup"))

import harness
from startup_files import close_welcome, wait_window

MAIN_TITLE = "^Quirewell 1.9.2$"


def entries(s):
    lines = s.read("ReminderData.xml").split(b"\r\n")
    return int(lines[3]), lines


def test(s):
    qw = s.start("qw")
    close_welcome(s, qw)
    win = wait_window(s, qw, MAIN_TITLE)
    s.wait_for(lambda: s.exists("ReminderData.xml"), timeout=20, what="the example reminders")
    count, _ = entries(s)
    s.check_equal(count, 2, "two example entries at the first start")

    s.key("F8", window=win)
    s.screenshot("panel-open")
    x, y = PANEL_NEW_BUTTON
    s.click(x, y, window=win)
    dialog = qw.wait_window("^New Date$", timeout=20)
    s.screenshot("dialog")
    s.key("ctrl+a", window=dialog)
    s.type("Dentist appointment", window=dialog)
    s.key("Return", window=dialog)
    s.wait_for(lambda: entries(s)[0] == 3, timeout=20, what="the new entry saved")
    s.screenshot("panel-with-entry")

    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")

    qw = s.start("qw")
    win = wait_window(s, qw, MAIN_TITLE)
    count, lines = entries(s)
    s.check_equal(count, 3, "the entry is still there after a restart")
    s.check(b"Dentist appointment" in lines, "the typed subject is a line of its own")
    s.screenshot("after-restart")
    s.key("alt+F4", window=win)
    s.check_equal(qw.wait_exit(30), 0, "exit code after the restart")


# The panel opens at the notebook's bottom-right corner; its New button is the
# first picture of its header.
PANEL_NEW_BUTTON = (int(os.environ.get("QW_E2E_NEW_X", "725")), int(os.environ.get("QW_E2E_NEW_Y", "61")))

harness.main(test)
