"""A private Windows desktop under wine: a wine prefix kept in the build folder, an X server
(Xvfb) of its own, and the probe (probe.exe) serving readings of windows in that prefix.

The prefix is set up once (wineboot takes a few seconds) and reused: wine draws its own frames
and moves the focus itself (no window manager), wine's TrueType fonts are in C:\\windows\\Fonts
(wine reads no other folder), and a prefix of another DPI or colour scheme is a hard-linked copy
of the first with its own registry.
"""

import ctypes
import fcntl
import itertools
import json
import os
import select
import shutil
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Timeout, end_group, start_group, start_xvfb  # noqa: E402  (the end-to-end tests' own)

WINE = "/usr/lib/wine/wine64"  # Debian's wine64 puts no "wine" on PATH
ADDR_NO_RANDOMIZE = 0x0040000  # <sys/personality.h>


def fix_the_address_space():
    """Turns the kernel's address space randomisation off for the programs this process starts
    from now on (wine, and the Windows programs it starts in turn). Debian's wine has no
    preloader, the part that reserves wine's fixed addresses before anything else is mapped: with
    a randomised layout, about one start in 6,600 found the place of Windows's shared user data
    (0x7ffe0000) taken and ended at once ("failed to map the shared user data: c0000018")."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.personality(libc.personality(0xFFFFFFFF) | ADDR_NO_RANDOMIZE)


fix_the_address_space()
WINESERVER = "/usr/lib/wine/wineserver64"
WINE_FONTS = "/usr/share/wine/fonts"
SETTINGS = [
    # Without a window manager wine must draw the frames and give the focus itself.
    (r"HKCU\Software\Wine\X11 Driver", "Managed", "REG_SZ", "N"),
]
# A dark colour scheme: light texts on dark faces and fields, as a high-contrast scheme has them.
DARK_COLOURS = [("ButtonText", "255 255 255"), ("WindowText", "255 255 255"), ("ButtonFace", "32 32 32"),
                ("Window", "0 0 0")]
READY = ".e2e-ready"  # written once a prefix is set up, with the settings it has


def side_by_side(calls):
    """Runs each callable in a thread of its own and returns once all have ended."""
    threads = [threading.Thread(target=call) for call in calls]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()


class Prefix:
    def __init__(self, path, *, dpi=96, style=None, headless=False, virtual_desktop=False):
        self.path = os.path.abspath(path)
        self.dpi = dpi
        self.style = style  # None or "dark"
        self.headless = headless  # no display: wine's null graphics driver (windows, but nothing on a screen)
        # Wine's own desktop, one X window of the screen's size that holds every window of the
        # prefix: wine moves the focus among them itself, with no X focus changes.
        self.virtual_desktop = virtual_desktop

    def env(self, display=None):
        env = {key: value for key, value in os.environ.items() if not key.startswith(("WINE", "WAYLAND", "DISPLAY"))}
        # Neither Mono nor Gecko asked for, no menu entries written into the user's home.
        env.update(WINEPREFIX=self.path, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                   LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        if display:
            env["DISPLAY"] = display
        return env

    def run(self, *args, check=True, timeout=120):
        """Runs a wine command without a display and waits until the prefix is idle again."""
        result = subprocess.run([WINE, *args], env=self.env(), capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"wine {' '.join(args)} exited with {result.returncode}: "
                               f"{result.stderr.decode(errors='replace')[-2000:]}")
        return result

    def wait_idle(self):
        subprocess.run([WINESERVER, "-w"], env=self.env(), check=True, timeout=120)

    def stop(self):
        subprocess.run([WINESERVER, "-k"], env=self.env(), capture_output=True, timeout=60)

    def settings(self):
        return (SETTINGS + ([(r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD", str(self.dpi))]
                            if self.dpi != 96 else [])
                + ([(r"HKCU\Control Panel\Colors", name, "REG_SZ", rgb) for name, rgb in DARK_COLOURS]
                   if self.style == "dark" else [])
                + ([(r"HKCU\Software\Wine\Drivers", "Graphics", "REG_SZ", "null")] if self.headless else [])
                + ([(r"HKCU\Software\Wine\Explorer", "Desktop", "REG_SZ", "Default"),
                    (r"HKCU\Software\Wine\Explorer\Desktops", "Default", "REG_SZ", "%dx%d" % SCREEN)]
                   if self.virtual_desktop else []))

    def _mark(self):
        return repr(self.settings())

    def _is_ready(self):
        try:
            with open(os.path.join(self.path, READY)) as f:
                return f.read() == self._mark()
        except OSError:
            return False

    def _apply(self):
        # One import of all the settings: each wine command takes a second or two in a new prefix.
        lines = ["Windows Registry Editor Version 5.00", ""]
        for key, entries in itertools.groupby(self.settings(), key=lambda setting: setting[0]):
            lines.append(f"[{key.replace('HKCU', 'HKEY_CURRENT_USER', 1)}]")
            for _, name, kind, value in entries:
                lines.append(f'"{name}"=' + (f"dword:{int(value):08x}" if kind == "REG_DWORD" else f'"{value}"'))
            lines.append("")
        settings = self.path + ".reg"  # beside the prefix: its files are hard links to another's
        with open(settings, "w", newline="\r\n") as f:
            f.write("\n".join(lines))
        self.run("reg", "import", self.windows_path(settings))
        self.wait_idle()
        with open(os.path.join(self.path, READY), "w") as f:
            f.write(self._mark())

    def _lock(self):
        """Held while the prefix is set up or copied: the tests that use it may start together."""
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        lock = open(self.path + ".lock", "w")
        fcntl.flock(lock, fcntl.LOCK_EX)
        return lock

    def ensure(self):
        """Sets the prefix up unless it already is, with this DPI."""
        with self._lock():
            return self._ensure()

    def _ensure(self):
        if self._is_ready():
            return self
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        self.run("wineboot", "--init")
        self.wait_idle()
        fonts = os.path.join(self.path, "drive_c", "windows", "Fonts")
        for name in os.listdir(WINE_FONTS):
            target = os.path.join(fonts, name)
            if name.endswith(".ttf") and not os.path.exists(target):
                os.symlink(os.path.join(WINE_FONTS, name), target)
        self._apply()
        return self

    def clone(self, path, *, dpi=None, style=None, virtual_desktop=False, fresh=False):
        """A prefix like this one at path (hard links to its files, its own registry), set to dpi
        and style, and with wine's virtual desktop where asked."""
        other = Prefix(path, dpi=self.dpi if dpi is None else dpi, style=style, virtual_desktop=virtual_desktop)
        with other._lock():
            if other._is_ready() and not fresh:
                return other
            with self._lock():
                self._copy_to(other)
            other._apply()
        return other

    def _copy_to(self, other):
        shutil.rmtree(other.path, ignore_errors=True)
        self.wait_idle()
        subprocess.run(["cp", "-al", self.path, other.path], check=True)
        # Files that wine writes to get copies of their own.
        for name in ("system.reg", "user.reg", "userdef.reg"):
            os.unlink(os.path.join(other.path, name))
            shutil.copy2(os.path.join(self.path, name), os.path.join(other.path, name))
        os.unlink(os.path.join(other.path, READY))

    def windows_path(self, unix_path):
        """The path as wine's programs see it (Z: is the root of the Unix file system)."""
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class Probe:
    """probe.exe --serve: one JSON reading per window caption."""

    def __init__(self, exe, env, max_text=4096):
        self.proc = start_group([WINE, exe, "--serve", "--max-text", str(max_text)], env=env, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

    def read(self, caption, timeout=30):
        self.proc.stdin.write(caption.encode() + b"\n")
        self.proc.stdin.flush()
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        if not ready:
            raise Timeout(f"the probe gave no answer for {caption!r} in {timeout} s")
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the probe ended (exit status {self.proc.poll()})")
        return json.loads(line)

    def close(self):
        self.proc.stdin.close()
        end_group(self.proc)


SCREEN = (1280, 1024)  # the desktops' screen, in pixels, unless a scenario asks for another


class Desktop:
    """An Xvfb with a wine prefix and its probe; a context manager."""

    def __init__(self, prefix, probe_exe, *, screen=SCREEN):
        self.prefix = prefix
        self.probe_exe = probe_exe
        self.screen = tuple(screen)

    def __enter__(self):
        self.xvfb, self.display = start_xvfb(self.screen)
        self.env = self.prefix.env(self.display)
        try:
            self.probe = Probe(self.probe_exe, self.env)
            self.probe.read("")  # the prefix's wineserver is up once this answers
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        if getattr(self, "probe", None):
            self.probe.close()
        self.prefix.stop()
        end_group(self.xvfb)

    def start(self, exe, *args):
        """Starts a Windows program on this desktop, in a session of its own."""
        return start_group([WINE, exe, *args], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)

    def x(self, *args):
        """Runs an X client (xdotool, xclip, import) on this display and returns its output."""
        return subprocess.run(args, env=self.env, check=True, capture_output=True).stdout


if __name__ == "__main__":
    # wine_desktop.py [--headless <prefix>] <prefix>...: sets the prefixes up side by side; the
    # headless one (the unit tests') has no display.
    args = sys.argv[1:]
    prefixes = [Prefix(args[1], headless=True)] if args[:1] == ["--headless"] else []
    prefixes += [Prefix(path) for path in args[2 if prefixes else 0:]]
    side_by_side(prefix.ensure for prefix in prefixes)
