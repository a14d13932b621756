"""End-to-end harness: the real programs in a temporary program folder under Xvfb.

A test is a plain Python script registered with qw_e2e_test() in CMake:

    import harness

    with harness.Session() as s:              # copies build/Quirewell, starts Xvfb
        qw = s.start("qw")                    # or "Plugins/Chorepad", args=["-m"]
        win = qw.wait_window("Quirewell")     # window id, by title (regular expression)
        s.key("ctrl+s", window=win)           # xdotool key names
        s.type("hello", window=win)
        s.click(120, 80, window=win)          # relative to the window
        s.screenshot("after-typing")          # PNG in build/e2e-artifacts/<test>/
        qw.close()                            # closes the window like a user would
        assert qw.wait_exit(20) == 0
        s.check(s.read("User.xml").startswith(b"<?xml"), "User.xml written")

Everything waits for a condition with a timeout (wait_window, wait_exit,
wait_for, wait_file) instead of sleeping a fixed time. On failure the
programs' output is printed and the folder is kept when QW_E2E_KEEP=1.

Two modes. The bare mode (the default) runs no window manager: focus is
given with XSetInputFocus (windowfocus), a minimized window stays mapped and
there is no tray. The desktop mode, Session(desktop=True), runs icewm on the
X server, with its task bar and system tray; the session starts only once
the window manager and the tray are up. It is for what a window manager
decides: minimizing and restoring, "-m", task-bar buttons, tray icons and
their menus, window icons:

    with harness.Session(desktop=True) as s:
        ...
        s.wait_for(lambda: s.wm_state(win) == "Iconic", 10, "minimized")
        s.check(not s.in_task_bar(win), "no task-bar button")
        icon = s.wait_tray_icon(app)          # the program's icon in the tray
        s.click_tray_icon(icon, button=3)     # its menu
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PROGRAM_DIR = Path(os.environ.get("QW_PROGRAM_DIR", "build/Quirewell"))
BUILD_DIR = Path(os.environ.get("QW_BUILD_DIR", "build"))
SOURCE_DIR = Path(os.environ.get("QW_SOURCE_DIR", "."))


class Failure(AssertionError):
    pass


def _test_name():
    return Path(sys.argv[0]).stem


def _xlib():
    import ctypes
    import ctypes.util

    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def _selection_owner(display_name, selection):
    """The window owning an X selection (0 for none), e.g. the system tray's."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        return 0
    try:
        return xlib.XGetSelectionOwner(display, xlib.XInternAtom(display, selection.encode(), 0))
    finally:
        xlib.XCloseDisplay(display)


def _send_delete_window(display_name, window):
    """Sends WM_DELETE_WINDOW to a window through libX11 (no window manager runs)."""
    import ctypes
    import ctypes.util

    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 16)]

    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise Failure(f"cannot open display {display_name}")
    try:
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = window
        event.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


class App:
    """One started program: its process, log and windows."""

    def __init__(self, session, program, args, env):
        self.session = session
        self.program = program
        self.log_path = session.artifacts / f"{Path(program).name}-{len(session.apps)}.log"
        self._log = open(self.log_path, "wb")
        path = Path(program) if Path(program).is_absolute() else session.folder / program
        self.proc = subprocess.Popen(
            [str(path), *args],
            cwd=str(path.parent),
            env=env,
            stdout=self._log,
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def windows(self, name=None, visible=True):
        """Window ids of this process (optionally whose title matches `name`)."""
        cmd = ["search"]
        if visible:
            cmd.append("--onlyvisible")
        cmd += ["--pid", str(self.pid)]
        if name is not None:
            # --all: both the process and the title must match (xdotool's default
            # is either); the pattern has to come last.
            cmd = cmd[:1] + ["--all"] + cmd[1:] + ["--name", name]
        out = self.session.xdotool(*cmd, check=False)
        return [w for w in out.split() if w]

    def wait_window(self, name=None, timeout=30, visible=True):
        """Waits until this process shows a window (title matching `name`)."""
        found = []

        def probe():
            if not self.running():
                raise Failure(f"{self.program} ended (code {self.proc.returncode}) before its window appeared")
            found[:] = self.windows(name, visible)
            return bool(found)

        self.session.wait_for(probe, timeout, f"window {name or ''} of {self.program}")
        return found[0]

    def wait_no_window(self, name=None, timeout=20):
        self.session.wait_for(lambda: not self.running() or not self.windows(name), timeout,
                              f"window {name or ''} of {self.program} to go")

    def close(self, window=None):
        """Asks the window to close (WM_DELETE_WINDOW), as a window manager would."""
        window = window or self.wait_window()
        _send_delete_window(self.session.display, int(window))

    def wait_exit(self, timeout=30):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.program} did not end within {timeout} s")

    def kill(self, sig=signal.SIGKILL):
        if self.running():
            os.killpg(self.proc.pid, sig)
            self.proc.wait(10)

    def output(self):
        self._log.flush()
        return self.log_path.read_text(errors="replace")


class Session:
    """A temporary copy of the program folder and a private X server."""

    def __init__(self, folder=None, screen="1600x1000x24", copy=True, env=None, desktop=False, tray=True):
        self.name = _test_name()
        self.desktop = desktop
        self.tray = tray  # desktop mode: False gives a task bar without a system tray
        self.wm = None
        self.artifacts = BUILD_DIR / "e2e-artifacts" / self.name
        shutil.rmtree(self.artifacts, ignore_errors=True)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self._tmp = None
        if folder is None:
            self._tmp = Path(tempfile.mkdtemp(prefix=f"qw-e2e-{self.name}-"))
            folder = self._tmp / "Quirewell"
            if copy:
                shutil.copytree(PROGRAM_DIR, folder, symlinks=True)
            else:
                folder.mkdir()
        self.folder = Path(folder)
        self.screen = screen
        self.extra_env = dict(env or {})
        self.apps = []
        self.xvfb = None
        self.display = None

    # -- lifetime -------------------------------------------------------------
    def __enter__(self):
        self._start_xvfb()
        if self.desktop:
            try:
                self._start_window_manager()
            except BaseException:
                self._stop_servers()
                raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            # The screen as the failure left it, before the programs go.
            try:
                self.screenshot("failure")
            except Exception:
                pass
        for app in self.apps:
            app.kill()
        if exc_type is not None:
            print(f"--- {self.name} failed: {exc}", file=sys.stderr)
            for app in self.apps:
                print(f"--- output of {app.program} (pid {app.pid}):", file=sys.stderr)
                print(app.output()[-4000:], file=sys.stderr)
        self._stop_servers()
        if self._tmp and os.environ.get("QW_E2E_KEEP") != "1":
            shutil.rmtree(self._tmp, ignore_errors=True)
        elif self._tmp:
            print(f"kept {self._tmp}", file=sys.stderr)
        return False

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        deadline = time.time() + 30
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        if not number.strip():
            raise Failure("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def _stop_servers(self):
        for server in (self.wm, self.xvfb):
            if server and server.poll() is None:
                server.terminate()
                try:
                    server.wait(5)
                except subprocess.TimeoutExpired:
                    server.kill()
                    server.wait(5)

    def _start_window_manager(self):
        """icewm with its task bar and tray, on a private home so no user
        settings leak in; returns once it manages windows and owns the tray."""
        home = self.folder.parent / "wm-home"
        (home / ".icewm").mkdir(parents=True, exist_ok=True)
        # No clock or monitors in the task bar: screenshots stay comparable.
        (home / ".icewm" / "preferences").write_text(
            "TaskBarShowClock=0\nTaskBarShowCPUStatus=0\nTaskBarShowNetStatus=0\n"
            "TaskBarShowMEMStatus=0\nTaskBarShowMailboxStatus=0\nTaskBarShowApm=0\n"
            "ShowPopupsAbovePointer=0\nTaskBarShowTransientWindows=1\n"
            # icewm focuses a newly mapped window some time after mapping it, and
            # focusing restores a window that came up minimized: how long "-m"
            # stays down would depend on the machine's load.
            "FocusOnMap=0\nFocusOnMapTransient=0\n"
            + ("" if self.tray else "TaskBarEnableSystemTray=0\nTaskBarShowTray=0\n"))
        env = self.env()
        env["HOME"] = str(home)
        self._wm_log = open(self.artifacts / "icewm.log", "wb")
        self.wm = subprocess.Popen(["icewm", "--replace"], env=env, stdout=self._wm_log,
                                   stderr=subprocess.STDOUT, start_new_session=True)

        def ready():
            if self.wm.poll() is not None:
                raise Failure(f"icewm ended (code {self.wm.returncode}); see {self.artifacts}/icewm.log")
            return bool(self.root_property("_NET_SUPPORTING_WM_CHECK")) and \
                (not self.tray or _selection_owner(self.display, "_NET_SYSTEM_TRAY_S0") != 0) and \
                "_NET_WORKAREA" in self.root_property("_NET_WORKAREA")

        self.wait_for(ready, 30, "the window manager and its tray")

    def env(self):
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LOGGING_RULES": "qt.qpa.*=false",
            "HOME": str(self.folder.parent / "home"),
            "XDG_RUNTIME_DIR": str(self.folder.parent / "runtime"),
        })
        # A private HOME keeps the test's settings and caches out of the user's.
        Path(env["HOME"]).mkdir(exist_ok=True)
        Path(env["XDG_RUNTIME_DIR"]).mkdir(mode=0o700, exist_ok=True)
        env.update(self.extra_env)
        return env

    # -- programs -------------------------------------------------------------
    def start(self, program="qw", args=(), env=None):
        """Starts a program of the folder ("qw", "Plugins/Chorepad", ...)."""
        full_env = self.env()
        full_env.update(env or {})
        app = App(self, program, list(args), full_env)
        self.apps.append(app)
        return app

    # -- X input and output ---------------------------------------------------
    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True, text=True,
                                timeout=30)
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def focus(self, window):
        self.xdotool("windowfocus", window, check=False)
        time.sleep(0.05)

    def key(self, *keys, window=None, delay_ms=40):
        """Presses keys by xdotool name: "Escape", "ctrl+s", "alt+F4", "Return"."""
        if window:
            self.focus(window)
        self.xdotool("key", "--clearmodifiers", "--delay", delay_ms, *keys)

    def type(self, text, window=None, delay_ms=20):
        if window:
            self.focus(window)
        self.xdotool("type", "--delay", delay_ms, text)

    def click(self, x, y, window=None, button=1):
        """Clicks at x, y relative to `window` (or the screen)."""
        if window:
            self.xdotool("mousemove", "--window", window, x, y)
        else:
            self.xdotool("mousemove", x, y)
        self.xdotool("click", button)

    def geometry(self, window):
        """(x, y, width, height) of a window."""
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def title(self, window):
        return self.xdotool("getwindowname", window).strip()

    def screenshot(self, name, window="root"):
        """Saves a PNG in build/e2e-artifacts/<test>/ and returns its path."""
        path = self.artifacts / f"{name}.png"
        subprocess.run(["import", "-display", self.display, "-window", str(window), str(path)],
                       env=self.env(), capture_output=True, timeout=30)
        return path

    # -- what the window manager knows (desktop mode) ---------------------------
    def xprop(self, *args):
        result = subprocess.run(["xprop", *map(str, args)], env=self.env(), capture_output=True, text=True,
                                timeout=30)
        return result.stdout if result.returncode == 0 else ""

    def root_property(self, name):
        out = self.xprop("-root", name)
        return "" if "not found" in out or "no such atom" in out else out

    def net_wm_state(self, window):
        """The _NET_WM_STATE atoms of a window, e.g. {"_NET_WM_STATE_SKIP_TASKBAR"}."""
        out = self.xprop("-id", window, "_NET_WM_STATE")
        if "=" not in out:
            return set()
        return {a.strip() for a in out.split("=", 1)[1].split(",") if a.strip()}

    def wm_state(self, window):
        """ICCCM state: "Normal", "Iconic", "Withdrawn", or None when unmanaged."""
        m = re.search(r"window state: (\w+)", self.xprop("-id", window, "WM_STATE"))
        return m.group(1) if m else None

    def client_list(self):
        """The windows the window manager manages (_NET_CLIENT_LIST), as ids."""
        out = self.root_property("_NET_CLIENT_LIST")
        return [str(int(w, 16)) for w in re.findall(r"0x[0-9a-fA-F]+", out)]

    def in_task_bar(self, window):
        """Whether the window has a task-bar button: managed and not skipping the task bar."""
        return str(int(window)) in self.client_list() and \
            "_NET_WM_STATE_SKIP_TASKBAR" not in self.net_wm_state(window)

    def task_bar_windows(self, app):
        """Windows of a program that have a task-bar button."""
        return [w for w in self.client_list() if w in app.windows(visible=False) and self.in_task_bar(w)]

    def has_window_icon(self, window):
        """Whether the window carries its own icon (_NET_WM_ICON) for the task bar and title."""
        return "_NET_WM_ICON(CARDINAL)" in self.xprop("-id", window, "-len", "16", "_NET_WM_ICON")

    def tray_icons(self, app):
        """The program's icons docked in the system tray: its windows that the
        tray took in (reparented away from the root) without the window
        manager managing them (no WM_STATE)."""
        icons = []
        for w in app.windows(visible=True):
            if self.wm_state(w) is not None:
                continue
            tree = subprocess.run(["xwininfo", "-children", "-id", str(w)], env=self.env(), capture_output=True,
                                  text=True, timeout=30).stdout
            if "Parent window id:" in tree and "(the root window)" not in tree.split("Parent window id:", 1)[1] \
                    .splitlines()[0]:
                icons.append(w)
        return icons

    def wait_tray_icon(self, app, timeout=30):
        found = []

        def probe():
            if not app.running():
                raise Failure(f"{app.program} ended before its tray icon appeared")
            found[:] = self.tray_icons(app)
            return bool(found)

        self.wait_for(probe, timeout, f"the tray icon of {app.program}")
        return found[0]

    def click_tray_icon(self, icon, button=1):
        x, y, w, h = self.geometry(icon)
        self.xdotool("mousemove", x + w // 2, y + h // 2)
        self.xdotool("click", button)

    def popup_menus(self, app):
        """Open popup menus of the program: its shown override-redirect windows
        (the window manager does not frame them), tooltips aside."""
        menus = []
        for w in app.windows(visible=True):
            info = subprocess.run(["xwininfo", "-id", str(w)], env=self.env(), capture_output=True, text=True,
                                  timeout=30).stdout
            if "Override Redirect State: yes" in info and "Map State: IsViewable" in info and \
                    "_NET_WM_WINDOW_TYPE_TOOLTIP" not in self.xprop("-id", w, "_NET_WM_WINDOW_TYPE") and \
                    self.geometry(w)[3] > 30:
                menus.append(w)
        return menus

    def open_tray_menu(self, app, icon):
        """Opens the tray icon's menu (right click) and returns the menu's window."""
        found = []

        def probe():
            found[:] = self.popup_menus(app)
            if not found:
                self.click_tray_icon(icon, button=3)
                time.sleep(0.3)
                found[:] = self.popup_menus(app)
            return bool(found)

        self.wait_for(probe, 20, f"the tray menu of {app.program}", interval=0.2)
        return found[0]

    def choose_in_menu(self, app, menu, *keys):
        """Presses keys in an open menu ("Down", "Return") and waits until it closed."""
        self.xdotool("key", "--delay", 60, *keys)
        self.wait_for(lambda: menu not in self.popup_menus(app), 10, "the menu to close")

    def activate(self, window):
        """Brings a window forward the way a task-bar button does (_NET_ACTIVE_WINDOW)."""
        self.xdotool("windowactivate", window, check=False)

    # -- waiting and checking -------------------------------------------------
    def wait_for(self, predicate, timeout=20, what="condition", interval=0.1):
        deadline = time.time() + timeout
        while True:
            if predicate():
                return
            if time.time() >= deadline:
                raise Failure(f"timed out after {timeout} s waiting for {what}")
            time.sleep(interval)

    def path(self, name):
        return self.folder / name

    def read(self, name):
        return (self.folder / name).read_bytes()

    def exists(self, name):
        return (self.folder / name).exists()

    def wait_file(self, name, timeout=20, changed_from=None):
        """Waits until file `name` exists (and differs from `changed_from` bytes)."""
        def probe():
            p = self.folder / name
            if not p.exists():
                return False
            return changed_from is None or p.read_bytes() != changed_from
        self.wait_for(probe, timeout, f"file {name}")
        return self.read(name)

    def check(self, condition, message):
        if not condition:
            raise Failure(message)

    def check_equal(self, actual, expected, message):
        if actual != expected:
            raise Failure(f"{message}: expected {expected!r}, got {actual!r}")


# -- the organizer ------------------------------------------------------------
WELCOME_TITLE = "^Welcome to Quirewell$"


def close_welcome(s, qw, timeout=40, screenshot=None):
    """Closes the organizer's first-start welcome screen with Enter, pressing
    again until it is gone (the first press may come before it has the focus)."""
    welcome = qw.wait_window(WELCOME_TITLE, timeout=timeout)
    if screenshot:
        s.screenshot(screenshot)

    def gone():
        if not qw.windows(WELCOME_TITLE):
            return True
        s.key("Return", window=welcome)
        time.sleep(0.5)
        return not qw.windows(WELCOME_TITLE)

    s.wait_for(gone, 30, "the welcome screen to close", interval=0.2)


def main(test, **session):
    """Runs test(session) in a Session (Session(**session), e.g. desktop=True)
    and turns failures into exit code 1."""
    try:
        with Session(**session) as s:
            test(s)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("1 passed, 0 failed")
