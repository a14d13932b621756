"""The configuration dialog on a desktop with a tray: the tray menu with the
default launcher slots, "&Skin..." opening the dialog on its Skins page, the
Plugins and Backup pages, and a new skin written to User.xml through OK."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402

MAIN_TITLE = "^Quirewell 1.9.2$"
CONFIG_TITLE = "^Quirewell 1.9.2 Configuration$"
ESC_ON = b"<userClosingWithESC>       = \"TRUE\""


def test(s):
    qw = s.start("qw")
    harness.close_welcome(s, qw)
    win = qw.wait_window(MAIN_TITLE)
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code of the first start")
    s.path("User.xml").write_bytes(s.read("User.xml").replace(b'"TASKBAR"', b'"TRAYSYMBOL"'))

    qw = s.start("qw")
    win = qw.wait_window(MAIN_TITLE)
    icon = s.wait_tray_icon(qw)
    menu = s.open_tray_menu(qw, icon)
    time.sleep(0.5)
    s.screenshot("tray-menu-defaults")
    s.check(s.exists("Plugins.xml"), "the default slots were saved at the first menu opening")
    plugins = s.read("Plugins.xml")
    s.check_equal(plugins.count(b"\r\n"), 54, "lines of Plugins.xml")
    s.choose_in_menu(qw, menu, "s")
    dialog = qw.wait_window(CONFIG_TITLE, timeout=30)
    time.sleep(0.5)
    s.screenshot("config-skins")
    s.key("ctrl+Tab", window=dialog)
    time.sleep(0.4)
    s.screenshot("config-plugins")
    s.key("ctrl+Tab", window=dialog)
    time.sleep(0.4)
    s.screenshot("config-backup")
    s.key("Escape", window=dialog)
    qw.wait_no_window(CONFIG_TITLE)
    s.check_equal(s.read("Plugins.xml"), plugins, "Plugins.xml after a cancelled dialog")

    # F10 opens the Info page: "Close Quirewell with Esc" goes to User.xml.
    user = s.read("User.xml")
    s.key("F10", window=win)
    dialog = qw.wait_window(CONFIG_TITLE, timeout=30)
    time.sleep(0.5)
    s.key("alt+e", window=dialog)
    time.sleep(0.3)
    s.screenshot("config-info")
    s.key("Return", window=dialog)
    qw.wait_no_window(CONFIG_TITLE)
    changed = s.wait_file("User.xml", changed_from=user)
    s.check(ESC_ON in changed, "closing with Esc switched on in User.xml")

    # A new skin from the tray's "&Skin...": User.xml names it and the window takes it.
    user = changed
    menu = s.open_tray_menu(qw, icon)
    s.choose_in_menu(qw, menu, "s")
    dialog = qw.wait_window(CONFIG_TITLE, timeout=30)
    time.sleep(0.5)
    s.key("Tab", "Home", "Down", window=dialog)
    time.sleep(0.3)
    s.screenshot("config-skin-chosen")
    s.key("Return", window=dialog)
    qw.wait_no_window(CONFIG_TITLE)
    changed = s.wait_file("User.xml", changed_from=user)
    s.check(b"Skins/Seaglass" in changed, "the chosen skin in User.xml")
    s.check(ESC_ON in changed, "the earlier setting stays")
    time.sleep(1)
    s.screenshot("after-new-skin")
    qw.close(win)
    s.check_equal(qw.wait_exit(30), 0, "exit code")


if __name__ == "__main__":
    harness.main(test, desktop=True)
