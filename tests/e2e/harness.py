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
No window manager runs: focus is given with XSetInputFocus (windowfocus).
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

    def __init__(self, folder=None, screen="1600x1000x24", copy=True, env=None):
        self.name = _test_name()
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
        return self

    def __exit__(self, exc_type, exc, tb):
        for app in self.apps:
            app.kill()
        if exc_type is not None:
            print(f"--- {self.name} failed: {exc}", file=sys.stderr)
            for app in self.apps:
                print(f"--- output of {app.program} (pid {app.pid}):", file=sys.stderr)
                print(app.output()[-4000:], file=sys.stderr)
            try:
                self.screenshot("failure")
            except Exception:
                pass
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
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


def main(test):
    """Runs test(session) in a Session and turns failures into exit code 1."""
    try:
        with Session() as s:
            test(s)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("1 passed, 0 failed")
