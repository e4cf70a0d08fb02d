#!/usr/bin/python3
"""The solver's fault box as a desktop's message box, in one headless browser.

    box_checks.py <site folder> chromium|firefox [--rounds N]

- Tab and Shift+Tab leave the focus on OK, and so does a click on the caption or the message;
- Enter, Space and Escape each close the box, with the focus on OK and with the focus moved out
  of it by a script, and the focus is back in the field, its text as it was;
- a key sent together with the keys that open and close the box ("0", the closing key, "5") lands
  in the field, 12 times for each closing key (and after a Tab in the box);
- the storm: N rounds (200) of "0", Enter, Backspace, "1", Backspace sent together open N boxes,
  one per fault, the field's text goes through every state the keys give, in order, and no box
  is open at the end;
- the caption and the message are drawn in Liberation Sans, the face the page serves: their texts
  are as wide as that face makes them, the face is one of the page's loaded fonts, and Chromium
  names it as the font that draws them;
- on a phone (360 x 740) turned sideways and back with the box open, the window takes the scale
  of the turned viewport, and the box the window's, or less where it would not fit, about the
  viewport's centre, with the focus on OK.

Prints a line per check; exits 1 if any failed.
"""

import argparse
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402

from browsers import KINDS, Browser  # noqa: E402
from harness import Timeout, wait_for  # noqa: E402
from play import Failure, check  # noqa: E402
from scenarios import BOX_CAPTION  # noqa: E402
from server import Server  # noqa: E402
from web_driver import WebDriver  # noqa: E402

BOX = (BOX_CAPTION, "Invalid floating point operation.")
# Where the focus is: "OK" (the open box's button), a control's name, "body" or another element.
FOCUS = """
const a = document.activeElement, box = document.querySelector('dialog[open]');
if (box && a === box.querySelector('button')) return 'OK';
for (const [name, e] of Object.entries(window.__controls)) if (e === a && name !== 'Form1') return name;
return a ? a.localName : null;
"""
# Counts the boxes the page opens and keeps every text EditA's input events leave.
WATCH = """
window.__boxes = 0;
window.__values = [];
new MutationObserver((records) => {
  for (const r of records)
    for (const node of r.addedNodes)
      if (node.localName === 'dialog') window.__boxes++;
}).observe(document.body, {childList: true, subtree: true});
window.__controls.EditA.addEventListener('input', (e) => window.__values.push(e.target.value));
"""
# The middle of an element of the open box, in the viewport.
BOX_POINT = """
const c = document.querySelector('dialog[open] ' + arguments[0]).getBoundingClientRect();
return [c.left + c.width / 2, c.top + c.height / 2];
"""
# For the caption and the message: the width of its text on screen and as Liberation Sans makes
# it at the element's size and weight; and the weights of the page's loaded faces of that family.
FACE = """
const box = document.querySelector('dialog[open]');
const scale = box.getBoundingClientRect().width / box.offsetWidth;
const context = document.createElement('canvas').getContext('2d');
const widths = ['.caption', '.message'].map((selector) => {
  const e = box.querySelector(selector), style = getComputedStyle(e), range = document.createRange();
  range.selectNodeContents(e);
  context.font = `${style.fontWeight} ${style.fontSize} "Liberation Sans"`;
  return [selector, [...range.getClientRects()].reduce((sum, r) => sum + r.width, 0) / scale,
          context.measureText(e.textContent).width];
});
const loaded = [...document.fonts]
  .filter(f => f.family.replace(/"/g, '') === 'Liberation Sans' && f.status === 'loaded').map(f => f.weight);
return [widths, loaded];
"""


class Box:
    def __init__(self, browser, server):
        self.browser, self.driver = browser, WebDriver(browser, server.url)

    def start(self):
        self.driver.start({"program": "solver"})
        check(self.driver, {"selected": {"EditA": "1"}})

    def focus(self):
        return self.browser.driver.execute_script(FOCUS)

    def open(self):
        """Types "0" into EditA, which opens the box."""
        self.driver.type("0")
        check(self.driver, {"box": BOX})
        if self.focus() != "OK":
            raise Failure(f"the box opened with the focus on {self.focus()!r}, not on OK")

    def click_in_box(self, selector):
        x, y = self.browser.driver.execute_script(BOX_POINT, selector)
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.click()
        actions.perform()


def focus_kept(box):
    box.start()
    box.open()
    for step in (["Tab"], ["shift+Tab"], ["Tab", "Tab", "shift+Tab"], ".caption", ".message"):
        if isinstance(step, str):
            box.click_in_box(step)
        else:
            box.driver.keys(step)
        if box.driver.box() != BOX or box.focus() != "OK":
            raise Failure(f"after {step} the box is {box.driver.box()} with the focus on {box.focus()!r}")
    box.driver.key("Return")
    check(box.driver, {"no_box": True, "focus": "EditA", "texts": {"EditA": "0"}})
    return "Tab, Shift+Tab and a click on the caption or the message leave the focus on OK"


def closing_keys(box):
    box.start()
    text = ""
    for key in ("Return", "space", "Escape"):
        for where in ("OK", "nowhere"):
            box.open()
            text += "0"
            if where == "nowhere":
                box.browser.driver.execute_script("document.activeElement.blur()")
            box.driver.key(key)
            try:
                check(box.driver, {"no_box": True, "focus": "EditA", "texts": {"EditA": text}})
            except Failure as failure:
                raise Failure(f"{key} with the focus {where}: {failure}") from None
    return "Enter, Space and Escape close the box with the focus on OK or anywhere, and it goes back to the field"


def keys_together(box):
    box.start()
    for keys in (["Return"], ["space"], ["Escape"], ["Tab", "Return"], ["shift+Tab", "space"]):
        for time_ in range(12):
            box.driver.keys(["ctrl+a", "0", *keys, "5"])
            try:
                check(box.driver, {"no_box": True, "focus": "EditA", "texts": {"EditA": "05"}})
            except Failure as failure:
                raise Failure(f"\"0\", {', '.join(keys)}, \"5\" sent together, time {time_ + 1}: {failure}") from None
    return "a key sent right behind the closing key lands in the field (12 times for each way of closing)"


def storm(box, rounds):
    box.start()
    box.browser.driver.execute_script(WATCH)
    began = time.monotonic()
    box.driver.keys(["0", "Return", "BackSpace", "1", "BackSpace"] * rounds)
    wanted = ["0", "", "1", ""] * rounds
    read = "return [window.__boxes, window.__values, !!document.querySelector('dialog')]"
    try:
        wait_for("the storm's boxes and texts",
                 lambda: box.browser.driver.execute_script(read) == [rounds, wanted, False], timeout=30)
    except Timeout:
        boxes, values, open_ = box.browser.driver.execute_script(read)
        first = next((i for i, (v, w) in enumerate(zip(values, wanted)) if v != w), min(len(values), len(wanted)))
        raise Failure(f"{rounds} rounds: {boxes} boxes, {'a box' if open_ else 'no box'} left; EditA's texts "
                      f"{len(values)}, first off at {first}: {values[first:first + 8]}, wanted "
                      f"{wanted[first:first + 8]}") from None
    check(box.driver, {"no_box": True, "focus": "EditA", "texts": {"EditA": ""}})
    return (f"{rounds} rounds of \"0\", Enter, Backspace, \"1\", Backspace sent together: {rounds} boxes, every "
            f"text in order, no box left ({time.monotonic() - began:.1f} s)")


# The viewport, the open box's rectangle and scale (its transform's) and its size before scaling,
# the window's scale and its size before scaling.
TURNED = """
const box = document.querySelector('dialog[open]'), form = document.querySelector('.form');
const scale = (e) => new DOMMatrix(getComputedStyle(e).transform).a;
const b = box.getBoundingClientRect(), f = form.getBoundingClientRect();
return [innerWidth, innerHeight, [b.left, b.top, b.right, b.bottom], scale(box),
        [b.width / scale(box), b.height / scale(box)], scale(form), [f.width / scale(form), f.height / scale(form)]];
"""
# A phone held upright, then turned sideways, then back (CSS pixels).
TURNS = ((360, 740), (740, 360), (360, 740))
MARGIN = 8  # the least room the box leaves at the viewport's edges


def turn(browser, width, height):
    """The phone's viewport turned to width x height with the page open: Chromium's screen, or
    the frame that holds the page in Firefox."""
    if browser.kind == "chromium":
        browser.emulate_phone(width, height)
        return
    browser.driver.switch_to.default_content()
    browser.driver.execute_script("const f = document.querySelector('iframe');"
                                  "f.style.width = arguments[0] + 'px'; f.style.height = arguments[1] + 'px';",
                                  width, height)
    browser.driver.switch_to.frame(browser.driver.find_element("css selector", "iframe"))


def turned(box):
    """On a phone turned with the box open, the window takes its new scale at once, and the box
    the window's scale, or less where it would not fit, about the viewport's centre, with the
    focus still on OK."""
    browser = box.browser
    try:
        box.driver.start({"program": "solver", **browser.emulate_phone(*TURNS[0])})
        box.open()
        for width, height in TURNS[1:]:
            turn(browser, width, height)

            def settled():
                seen = browser.driver.execute_script(TURNED)
                window_scale = min(width / seen[6][0], height / seen[6][1])
                box_scale = min(window_scale, (width - 2 * MARGIN) / seen[4][0], (height - 2 * MARGIN) / seen[4][1])
                left, top, right, bottom = seen[2]
                return seen[:2] == [width, height] and abs(seen[5] - window_scale) < 0.002 \
                    and abs(seen[3] - box_scale) < 0.002 and abs((left + right - width) / 2) < 1 \
                    and abs((top + bottom - height) / 2) < 1 and left >= 0 and top >= 0
            try:
                wait_for("the window and the box to follow the turn", settled, timeout=2)
            except Timeout:
                seen_width, seen_height, rect, box_scale, _, window_scale, _ = browser.driver.execute_script(TURNED)
                raise Failure(f"turned to {width} x {height}: the viewport {seen_width} x {seen_height}, the "
                              f"window scaled by {window_scale:.3f}, the box by {box_scale:.3f} at "
                              f"{', '.join(f'{v:.1f}' for v in rect)}") from None
            if box.driver.box() != BOX or box.focus() != "OK":
                raise Failure(f"turned to {width} x {height}: the box is {box.driver.box()} with the focus on "
                              f"{box.focus()!r}")
        box.driver.close_box()
    finally:
        browser.emulate()
    return ("on a phone turned sideways and back with the box open, the window takes its new scale and the box "
            "the window's, about the viewport's centre, the focus on OK")


def face(box):
    box.start()
    box.open()
    widths, loaded = box.browser.driver.execute_script(FACE)
    wrong = [f"{selector} {seen:.2f} pixels wide, in Liberation Sans {wanted:.2f}" for selector, seen, wanted in widths
             if abs(seen - wanted) > 0.5]
    if wrong or not {"normal", "400"} & set(loaded) or not {"bold", "700"} & set(loaded):
        raise Failure(f"the box's texts: {'; '.join(wrong) or 'as wide as in Liberation Sans'}; the page's loaded "
                      f"faces of Liberation Sans: {loaded}")
    if box.browser.kind == "chromium":
        driver = box.browser.driver
        document = driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        driver.execute_cdp_cmd("CSS.enable", {})
        for selector in (".caption", ".message"):
            node = driver.execute_cdp_cmd("DOM.querySelector",
                                          {"nodeId": document, "selector": f"dialog[open] {selector}"})
            fonts = driver.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node["nodeId"]})["fonts"]
            if [(f["familyName"], f["isCustomFont"]) for f in fonts] != [("Liberation Sans", True)]:
                raise Failure(f"the box's {selector} is drawn in {fonts}, not in the page's Liberation Sans")
    box.driver.close_box()
    return "the caption and the message are drawn in Liberation Sans, the face the page serves"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("browser", choices=KINDS)
    parser.add_argument("--rounds", type=int, default=200, help="the storm's rounds")
    args = parser.parse_args()
    checks = [focus_kept, closing_keys, keys_together, lambda box: storm(box, args.rounds), face, turned]
    failed = 0
    with tempfile.TemporaryDirectory(prefix=f"web-{args.browser}-") as folder, Server(args.site) as server, \
            Browser.start(args.browser, folder) as browser:
        box = Box(browser, server)
        for run in checks:
            try:
                print(f"PASS {run(box)}", flush=True)
            except Failure as failure:
                failed += 1
                print(f"FAIL {failure}", flush=True)
    print(f"box-{args.browser}: {len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
