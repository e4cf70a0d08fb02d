"""The scenarios' driver for the pages: the real page from a server on 127.0.0.1 in a headless
browser (browsers.py), input as trusted key and pointer events through WebDriver, texts, focus
and the fault box read back from the page, names and roles as the browser computes them for
assistive technology, pictures from the browser's screenshots.

A page has no X selection (x-selection), no process whose mapped files could be read
(process-maps), no screen resolution of its own apart from the scale (dpi) and no desktop locale:
scenarios that need them are skipped. A program's renamed copy is its page under the copy's name
(".html" for ".exe") in the copy's folder, which the test server serves (renamed-copy).
"""

import os
import subprocess
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from harness import Failure, close_box, map_controls, wait_for
from pixels import Image
from play import Driver
from scenarios import FORMS
from expected import WEB_FRAME as FRAME  # tests/expected, which scenarios.py puts on the path

PAGES = {"solver": "Tesmira_Pro.html", "die": "Dormel.html"}

# X keysym names, as the scenarios give keys, and WebDriver's keys.
KEYS = {"Tab": Keys.TAB, "Return": Keys.RETURN, "KP_Enter": Keys.ENTER, "space": " ", "Home": Keys.HOME,
        "End": Keys.END, "Delete": Keys.DELETE, "BackSpace": Keys.BACKSPACE, "Insert": Keys.INSERT,
        "Escape": Keys.ESCAPE}
MODIFIERS = {"ctrl": Keys.CONTROL, "shift": Keys.SHIFT, "alt": Keys.ALT}
# A held key's auto-repeat in Chromium, through the DevTools protocol (ChromeDriver's second
# key-down of a held key is no repeat): the event's key, code, key code and location, and the bits
# of the modifiers held.
REPEATS = {"space": (" ", "Space", 32, 0), "Return": ("Enter", "Enter", 13, 0),
           "KP_Enter": ("Enter", "NumpadEnter", 13, 3)}
CDP_MODIFIERS = {"alt": 1, "ctrl": 2, "shift": 8}
# The roles the browsers compute, in the words of the desktop's accessibility tree; the page is
# the window, so a top-level document with a title stands where the desktop has a frame.
ROLES = {"document": "frame", "textbox": "text", "button": "push button"}
DOCUMENT_ROLE = "return window.top === window && document.title ? 'document' : 'none';"

# The page's window, whose element children are its controls in creation order, the panel's likewise.
# The page's form; or "no program" once a page has loaded without a script in it (a missing
# page's error), which no wait would change.
FORM = """return document.querySelector('.form') || (document.readyState === 'complete'
  && location.href !== 'about:blank' && !document.querySelector('script') ? 'no program' : null);"""
CHILDREN = "return Array.from(arguments[0].children);"
# What assistive technology hears as announced: every text added to a live region.
LISTEN = """
window.__announced = [];
new MutationObserver((records) => {
  for (const r of records)
    for (const node of r.addedNodes)
      if (node.textContent) window.__announced.push(node.textContent);
}).observe(document.body, {childList: true, subtree: true, characterData: false});
"""
# The zero timeouts that the page has set and that have not yet run: the work it posted
# (framework/web/glue.js posts with a zero timeout).
COUNT_POSTED = """
const set = window.setTimeout.bind(window), clear = window.clearTimeout.bind(window), posted = new Set();
window.setTimeout = (work, delay, ...args) => {
  if (delay) return set(work, delay, ...args);
  const id = set(() => { posted.delete(id); typeof work === 'function' ? work(...args) : (0, eval)(work); }, 0);
  posted.add(id);
  return id;
};
window.clearTimeout = (id) => { posted.delete(id); clear(id); };
window.__posted = () => posted.size;
"""
# A zero timeout runs after those set before it; set again while others are pending, it returns
# once a turn finds none left.
SETTLE = """
const done = arguments[arguments.length - 1];
const turn = () => setTimeout(() => (window.__posted() ? turn() : done()), 0);
turn();
"""
# The open fault box's caption and message, as the page builds the box.
BOX_TEXTS = ("const boxTexts = (d) => "
             "[d.querySelector('.caption').textContent, d.querySelector('.message').textContent];\n")
READ = {
    "text": "const e = window.__controls[arguments[0]]; return e.localName === 'input' ? e.value : e.textContent;",
    "length": "return window.__controls[arguments[0]].value.length;",
    "selected": """const e = window.__controls[arguments[0]];
                   return e.localName === 'input' ? e.value.substring(e.selectionStart, e.selectionEnd) : '';""",
    "focus": """const a = document.activeElement;
                for (const [name, e] of Object.entries(window.__controls)) if (e === a && name !== 'Form1') return name;
                return null;""",
    "box": BOX_TEXTS + "const d = document.querySelector('dialog[open]'); return d ? boxTexts(d) : null;",
    "description": """const e = window.__controls[arguments[0]];
                      const ids = (e.getAttribute('aria-describedby') || '').split(' ').filter(Boolean);
                      return ids.length ? ids.map(id => document.getElementById(id).textContent).join(' ')
                                        : e.getAttribute('aria-description') || '';""",
    "rects": """const r = window.__controls.Form1.getBoundingClientRect(), out = {}, k = devicePixelRatio;
                for (const [name, e] of Object.entries(window.__controls)) {
                  const c = e.getBoundingClientRect();
                  out[name] = [c.left - r.left, c.top - r.top, c.width, c.height].map(v => Math.round(v * k));
                }
                return out;""",
    "client": """const r = window.__controls.Form1.getBoundingClientRect();
                 return [r.left + scrollX, r.top + scrollY, r.width, r.height, devicePixelRatio,
                         r.width / window.__controls.Form1.offsetWidth];""",
    "center": """const c = window.__controls[arguments[0]].getBoundingClientRect();
                 return [c.left + c.width / 2, c.top + c.height / 2];""",
    "foreign": """return performance.getEntriesByType('resource').map(e => e.name)
                    .filter(n => !n.startsWith(location.origin + '/'));""",
}


class WebDriver(Driver):
    capabilities = frozenset({"clipboard", "pointer", "frame", "pixels", "accessibility", "scale", "style",
                              "key-repeat"})

    def __init__(self, browser, url, server=None):
        self.browser, self.url, self.server = browser, url, server
        self.held = []  # the keys held down, by the scenarios' names
        if server is not None:  # it serves a page's renamed copies
            self.capabilities = self.capabilities | {"renamed-copy"}
        self.driver = browser.driver
        self.emulated = False

    def _read(self, what, *args):
        return self.driver.execute_script(READ[what], *args)

    # --- The page --------------------------------------------------------------------------

    def start(self, scenario):
        self.program = scenario["program"]
        form = FORMS[self.program]
        scale, dark = scenario.get("scale", 1), scenario.get("style") == "dark"
        if scale != 1 or dark or self.emulated:
            self.browser.emulate(scale, dark)
            self.emulated = scale != 1 or dark
        page = PAGES[self.program]
        if "copy" in scenario:  # a program's copy is its page under the copy's name, ".html" for ".exe"
            copy = scenario["copy"]
            self.driver.get(self.server.copy(page, copy if copy.endswith("/") else os.path.splitext(copy)[0] + ".html"))
        elif "frame" in scenario:  # the page in a frame of that size (width, height), as on a small screen
            width, height = scenario["frame"]
            self.driver.get("data:text/html," + urllib.parse.quote(
                f"<!DOCTYPE html><body style='margin: 0'><iframe src='{self.url + page}' "
                f"style='border: 0; width: {width}px; height: {height}px'></iframe>"))
            self.driver.switch_to.frame(self.driver.find_element("css selector", "iframe"))
        else:
            self.driver.get(self.url + page)
        window = wait_for("the page's form", lambda: self.driver.execute_script(FORM), interval=0.02)
        if window == "no program":
            raise Failure(f"{self.driver.current_url} loaded without a program")
        controls = map_controls(form, window, lambda element: self.driver.execute_script(CHILDREN, element))
        self.driver.execute_script("window.__controls = arguments[0];", controls)
        self.driver.execute_script(LISTEN + COUNT_POSTED)
        foreign = self._read("foreign")
        if foreign:
            raise Failure(f"the page loaded from other hosts: {foreign}")

    def stop(self):
        self.driver.get("about:blank")

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(self.browser.screenshot_png())

    # --- Input -----------------------------------------------------------------------------

    def _clear_announced(self):
        self.driver.execute_script("window.__announced = [];")

    def type(self, text):
        self._clear_announced()
        ActionChains(self.driver).send_keys(text).perform()

    def key(self, key):
        self.keys([key])

    def keys(self, keys):
        """Presses the keys or chords in turn, as one sequence of input."""
        self._clear_announced()
        actions = ActionChains(self.driver)
        for key in keys:
            *modifiers, name = key.split("+") if len(key) > 1 else [key]
            for m in modifiers:
                actions.key_down(MODIFIERS[m])
            actions.send_keys(KEYS.get(name, name))
            for m in reversed(modifiers):
                actions.key_up(MODIFIERS[m])
        actions.perform()

    def _key_action(self, key, down):
        self._clear_announced()
        value = MODIFIERS.get(key) or KEYS.get(key, key)
        actions = ActionChains(self.driver)
        (actions.key_down if down else actions.key_up)(value)
        actions.perform()

    def key_down(self, key):
        self._key_action(key, True)
        self.held.append(key)

    def key_repeat(self, key):
        """The held key's auto-repeat: a key-down with repeat set. WebDriver's second key-down of a
        held key is one in Firefox; Chromium's comes through the DevTools protocol."""
        if self.browser.kind != "chromium":
            self._key_action(key, True)
            return
        self._clear_announced()
        name, code, key_code, location = REPEATS[key]
        modifiers = sum(CDP_MODIFIERS.get(k, 0) for k in self.held)
        # A key-down without the character it types (the page takes none from a button's key).
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "rawKeyDown", "key": name, "code": code, "windowsVirtualKeyCode": key_code, "location": location,
            "modifiers": modifiers, "autoRepeat": True})

    def key_up(self, key):
        self._key_action(key, False)
        self.held.remove(key)

    def set_clipboard(self, text):
        self.browser.set_clipboard(text, self.url.rstrip("/"))

    def click(self, control, point=None, button=1):
        if point is None:
            x, y = self._read("center", control)
        else:
            left, top, _, _, _, zoom = self._read("client")
            x, y = left + point[0] * zoom, top + point[1] * zoom
        self._clear_announced()
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.click(button=button - 1)
        actions.perform()

    def close_box(self):
        close_box(self)

    def settle(self):
        """Returns once the page has run the work it posted, and the work that posted in turn:
        the page posts with a zero timeout (framework/web/glue.js), timers of equal delay run in
        the order they were set, and the page's zero timeouts are counted from its start
        (COUNT_POSTED), so a zero timeout that finds none pending comes after them all. The input
        before came from WebDriver's actions, which return once the browser has dispatched their
        events."""
        self.driver.execute_async_script(SETTLE)

    # --- Reading back ----------------------------------------------------------------------

    def text(self, control):
        return self._read("text", control)

    def length(self, control):
        return self._read("length", control)

    def selected(self, control):
        return self._read("selected", control)

    def focus(self):
        return self._read("focus")

    def box(self):
        box = self._read("box")
        return tuple(box) if box else None

    def frame(self):
        left, top, width, height, ratio, _ = self._read("client")
        outer = (left - FRAME[0], top - FRAME[1], width + FRAME[0] + FRAME[2], height + FRAME[1] + FRAME[3])
        return tuple(round(v * ratio) for v in outer)

    def _element(self, control):
        return self.driver.execute_script("return window.__controls[arguments[0]]", control)

    def name(self, control):
        return self.driver.title if control == "Form1" else self._element(control).accessible_name

    def description(self, control):
        return self._read("description", control)

    def role(self, control):
        role = self.driver.execute_script(DOCUMENT_ROLE) if control == "Form1" else self._element(control).aria_role
        return ROLES.get(role, role)

    def announced(self):
        return self.driver.execute_script("return window.__announced")

    def rects(self):
        return {name: tuple(rect) for name, rect in self._read("rects").items()}

    def capture(self):
        left, top, width, height, ratio, _ = self._read("client")
        x, y = round((left - self.driver.execute_script("return scrollX")) * ratio), round(
            (top - self.driver.execute_script("return scrollY")) * ratio)
        crop = f"{round(width * ratio)}x{round(height * ratio)}+{x}+{y}"
        return Image(subprocess.run(["convert", "png:-", "-crop", crop, "+repage", "-depth", "8", "ppm:-"],
                                    input=self.browser.screenshot_png(), capture_output=True, check=True).stdout)
