"""The scenarios' driver for the Windows programs under wine: input by xdotool into the X server
the programs draw on, the clipboard set from inside the wine prefix by clipboard.exe (wine's
bridge from the X CLIPBOARD would turn a bare LF into CR LF), everything read back by probe.exe
from inside the prefix, and pictures by ImageMagick's import. An edit's context menu is chosen
from by its items' mnemonics, which the probe reads from the system's edit menu.

Wine has no X PRIMARY paste (a middle click pastes nothing on Windows), no accessibility tree
that the probe reads, no Qt scale factor or translation: scenarios that need them are skipped.
The screen's DPI is the prefix's (LogPixels), a dark style its colour scheme, and the screen's
size the desktop's Xvfb.
"""

import json
import os
import shutil
import subprocess
import time

from harness import Failure, Timeout, close_box, end_group, map_controls, wait_for, xdotool_key, xdotool_type
from pixels import Image
from play import Driver
from scenarios import FORMS
from wine_desktop import SCREEN, WINE

FRESH = 0.03  # seconds a reading stays current: the readers of one check share it
WM_PASTE = 0x302  # the command of an edit's menu item Paste
# The keys a scenario repeats: their virtual-key codes, and whether each is an extended key.
REPEATS = {"space": (0x20, 0), "Return": (0x0D, 0), "KP_Enter": (0x0D, 1)}


class WineDriver(Driver):
    capabilities = frozenset({"clipboard", "context-menu", "pointer", "frame", "pixels", "dpi", "style",
                              "renamed-copy", "screen-size", "key-repeat"})

    def __init__(self, desktop, programs, clipboard):
        self.desktop = desktop
        self.programs = programs  # program -> path of its .exe
        self.clipboard = clipboard  # clipboard.exe
        self.proc = None
        self._reading = None
        self._paste_key = None

    # --- The program -----------------------------------------------------------------------

    def start(self, scenario):
        if scenario.get("dpi", 96) != self.desktop.prefix.dpi:
            raise Failure(f"the scenario wants {scenario.get('dpi', 96)} dpi, the prefix has {self.desktop.prefix.dpi}")
        if scenario.get("style") != self.desktop.prefix.style:
            raise Failure(f"the scenario wants the style {scenario.get('style')}, "
                          f"the prefix has {self.desktop.prefix.style}")
        if tuple(scenario.get("screen", SCREEN)) != self.desktop.screen:
            raise Failure(f"the scenario wants a screen of {scenario.get('screen', SCREEN)}, the desktop has "
                          f"{self.desktop.screen}")
        self.program = scenario["program"]
        self.form = FORMS[self.program]
        self.caption = self.form["caption"]
        if self._read_now().get("window"):
            raise Failure(f"a window {self.caption!r} is open before the program starts")
        self.proc = self.desktop.start(self._copy(scenario["copy"]) if "copy" in scenario
                                       else self.programs[self.program])
        try:
            reading = wait_for(f"the window {self.caption!r}", self._shown, timeout=30)
        except Timeout:
            raise Failure(f"no window {self.caption!r} within 30 s{self._ended()}") from None
        self._map_controls(reading)
        self.window_id = wait_for("the program's X window", self._x_window, timeout=10)
        # Wine moves the focus itself once an X window of its has it; nothing else gives it one.
        self.desktop.x("xdotool", "windowfocus", "--sync", self.window_id)
        try:
            wait_for("a focused control", self.focus, timeout=5)
        except Timeout:
            pass  # the scenario's own expectations say what is wrong

    def _copy(self, path):
        """A copy of the program at path under the prefix's C:\\, made afresh."""
        copy = os.path.join(self.desktop.prefix.path, "drive_c", *path.split("/"))
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(self.programs[self.program], copy)
        return copy

    def _ended(self):
        if self.proc.poll() is None:
            return ""
        return f"; the program ended with {self.proc.returncode}: {self.proc.stderr.read().decode(errors='replace')}"

    def _shown(self):
        if self.proc.poll() is not None:
            raise Failure(f"no window {self.caption!r}{self._ended()}")
        reading = self._read_now()
        window = reading.get("window")
        return reading if window and reading["controls"] and not window["minimized"] else None

    def _map_controls(self, reading):
        """Names the child windows after the form's controls: siblings in order of their ids,
        which the framework gives in order of creation."""
        children = {}
        for control in reading["controls"]:
            children.setdefault(control["parent"], []).append(control)
        for siblings in children.values():
            siblings.sort(key=lambda c: c["id"])
        controls = map_controls(self.form, reading["window"], lambda window: children.get(window["hwnd"], []))
        self.hwnds = {name: c["hwnd"] for name, c in controls.items() if name != "Form1"}
        self.names = {h: name for name, h in self.hwnds.items()}

    def _x_window(self):
        return next(iter(self._x_windows(self.caption)), None)

    def _x_windows(self, caption):
        # wine names each top-level X window after its window's caption and sets _NET_WM_PID.
        try:
            ids = self.desktop.x("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)).split()
        except subprocess.CalledProcessError:
            return []
        return [xid.decode() for xid in ids
                if self.desktop.x("xdotool", "getwindowname", xid).decode().rstrip("\n") == caption]

    def stop(self):
        if self.proc:
            end_group(self.proc)
            self.proc.stderr.close()
            self.proc = None
            wait_for("the window to go", lambda: not self._read_now().get("window"), timeout=10)

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        reading = self._read_now()
        if reading.get("window") and not reading.get("box"):
            x, y, w, h = reading["window"]["frame"]
            self.desktop.x("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
        else:
            self.desktop.x("import", "-window", "root", path)

    # --- Input -----------------------------------------------------------------------------

    def _input(self, *args):
        self._reading = None
        self.desktop.x("xdotool", *args)

    def type(self, text):
        self._input(*xdotool_type(text))

    def key(self, key):
        self._input(*xdotool_key(key))

    def key_down(self, key):
        self._input("keydown", key)

    def key_repeat(self, key):
        """The held key's auto-repeat, as Windows delivers it: a WM_KEYDOWN whose previous key
        state is down, from the probe's input (the X server drops a key-down of a key held down:
        it repeats a key by its own timer). The settle first has the program take the X key-down
        in, which puts the key down."""
        self.settle()
        answer = self.desktop.probe.read("\trepeat\t%d\t%d" % REPEATS[key])
        if not answer.get("sent"):
            raise Failure(f"the probe could not send the auto-repeat of {key}")

    def key_up(self, key):
        self._input("keyup", key)

    def set_clipboard(self, text):
        result = subprocess.run([WINE, self.clipboard], input=text.encode(), env=self.desktop.env, capture_output=True,
                                timeout=30, start_new_session=True)
        if result.returncode != 0 or result.stdout.strip() != b"ok":
            raise Failure(f"clipboard.exe could not set the clipboard (exit status {result.returncode})")

    def set_selection(self, text):
        raise Failure("no X PRIMARY selection on Windows")

    def click(self, control, point=None, button=1):
        reading = self._read()
        if point is None:
            x, y, w, h = self._control(reading, control)["screen"]
            x, y = x + w // 2, y + h // 2
        else:
            cx, cy, _, _ = reading["window"]["client"]
            scale = reading["window"]["dpi"] / 96
            x, y = cx + round(point[0] * scale), cy + round(point[1] * scale)
        # No --sync: xdotool would wait for a motion that a pointer already there never makes.
        self._input("mousemove", str(x), str(y), "click", str(button))

    def menu_paste(self, control):
        """A right click in the control opens its context menu, and the key of the item Paste,
        as the prefix's language names it, chooses that."""
        self._paste_key = self._paste_key or self._menu_key(WM_PASTE)
        self.click(control, button=3)
        try:
            wait_for("the context menu", lambda: self._read_now().get("menu"), timeout=5)
            self.type(self._paste_key)
            wait_for("the context menu to close", lambda: self._read_now().get("menu") is None, timeout=5)
        except Timeout as timeout:
            raise Failure(str(timeout)) from None

    def _menu_key(self, command):
        """The mnemonic of the edit menu's item for a command: the character after its "&"."""
        result = subprocess.run([WINE, self.desktop.probe_exe, "--edit-menu"], env=self.desktop.env,
                                capture_output=True, timeout=30, start_new_session=True)
        items = json.loads(result.stdout or b"{}").get("items") or []
        text = next((item["text"] for item in items if item["id"] == command), "")
        if "&" not in text[:-1]:
            raise Failure(f"no item with a mnemonic for the command {command:#x} in the edit's menu {items}")
        return text[text.index("&") + 1]

    def settle(self):
        """Returns once the program's thread has run every message posted to it and every input
        queued for it before: the probe has the window painted anew, which Windows does only with
        nothing else in the queue (probe.cpp). xdotool returns once the X server has sent the
        input to wine, which turns it into messages before it looks for a paint."""
        self._reading = None
        answer = self.desktop.probe.read("\tsettle\t" + self.caption)
        if not answer.get("settled"):
            raise Failure(f"the program did not settle: {answer.get('why')}{self._ended()}")

    def close_box(self):
        # The focus reads stale for a moment after a box: close_box waits until the box is gone.
        close_box(self, focus=self._focus_box)

    def _focus_box(self, caption, _deadline):
        ids = self._x_windows(caption)
        if ids:
            self.desktop.x("xdotool", "windowfocus", "--sync", ids[0])

    # --- Reading back ----------------------------------------------------------------------

    def _read_now(self):
        self._reading = self.desktop.probe.read(self.caption)
        self._read_at = time.monotonic()
        return self._reading

    def _read(self):
        if self._reading is None or time.monotonic() - self._read_at > FRESH:
            self._read_now()
        if not self._reading.get("window"):
            raise Failure(f"the window {self.caption!r} is gone{self._ended()}")
        return self._reading

    def _control(self, reading, control):
        hwnd = self.hwnds[control]
        found = next((c for c in reading["controls"] if c["hwnd"] == hwnd), None)
        if found is None:
            raise Failure(f"{control}'s window is gone")
        return found

    def text(self, control):
        c = self._control(self._read(), control)
        if "text" in c or "length" not in c:
            return c.get("text")
        return f"<{c['length']} characters: {c['head']!r} ... {c['tail']!r}>"

    def length(self, control):
        return self._control(self._read(), control).get("length")

    def selected(self, control):
        c = self._control(self._read(), control)
        start, end = c.get("selection", (0, 0))
        if start == end:
            return ""
        return c.get("selected", f"<{end - start} characters selected>")  # the probe abridges long ones

    def focus(self):
        return self.names.get(self._read()["focus"])

    def box(self):
        box = self._read()["box"]
        if box is None:
            return None
        # A fault box has the stop icon and the one button OK; anything else shows beside it.
        if box["icon"] == "stop" and box["buttons"] == ["OK"]:
            return box["caption"], box["text"]
        return box["caption"], box["text"], f"icon {box['icon']}", f"buttons {box['buttons']}"

    def frame(self):
        return tuple(self._read()["window"]["frame"])

    def screen(self):
        return self.desktop.screen

    def rects(self):
        reading = self._read()
        _, _, w, h = reading["window"]["client"]
        rects = {name: tuple(self._control(reading, name)["client"]) for name in self.hwnds}
        rects["Form1"] = (0, 0, w, h)
        return rects

    def capture(self):
        x, y, w, h = self._read()["window"]["client"]
        return Image(self.desktop.x("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                                    "ppm:-"))

    def name(self, control):
        raise Failure("the accessibility tree is not read under wine")

    description = role = name

    def mapped_files(self):
        raise Failure("no process maps of a Windows program")
