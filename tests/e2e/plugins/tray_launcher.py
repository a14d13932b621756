"""The launcher in the organizer's tray menu on a desktop with a tray: the
timer's entry is a submenu of minutes, and its "15" starts the timer shipped
in Plugins/ with "-t15" as its own argument (no shell in between). An
unchanged Plugins.xml is not rewritten by the menu opening."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness

MAIN_TITLE = "^Quirewell 1.9.2$"
HEADER = ['<?xml version="1.0" encoding="ISO-8859-1"?>', "<!-- Quirewell Plugins 1.0 - Do not change! -->",
          "<QuirewellPlugins>"]


def plugins_file(slots):
    """Plugins.xml with the given (name, path, option) per slot; the others cleared (" - ")."""
    lines = list(HEADER)
    for i in range(1, 11):
        name, path, option = slots.get(i, ("", " - ", ""))
        lines += [f'    <Plugin id = "{i}" >',
                  f'        <PluginName>     = "{name}" </PluginName>',
                  f'        <PluginPath>     = "{path}" </PluginPath>',
                  f'        <PluginOption>   = "{option}" </PluginOption>',
                  "    </Plugin>"]
    lines.append("</QuirewellPlugins>")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def timer_processes(folder):
    """(pid, arguments) of the running timers of this program folder."""
    program = str(folder / "Plugins" / "Ovenchime-Timer")
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                args = [a.decode() for a in f.read().split(b"\0") if a]
        except OSError:
            continue
        if args and os.path.realpath(args[0]) == os.path.realpath(program):
            found.append((int(entry), args[1:]))
    return found


def test(s):
    qw = s.start("qw")
    harness.close_welcome(s, qw)
    win = qw.wait_window(MAIN_TITLE)
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code of the first start")

    s.path("User.xml").write_bytes(s.read("User.xml").replace(b'"TASKBAR"', b'"TRAYSYMBOL"'))
    # Only the timer's slot is filled, so that its entry is the first after "Stay On Top".
    stored = plugins_file({3: ("Ovenchime-Timer", "Plugins/Ovenchime-Timer", "")})
    s.path("Plugins.xml").write_bytes(stored)
    old = time.time() - 3600
    os.utime(s.path("Plugins.xml"), (old, old))
    # A settings file for the timer, so that it opens no info dialog.
    s.path("Plugins/Ovenchime-Timer.ini").write_bytes(b"\xef\xbb\xbf\r\n300\r\n200\r\n")

    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE)
    icon = s.wait_tray_icon(qw)
    menu = s.open_tray_menu(qw, icon)
    time.sleep(0.5)
    # "Stay On Top" comes first, then the timer's entry.
    s.xdotool("key", "--delay", 150, "Down", "Down", "Right")
    time.sleep(0.8)
    s.screenshot("tray-menu-timer-minutes")
    s.xdotool("key", "--delay", 150, "Down", "Down", "Down", "Return")
    s.wait_for(lambda: timer_processes(s.folder), 30, "the timer to start")
    pid, args = timer_processes(s.folder)[0]
    s.check_equal(args, ["-t15"], "the timer's arguments")
    s.wait_for(lambda: menu not in s.popup_menus(qw), 10, "the menu to close")

    s.check_equal(s.read("Plugins.xml"), stored, "Plugins.xml after the menu opened")
    s.check(abs(os.stat(s.path("Plugins.xml")).st_mtime - old) < 1, "Plugins.xml was not rewritten")

    time.sleep(1.5)
    s.screenshot("timer-started")
    for timer, _ in timer_processes(s.folder):
        os.kill(timer, signal.SIGTERM)
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")


if __name__ == "__main__":
    harness.main(test, desktop=True)
