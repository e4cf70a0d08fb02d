"""A private desktop for end-to-end tests: an X server, a session bus and the accessibility bus.

The programs run in it as they would on a user's desktop. They are driven with real input
(xdotool) and read back through the accessibility tree, as assistive technology reads them.
pyatspi keeps its first bus connection for the life of the process, so a process gets one
desktop; pyatspi is imported only once the desktop's buses are up.
"""

import os
import signal
import subprocess
import time


class Timeout(AssertionError):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.05):
    """Polls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(interval)


def _start_group(args, **kwargs):
    return subprocess.Popen(args, start_new_session=True, **kwargs)


def _end_group(proc):
    try:
        os.killpg(proc.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()


class Desktop:
    def __enter__(self):
        self._groups = []
        self._pids = []
        # -noreset: by default the server resets whenever its last client leaves, and a program
        # that connects during the reset fails to start.
        read_fd, write_fd = os.pipe()
        xvfb = _start_group(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        self._groups.append(xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            display = f.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + display

        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             check=True, capture_output=True, text=True).stdout.split()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = out[0]
        self._pids.append(int(out[1]))
        launcher = _start_group(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._groups.append(launcher)
        wait_for("the accessibility bus", self._a11y_bus_answers)

        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ["QT_ACCESSIBILITY"] = "1"
        os.environ.pop("QT_QPA_PLATFORM", None)
        os.environ.setdefault("XDG_RUNTIME_DIR", "/tmp")
        import pyatspi  # only now: it binds to the buses above for good

        self.pyatspi = pyatspi
        return self

    def __exit__(self, *exc):
        for proc in reversed(self._groups):
            _end_group(proc)
        # The session bus forked itself out of our groups; the bus launcher's own daemon went
        # with the launcher's group.
        for pid in self._pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        return False

    @staticmethod
    def _a11y_bus_answers():
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
        return result.returncode == 0 and "unix:" in result.stdout

    # --- Programs -------------------------------------------------------------------------

    def start(self, binary):
        return Program(self, binary)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()

    @staticmethod
    def search(*args):
        """The ids of the X windows that match; none (not an error) while they are not mapped yet."""
        return subprocess.run(["xdotool", "search", *args], capture_output=True, text=True).stdout.split()

    def screenshot(self, path, window=None):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-window", window or "root", path], check=True)


class Program:
    def __init__(self, desktop, binary):
        self.desktop = desktop
        self.proc = _start_group([binary], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.app = wait_for(f"{binary} in the accessibility tree", self._find_app, timeout=20)
        self.window_id = wait_for(f"the window of {binary}", self._find_window, timeout=20)
        self.focus()

    def _find_app(self):
        if self.proc.poll() is not None:
            raise RuntimeError(f"the program ended early: {self.proc.stderr.read().decode()}")
        desktop = self.desktop.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.proc.pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away meanwhile
                continue
        return None

    def _find_window(self):
        ids = self.desktop.search("--onlyvisible", "--pid", str(self.proc.pid))
        return ids[0] if ids else None

    def focus(self):
        """Gives the window the X focus; without a window manager nobody else does."""
        self.desktop.xdotool("windowfocus", "--sync", self.window_id)

    def key(self, *keys):
        self.desktop.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "30", text)

    def windows(self):
        return [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]

    def main_window(self, title):
        return wait_for(f"window {title!r}", lambda: next((w for w in self.windows() if w.name == title), None))

    def close(self):
        _end_group(self.proc)
        self.proc.stderr.close()


def controls(window):
    """The window's controls in creation order."""
    return [window.getChildAtIndex(i) for i in range(window.childCount)]


def text_of(accessible):
    """The text a control shows: an edit's contents or a label's caption."""
    try:
        t = accessible.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return accessible.name
