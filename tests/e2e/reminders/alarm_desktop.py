"""An appointment a minute ahead raises the alarm window while the organizer
is minimized to the task bar: the window is on top of the desktop with the
appointment's subject, and the main window stays minimized. An OVENCHIME
appointment starts the countdown timer of launcher slot 3 with its text."""

import datetime
import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup"))

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
ALARM_TITLE = "^Quirewell - Reminder$"


def reminder_file(when, subject, alarm="POPUP"):
    lines = ['<?xml version="1.0" encoding="ISO-8859-1"?>', "<QuirewellReminderData>", "<ReminderDataRows>", "1",
             "</ReminderDataRows>", "<ReminderDataSets>", '<DataSet id= "1" >',
             str(when.year), str(when.month), str(when.day), str(when.hour), str(when.minute),
             subject, "", "Normal", alarm, "0", "0", "0", "ATDATE", "Category", "Page", "Field", "NONE", "", "0",
             "Free1", "Free2", "</DataSet>", "</ReminderDataSets>", "</QuirewellReminderData>"]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def test(s):
    qw = s.start("qw")
    harness.close_welcome(s, qw)
    win = qw.wait_window(MAIN_TITLE)
    s.wait_for(lambda: s.exists("ReminderData.xml"), timeout=20, what="the example reminders")
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code of the first start")

    due = (datetime.datetime.now() + datetime.timedelta(minutes=1)).replace(second=0, microsecond=0)
    with open(s.path("ReminderData.xml"), "wb") as f:
        f.write(reminder_file(due, "Dentist appointment"))

    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE)
    s.key("F12", window=win)
    s.wait_for(lambda: s.wm_state(win) == "Iconic", 20, "the window to be minimized")
    alarm = qw.wait_window(ALARM_TITLE, timeout=100)
    s.screenshot("alarm-window")
    s.check(s.wm_state(win) == "Iconic", "the main window stays minimized")
    s.check(datetime.datetime.now() >= due, "the alarm came at its time, not before")
    qw.close(alarm)
    qw.wait_no_window(ALARM_TITLE, timeout=20)
    s.activate(win)
    s.wait_for(lambda: s.wm_state(win) == "Normal", 20, "the window to come back")
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")
    s.check(s.exists("ReminderAlarms.txt"), "the shown alarm is remembered beside the data")

    # The countdown timer in slot 3, started with the subject as its text.
    shutil.copy(os.path.join(os.environ["QW_SOURCE_DIR"], "tests/fixtures/plugins/linux-defaults.xml"),
                s.path("Plugins.xml"))
    due = (datetime.datetime.now() + datetime.timedelta(minutes=1)).replace(second=0, microsecond=0)
    with open(s.path("ReminderData.xml"), "wb") as f:
        f.write(reminder_file(due, "Tea is ready", "OVENCHIME"))
    qw = s.start("qw", env={"QT_MEDIA_BACKEND": "gstreamer"})
    win = qw.wait_window(MAIN_TITLE)
    found = []

    def timer_started():
        out = s.xdotool("search", "--name", "^Ovenchime", check=False).split()
        found[:] = [int(s.xdotool("getwindowpid", w, check=False).strip() or 0) for w in out]
        found[:] = [pid for pid in found if pid > 0]
        return bool(found)

    s.wait_for(timer_started, 100, "the countdown timer to start")
    s.check(datetime.datetime.now() >= due, "the timer came at its time, not before")
    time.sleep(1)
    s.screenshot("timer-started")
    with open(f"/proc/{found[0]}/cmdline", "rb") as f:
        arguments = f.read().split(b"\0")[1:-1]
    s.check_equal(arguments, [b"-t0", b"-sNow:_Tea_is_ready"], "the timer's parameters")
    s.check_equal(qw.windows(ALARM_TITLE), [], "no alarm window when the timer started")
    os.kill(found[0], signal.SIGTERM)
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code after the timer alarm")


harness.main(test, desktop=True)
