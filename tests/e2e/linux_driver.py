"""The scenarios' driver on Linux: the real binaries in a private desktop (desktop.py), input by
xdotool, the clipboard and the X selection by xclip, everything read back through AT-SPI, as
assistive technology reads it, and pictures by ImageMagick's import.

On weston (Wayland) xdotool types into weston's X window, which passes the keys on to the
focused program; there is no X clipboard, pointer position or X window of the program there.

No key-repeat: the X server repeats a held key by its own timer (turned off in the tests'
servers) and drops a key-down sent for a key that is down, xdotool's included.
"""

import os
import re
import select
import signal
import subprocess

import Xlib.display
import Xlib.protocol.event
import Xlib.X
from gi.repository import GLib

from desktop import run
from harness import (Failure, Timeout, close_box, end_group, map_controls, start_group, wait_for, xdotool_key,
                     xdotool_type)
from pixels import Image
from play import EXPECT_TIMEOUT, Driver
from scenarios import FORMS

HERE = os.path.dirname(os.path.abspath(__file__))
# The key that settle sends and sees pass: Pause, as X names it, and its keysym.
MARKER_KEY, MARKER_KEYSYM = "Pause", 0xFF13
# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer write when they find something.
SANITIZER_REPORT = re.compile(r"ERROR: \w+Sanitizer|runtime error: ")


class QtToolkit:
    """What the driver asks of the programs' toolkit, for the Qt backend: what it can do beyond
    the desktop, and the options that ask for it. A driver of another toolkit's programs gives
    a class like this one.

    capabilities  "qt": Qt's own files (its translation); "scale": its scale factor; "style":
                  a named style
    """

    capabilities = frozenset({"qt", "scale", "style"})
    STYLES = {"dark": "Adwaita-Dark"}  # adwaita-qt6

    @staticmethod
    def arguments(scenario):
        return ["-style", QtToolkit.STYLES[scenario["style"]]] if "style" in scenario else []

    @staticmethod
    def environment(scenario, *, wayland):
        """The variables to set (a value) or to drop (None) for the scenario's program."""
        env = {"QT_QPA_PLATFORM": "wayland" if wayland else None}
        if "scale" in scenario:
            env["QT_SCALE_FACTOR"] = str(scenario["scale"])
        return env


class LinuxDriver(Driver):
    def __init__(self, desktop, binaries, toolkit=QtToolkit):
        self.desktop = desktop
        self.binaries = binaries  # program -> path
        self.toolkit = toolkit
        self.pyatspi = desktop.pyatspi
        self.on_x11 = desktop.kind != "weston"
        self.xdisplay = Xlib.display.Display() if self.on_x11 else None
        self.capabilities = frozenset(
            {"accessibility", "process-maps", "locale"} | toolkit.capabilities
            | ({"clipboard", "x-selection", "pointer", "frame", "pixels", "dpi"} if self.on_x11 else set()))
        self.proc = None
        self._owners = {}  # X selection -> the xclip that serves it
        self._announced = []
        self.pyatspi.Registry.registerEventListener(self._on_change, "object:property-change:accessible-name",
                                                    "object:property-change:accessible-description")
        # The marker keys of settle, as they pass the accessibility registry.
        self._markers = desktop.helper(["/usr/bin/python3", os.path.join(HERE, "marker_keys.py"), str(MARKER_KEYSYM)],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if self._markers.stdout.readline().strip() != "ready":
            raise RuntimeError("the marker keys' listener did not start")

    # --- The program -----------------------------------------------------------------------

    def start(self, scenario):
        self.program = scenario["program"]
        self.scale = scenario.get("scale", scenario.get("dpi", 96) / 96)
        self.dpi = scenario.get("dpi")
        form = FORMS[self.program]
        env = dict(os.environ)
        args = [self.binaries[self.program], *self.toolkit.arguments(scenario)]
        for name, value in self.toolkit.environment(scenario, wayland=not self.on_x11).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        if self.dpi:
            # The toolkits take the screen's scale from the Xft.dpi resource, as desktops set it.
            run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", f"Xft.dpi:\t{self.dpi}\n")
        if scenario.get("locale") == "en":
            for name in ("LC_ALL", "LC_MESSAGES"):
                env.pop(name, None)
            env.update(LANG="C.UTF-8", LANGUAGE="en")
        self.proc = start_group(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.app = wait_for(f"{self.program} in the accessibility tree", self._find_app, timeout=20)
        self.window = wait_for(f"window {form['caption']!r}", lambda: next(
            (w for w in self._windows() if w.name == form["caption"]), None), timeout=20)
        self.controls = map_controls(form, self.window, self._children)
        if self.on_x11:
            self.window_id = wait_for("the program's X window", lambda: self._x_windows(form["caption"]), timeout=20)[0]
            if self.desktop.kind == "x11":
                # Without a window manager nobody else gives the new window the focus.
                self.desktop.xdotool("windowfocus", "--sync", self.window_id)
            else:
                wait_for("the window manager to focus the window",
                         lambda: self.desktop.xdotool("getwindowfocus") == self.window_id)
        try:
            wait_for("a focused control", self.focus, timeout=5)
        except Timeout:
            pass  # the scenario's own expectations say what is wrong

    def _find_app(self):
        if self.proc.poll() is not None:
            raise Failure(f"{self.program} ended with {self.proc.returncode} before its window showed: "
                          f"{self.proc.stderr.read().decode(errors='replace')[-4000:]}")
        registry = self.pyatspi.Registry.getDesktop(0)
        for i in range(registry.childCount):
            app = registry.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.proc.pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away meanwhile
                continue
        return None

    def _x_windows(self, title):
        # xdotool's search also matches the main window for the box's title: compare exactly.
        return [w for w in self.desktop.search("--onlyvisible", "--pid", str(self.proc.pid))
                if subprocess.run(["xdotool", "getwindowname", w], capture_output=True, text=True).stdout[:-1] == title]

    def _windows(self):
        return self._children(self.app)

    @staticmethod
    def _children(accessible):
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]

    def stop(self):
        """Closes the program's windows as a user does, so that it runs to its end (where a
        sanitizer checks for leaks), and ends it where it does not; fails on a sanitizer's report
        or an end of its own that is not a success."""
        if self.on_x11:
            self._close()
        end_group(self.proc)
        errors = self.proc.stderr.read().decode(errors="replace")
        self.proc.stderr.close()
        for owner in self._owners.values():
            end_group(owner)
        self._owners.clear()
        if self.dpi:
            run("xprop", "-root", "-remove", "RESOURCE_MANAGER")
        if SANITIZER_REPORT.search(errors) or self.proc.returncode not in (0, -signal.SIGTERM):
            raise Failure(f"{self.program} ended with {self.proc.returncode}: {errors[-4000:]}")

    def _close(self):
        # A window manager's close button: WM_DELETE_WINDOW to each of the program's windows (a
        # window under an open fault box stays until the next round, the box gone).
        protocols, delete = (self.xdisplay.intern_atom(name) for name in ("WM_PROTOCOLS", "WM_DELETE_WINDOW"))
        for _ in range(3):
            for window_id in self.desktop.search("--onlyvisible", "--pid", str(self.proc.pid)):
                window = self.xdisplay.create_resource_object("window", int(window_id))
                window.send_event(Xlib.protocol.event.ClientMessage(
                    window=window, client_type=protocols, data=(32, [delete, Xlib.X.CurrentTime, 0, 0, 0])))
            self.xdisplay.flush()
            try:
                self.proc.wait(timeout=3)
                return
            except subprocess.TimeoutExpired:
                pass

    def screenshot(self, path):
        if not self.on_x11:
            self.desktop.screenshot(path, self.desktop.wayland_window)
            return
        box = self.box()
        self.desktop.screenshot(path, "root" if box else self.window_id)
        # Beside the picture, where its caret blinks (the picture may be taken in either phase).
        caret = None if box else self._caret()
        with open(os.path.splitext(path)[0] + ".caret", "w") as f:
            f.write(" ".join(map(str, caret)) + "\n" if caret else "")

    def _caret(self):
        """The rectangle (x, y, width, height) of the window's picture that the focused field's
        caret may cover: the column between its characters, a pixel either side, as high as the
        line; the field's inside where it is empty. None where no field has the focus."""
        control = self.focus()
        if control not in FORMS[self.program]["edits"]:
            return None
        text, coords = self.controls[control].queryText(), self.pyatspi.WINDOW_COORDS
        count, offset = text.characterCount, text.caretOffset
        if count == 0:
            x, y, w, h = self._extents(control)
            base = self._extents("Form1")
            box = (x - base[0] + 2, y - base[1] + 2, w - 4, h - 4)
        else:
            x, y, w, h = text.getCharacterExtents(min(offset, count - 1), coords)
            box = (x + (w if offset == count else 0) - 1, y, 3, h)
        return tuple(round(v * self.scale) for v in box)

    # --- Input -----------------------------------------------------------------------------

    def type(self, text):
        self._announced.clear()
        self.desktop.xdotool(*xdotool_type(text))

    def key(self, key):
        self._announced.clear()
        self.desktop.xdotool(*xdotool_key(key))

    def key_down(self, key):
        self._announced.clear()
        self.desktop.xdotool("keydown", key)

    def key_up(self, key):
        self._announced.clear()
        self.desktop.xdotool("keyup", key)

    def _own(self, selection, text):
        if selection in self._owners:
            end_group(self._owners.pop(selection))
        # -quiet keeps xclip in the foreground, serving the selection until it is ended.
        owner = start_group(["xclip", "-quiet", "-selection", selection, "-i"], stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        self._owners[selection] = owner
        wait_for(f"xclip to own {selection}", lambda: subprocess.run(
            ["xclip", "-o", "-selection", selection], capture_output=True).stdout == text.encode())

    def set_clipboard(self, text):
        self._own("clipboard", text)

    def set_selection(self, text):
        self._own("primary", text)

    def click(self, control, point=None, button=1):
        if point is None:
            x, y, w, h = self._extents(control)
            x, y = x + w // 2, y + h // 2
        else:
            x, y = self._extents("Form1")[:2]
            x, y = x + point[0], y + point[1]
        origin = self._outer(self._x_window())
        base = self._extents("Form1")
        # AT-SPI gives design pixels; the screen has them times the scale.
        self._announced.clear()
        sx, sy = origin[0] + round((x - base[0]) * self.scale), origin[1] + round((y - base[1]) * self.scale)
        self.desktop.xdotool("mousemove", str(sx), str(sy), "click", str(button))

    def close_box(self):
        close_box(self, focus=self._focus_box if self.on_x11 else None)

    def settle(self):
        """Returns once the program has taken the input sent before and run the work it posted.

        With an assistive technology listening, Qt hands every key to the accessibility registry
        as it takes it from the window system, in order after the input before it, and posts the
        key to the widget again on the registry's answer. A marker key (Pause, which nothing in
        the programs handles) seen at the registry (by marker_keys.py, which answers it at once)
        has therefore passed every earlier key and click, on X11 and through weston alike. Each
        AT-SPI call after it is answered on the program's main thread from its posted events,
        after the events posted before it: the first comes after the registry's answers to the
        earlier keys, the second after those keys' delivery (the input pacing's zero timer
        included), the third after the work that the handlers posted (Post is a queued call)."""
        self.desktop.xdotool(*xdotool_key(MARKER_KEY))
        ready, _, _ = select.select([self._markers.stdout], [], [], EXPECT_TIMEOUT)
        if not ready or not self._markers.stdout.readline():
            raise Failure(f"the marker key did not reach the accessibility registry within {EXPECT_TIMEOUT:.0f} s")
        for _ in range(3):
            self.window.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)

    def _focus_box(self, caption, deadline):
        ids = deadline.wait("the box's X window", lambda: self._x_windows(caption))
        if self.desktop.kind == "x11":
            self.desktop.xdotool("windowfocus", "--sync", ids[0])
        else:
            deadline.wait("the window manager to focus the box", lambda: self.desktop.xdotool("getwindowfocus") in ids)

    # --- Reading back ----------------------------------------------------------------------

    def text(self, control):
        accessible = self.controls[control]
        try:
            t = accessible.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return accessible.name

    def length(self, control):
        return self.controls[control].queryText().characterCount

    def selected(self, control):
        t = self.controls[control].queryText()
        if t.getNSelections() == 0:
            return ""
        start, end = t.getSelection(0)
        return t.getText(start, end)

    def focus(self):
        return next((name for name, accessible in self.controls.items()
                     if name != "Form1" and accessible.getState().contains(self.pyatspi.STATE_FOCUSED)), None)

    def _box_window(self):
        return next((w for w in self._windows() if w.name != FORMS[self.program]["caption"]
                     and w.getState().contains(self.pyatspi.STATE_SHOWING)), None)

    def box(self):
        window = self._box_window()
        if window is None:
            return None
        labels = [c for c in (window.getChildAtIndex(i) for i in range(window.childCount))
                  if c.getRole() == self.pyatspi.ROLE_LABEL and c.name]
        return window.name, " / ".join(label.name for label in labels)

    def frame(self):
        # The window manager's frame is the window's ancestor that is a child of the root.
        window, root = self._x_window(), self.xdisplay.screen().root
        while (parent := window.query_tree().parent) != root:
            window = parent
        return self._outer(window)

    def _x_window(self):
        return self.xdisplay.create_resource_object("window", int(self.window_id))

    def _outer(self, window):
        """An X window's place on the screen and its size."""
        origin = self.xdisplay.screen().root.translate_coords(window, 0, 0)
        geometry = window.get_geometry()
        return origin.x, origin.y, geometry.width, geometry.height

    def name(self, control):
        return self.controls[control].name

    def description(self, control):
        return self.controls[control].description

    def role(self, control):
        return self.controls[control].getRoleName()

    def _on_change(self, event):
        try:
            source = event.source
            if source.get_process_id() == self.proc.pid:
                self._announced.append(source.name if event.type.endswith("name") else source.description)
        except Exception:  # a control that went away meanwhile
            pass

    def announced(self):
        # Change events arrive through GLib's main loop.
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return self._announced

    def mapped_files(self):
        with open(f"/proc/{self.proc.pid}/maps") as maps:
            return [line.split(None, 5)[5].strip() for line in maps if len(line.split(None, 5)) == 6]

    def _extents(self, control):
        e = self.controls[control].queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def rects(self):
        base = self._extents("Form1")
        rects = {}
        for control in self.controls:
            x, y, w, h = self._extents(control)
            rects[control] = tuple(round(v * self.scale) for v in (x - base[0], y - base[1], w, h))
        return rects

    def capture(self):
        return Image(subprocess.run(["import", "-window", self.window_id, "-depth", "8", "ppm:-"], check=True,
                                    capture_output=True).stdout)
