"""A private desktop for end-to-end tests: an X server, a session bus and the accessibility bus,
optionally a window manager (openbox) or a Wayland compositor nested in the X server (weston).

The programs run in it as they would on a user's desktop. pyatspi keeps its first bus connection
for the life of the process, so a process gets one desktop; pyatspi is imported only once the
desktop's buses are up.
"""

import os
import signal
import subprocess
import tempfile

from harness import end_group, start_group, start_xvfb, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = ("x11", "openbox", "weston")


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout.strip()


class Desktop:
    """kind: "x11" (no window manager), "openbox" or "weston" (programs on Wayland); screen: the X
    screen's width and height."""

    def __init__(self, kind="x11", *, screen=(1024, 768)):
        assert kind in KINDS, kind
        self.kind = kind
        self.screen = screen
        self.wayland_window = None  # weston's X window, which takes xdotool's input

    def __enter__(self):
        self._groups = []
        self._pids = []
        self._runtime = tempfile.TemporaryDirectory(prefix="e2e-runtime-")
        os.environ["XDG_RUNTIME_DIR"] = self._runtime.name
        try:
            self._start_x()
            self._start_buses()
            if self.kind == "openbox":
                self._start_openbox()
            elif self.kind == "weston":
                self._start_weston()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        import pyatspi  # only now: it binds to the buses above for good

        self.pyatspi = pyatspi
        if os.environ.get("E2E_EMULATED") == "1":
            # AT-SPI waits 0.8 s for an answer; an emulated program takes longer to send a long text.
            pyatspi.setTimeout(30000, 60000)
        return self

    def __exit__(self, *exc):
        for proc in reversed(self._groups):
            end_group(proc)
        # The session bus forked itself out of our groups; the bus launcher's own daemon went
        # with the launcher's group.
        for pid in self._pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self._runtime.cleanup()
        return False

    def _start_x(self):
        xvfb, os.environ["DISPLAY"] = start_xvfb(self.screen)
        self._groups.append(xvfb)

    def _start_buses(self):
        out = run("dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1").split()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = out[0]
        self._pids.append(int(out[1]))
        launcher = start_group(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._groups.append(launcher)
        wait_for("the accessibility bus", self._a11y_bus_answers)
        # As a desktop does while a screen reader runs: every toolkit turns its accessibility on.
        run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true")

    @staticmethod
    def _a11y_bus_answers():
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
        return result.returncode == 0 and "unix:" in result.stdout

    def _start_openbox(self):
        # The configuration has no key bindings: Alt+Space and the like reach the programs.
        self._groups.append(start_group(["openbox", "--sm-disable", "--config-file", os.path.join(HERE, "openbox.xml")],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for("openbox to manage the screen", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)

    def _start_weston(self):
        socket = "wayland-e2e"
        self._groups.append(start_group(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + socket, "--width=1024",
             "--height=768", "--idle-time=0", "--config=" + os.path.join(HERE, "weston.ini")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(self._runtime.name, socket)))
        os.environ["WAYLAND_DISPLAY"] = socket
        self.wayland_window = wait_for("weston's X window", self._weston_window)
        self.xdotool("windowfocus", "--sync", self.wayland_window)

    @staticmethod
    def _weston_window():
        # weston names its window only through _NET_WM_NAME, which xdotool's search does not read.
        tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
        return next((line.split()[0] for line in tree.splitlines() if '"Weston Compositor' in line), None)

    def helper(self, args, **kwargs):
        """Starts a helper in a process group of its own, ended with the desktop."""
        proc = start_group(args, **kwargs)
        self._groups.append(proc)
        return proc

    # --- Input and looking -----------------------------------------------------------------

    @staticmethod
    def xdotool(*args):
        return run("xdotool", *args)

    @staticmethod
    def search(*args):
        """The ids of the X windows that match; none (not an error) while they are not mapped yet."""
        return subprocess.run(["xdotool", "search", *args], capture_output=True, text=True).stdout.split()

    @staticmethod
    def screenshot(path, window="root"):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-window", window, path], check=True)
