"""Runs the scenarios of scenarios.py through a driver, the one part that knows the desktop.

A driver offers the methods of Driver below: linux_driver.py over X11/Wayland and AT-SPI,
tests/wine/wine_driver.py over its probe under wine, tests/web/web_driver.py over WebDriver in a
headless browser; what they share is in harness.py. What a scenario needs of the desktop (a
clipboard, a pointer, the accessibility tree...) follows from its steps; a scenario that needs
what the driver lacks is skipped with that reason.
"""

import os
import re
import time
import traceback

from harness import SLOW, Failure
from pixels import background_and_ink, contrast_ratio, hex_colour, inset
from scenarios import FACE_ROWS, FORMS

EXPECT_TIMEOUT = 5.0 * SLOW

# What a scenario's steps and expectations need from the driver beyond keys and texts.
STEP_NEEDS = {"clipboard": "clipboard", "selection": "x-selection", "click": "pointer", "middle_click": "pointer",
              "menu_paste": "context-menu", "key_repeat": "key-repeat"}
EXPECT_NEEDS = {"frame": "frame", "on_screen": "frame", "names": "accessibility", "descriptions": "accessibility",
                "roles": "accessibility", "announced": "accessibility", "mapped": "process-maps", "layout": "pixels",
                "contrast": "pixels", "black_on_white": "pixels"}
OPTION_NEEDS = {"style": "style", "scale": "scale", "dpi": "dpi", "locale": "locale", "copy": "renamed-copy",
                "screen": "screen-size"}
# A scenario of one toolkit's own behaviour ("toolkit": "qt") needs a driver of that toolkit's
# programs, which declares the toolkit's name among its capabilities.


class Driver:
    """The desktop as the scenarios see it. Controls are named as in scenarios.FORMS.

    capabilities: the names from STEP_NEEDS, EXPECT_NEEDS and OPTION_NEEDS that the driver can do
                  ("key-repeat": a held key's auto-repeat, marked as the platform marks it),
                  and the name of the programs' toolkit where it can drive that toolkit's own
                  options and files ("qt"; the toolkit's scale factor is "scale").

    start(scenario)         starts scenario["program"] (or its copy) with the scenario's style,
                            scale, dpi and locale, and returns once its window is shown and has
                            the input focus
    stop()                  ends the program
    screenshot(path)        saves a picture of the window (the whole screen while a box is open)
    type(text), key(key)    keyboard input to the focused window
    key_down(key), key_up(key)
                            holds a key or a modifier ("shift", "ctrl", "alt") down, lets it go
    key_repeat(key)         one auto-repeat of the held key
    set_clipboard(text), set_selection(text)
    click(control, point=None, button=1)
                            clicks the middle of the control, or a point of the form's client area
                            given in design pixels (control "Form1")
    menu_paste(control)     pastes into the control by the Paste item of its context menu
    close_box()             waits for the fault box, presses Enter in it and waits for it to
                            close (harness.close_box)
    settle()                returns once the program has handled the input sent before and the
                            work that input posted: a round trip that the driver documents as
                            ordered after them, never a fixed wait
    text(control), length(control), selected(control)
                            the control's text, its length, its selected text ("" for none)
    focus()                 the name of the control with the input focus, or None
    box()                   (caption, text) of the fault box on screen, or None
    frame()                 (left, top, width, height) of the window on screen, frame included
    screen()                (width, height) of the screen
    name(control), description(control), role(control)
                            what the accessibility tree says of the control
    announced()             the names and descriptions announced as changed since the last input
    mapped_files()          the paths of the files the program has mapped
    rects()                 {control: (x, y, width, height)} in the picture's pixels, "Form1" being
                            (0, 0, client width, client height)
    capture()               the picture of the window's client area as a pixels.Image
    """

    capabilities = frozenset()
    program = None  # the program of the scenario running


# --- Expectations ---------------------------------------------------------------------------
# Each reader returns (what it saw, what it expected); computed checks expect no problems.

def _each(read):
    return lambda driver, want: ({control: read(driver, control) for control in want}, want)


def _rows(driver, want):
    return [driver.text(label) for label in FORMS["die"]["panel"][1]], want


def _mapped(driver, want):
    names = [os.path.basename(path) for path in driver.mapped_files()]
    return (want if want in names else sorted(n for n in set(names) if n.endswith(".qm")) or "no .qm file"), want


def _text_inset(program, control):
    # Past an edit's sunken border, and a static text's bearing.
    return 3 if control in FORMS[program]["edits"] else 1


def _contrast(driver, want):
    image, rects, problems = driver.capture(), driver.rects(), []
    for control in want:
        background, ink = background_and_ink(image, inset(rects[control], _text_inset(driver.program, control)))
        if background is None or contrast_ratio(background, ink) < 4.5:
            problems.append(f"{control}: text {ink and hex_colour(ink)} on {background and hex_colour(background)}")
    return problems, []


WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def _black_on_white(driver, want):
    # Exactly: a panel of the window's grey, or rows in a text colour of the desktop's, would
    # pass a test of lightness on one desktop and be wrong on another.
    image, rects, problems = driver.capture(), driver.rects(), []
    for control in want:
        area = inset(rects[control], 4)  # inside the panel's bevel
        background, ink = background_and_ink(image, area)
        # the darkest ink exactly black, and enough nearly black pixels that it is text, not a
        # stray pixel (a browser's smoothed asterisk has only three pixels of pure black)
        black = sum(1 for c in image.colours(area) if max(c) <= 0x40)
        if background != WHITE or ink != BLACK or black < 4:
            problems.append(f"{control}: background {background and hex_colour(background)}, darkest ink "
                            f"{ink and hex_colour(ink)}, {black} nearly black pixels (wanted white with black "
                            f"ink, at least 4 pixels of it)")
    return problems, []


def _inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def _overlap(a, b):
    return min(a[0] + a[2], b[0] + b[2]) > max(a[0], b[0]) and min(a[1] + a[3], b[1] + b[3]) > max(a[1], b[1])


def _near(value, target, tolerance=0.1):
    return abs(value - target) <= tolerance * target


def _on_screen(driver, want):
    """The window's frame off the screen along an axis, or moved along one where its designed
    place fits."""
    frame, screen, problems = driver.frame(), driver.screen(), []
    designed = FORMS[driver.program]["frame"]
    for axis in (0, 1):
        start, size, extent, design = frame[axis], frame[axis + 2], screen[axis], designed[axis]
        name = "xy"[axis]
        if start < 0 or start + size > extent:
            problems.append(f"the frame spans {name} {start} to {start + size}, the screen 0 to {extent}")
        elif design + size <= extent and start != design:
            problems.append(f"the frame is at {name} {start}, though at its designed {design} it fits")
    return problems, []


def _layout(driver, want):
    form, scale, problems = FORMS[driver.program], want["scale"], []
    rects = driver.rects()
    _, _, width, height = driver.frame()
    if not (_near(width, form["frame"][2] * scale) and _near(height, form["frame"][3] * scale)):
        problems.append(f"window {width} x {height}, wanted about {form['frame'][2] * scale:.0f} x "
                        f"{form['frame'][3] * scale:.0f}")
    for edit, (w, h) in form["edits"].items():
        if not (_near(rects[edit][2], w * scale) and _near(rects[edit][3], h * scale)):
            problems.append(f"{edit} {rects[edit][2]} x {rects[edit][3]}, "
                            f"wanted about {w * scale:.0f} x {h * scale:.0f}")
    groups = [("Form1", form["controls"])] + ([form["panel"]] if "panel" in form else [])
    allowed = {frozenset(pair) for pair in want["overlaps"]}
    for parent, children in groups:
        for i, child in enumerate(children):
            if not _inside(rects[child], rects[parent]):
                problems.append(f"{child} {rects[child]} sticks out of {parent} {rects[parent]}")
            for other in children[i + 1:]:
                if _overlap(rects[child], rects[other]) and frozenset((child, other)) not in allowed:
                    problems.append(f"{child} {rects[child]} overlaps {other} {rects[other]}")
    return problems, []


READERS = {
    "texts": _each(lambda d, c: d.text(c)),
    "length": _each(lambda d, c: d.length(c)),
    "selected": _each(lambda d, c: d.selected(c)),
    "names": _each(lambda d, c: d.name(c)),
    "descriptions": _each(lambda d, c: d.description(c)),
    "roles": _each(lambda d, c: d.role(c)),
    "focus": lambda d, want: (d.focus(), want),
    "announced": lambda d, want: ([text for text in want if text in d.announced()], want),
    "box": lambda d, want: (d.box(), tuple(want)),
    "no_box": lambda d, want: (d.box() is None or d.box(), True),
    "frame": lambda d, want: (d.frame(), tuple(want)),
    "rows": _rows,
    "mapped": _mapped,
    "on_screen": _on_screen,
    "layout": _layout,
    "contrast": _contrast,
    "black_on_white": _black_on_white,
}


def _differences(seen, wanted):
    if isinstance(wanted, dict) and isinstance(seen, dict):
        return "; ".join(f"{k}: expected {wanted[k]!r}, saw {seen.get(k)!r}"
                         for k in wanted if seen.get(k) != wanted[k])
    return f"expected {wanted!r}, saw {seen!r}"


def check(driver, expectations, timeout=EXPECT_TIMEOUT):
    """Waits until every expectation holds; raises Failure naming each one that does not."""
    deadline = time.monotonic() + timeout
    while True:
        wrong = {}
        for what, want in expectations.items():
            seen, wanted = READERS[what](driver, want)
            if seen != wanted:
                wrong[what] = _differences(seen, wanted)
        if not wrong:
            return
        if time.monotonic() > deadline:
            raise Failure(" | ".join(f"{what}: {why}" for what, why in wrong.items()))
        time.sleep(0.05)


def do(driver, step):
    kind, *args = step
    if kind == "type":
        driver.type(args[0])
    elif kind == "key":
        for key in args:
            driver.key(key)
    elif kind == "key_down":
        driver.key_down(args[0])
    elif kind == "key_repeat":
        driver.key_repeat(args[0])
    elif kind == "key_up":
        driver.key_up(args[0])
    elif kind == "clipboard":
        driver.set_clipboard(args[0])
    elif kind == "selection":
        driver.set_selection(args[0])
    elif kind == "click":
        driver.click(*args)
    elif kind == "middle_click":
        driver.click(args[0], button=2)
    elif kind == "menu_paste":
        driver.menu_paste(args[0])
    elif kind == "close_box":
        driver.close_box()
    elif kind == "settle":
        driver.settle()
    elif kind == "expect":
        check(driver, args[0], EXPECT_TIMEOUT * (args[1] if len(args) > 1 else 1))
    elif kind == "each_face":
        _each_face(driver, *args)
    else:
        raise ValueError(f"unknown step {kind}")


def _each_face(driver, press, expectations, limit=200):
    seen = set()
    for _ in range(limit):
        do(driver, press)
        driver.settle()  # a throw that repeats the face changes nothing to wait for
        rows, _ = _rows(driver, None)
        face = next((f for f, r in FACE_ROWS.items() if r == rows), None)
        if face is None:
            raise Failure(f"rows {rows!r} are no face")
        if face not in seen:
            seen.add(face)
            try:
                check(driver, expectations)
            except Failure as failure:
                raise Failure(f"face {face}: {failure}") from None
        if len(seen) == len(FACE_ROWS):
            return
    raise Failure(f"only the faces {sorted(seen)} in {limit} throws")


def needs(scenario):
    wanted = {OPTION_NEEDS[option] for option in OPTION_NEEDS if option in scenario}
    if "toolkit" in scenario:
        wanted.add(scenario["toolkit"])
    for step in scenario["steps"]:
        if step[0] in STEP_NEEDS:
            wanted.add(STEP_NEEDS[step[0]])
        for expectations in [s for s in step[1:] if isinstance(s, dict)]:
            wanted |= {EXPECT_NEEDS[what] for what in expectations if what in EXPECT_NEEDS}
        if step[0] == "each_face":
            wanted |= needs({"steps": [step[1]]})
    return wanted


def _still_held(steps):
    held = []
    for kind, *args in steps:
        if kind == "key_down" and args[0] not in held:
            held.append(args[0])
        elif kind == "key_up" and args[0] in held:
            held.remove(args[0])
    return reversed(held)


def describe(step):
    kind, *args = step
    return f"{kind} {' '.join(repr(a) if isinstance(a, str) else str(a) for a in args)}"[:100].strip()


def slug(text):
    return re.sub(r"[^A-Za-z0-9]+", "-", text).strip("-")[:80]


def play(driver, scenario, artifacts):
    """Runs one scenario; raises Failure with the step and what was expected and seen."""
    driver.start(scenario)
    number = 0
    picture = os.path.join(artifacts, slug(scenario["program"] + " " + scenario["name"]) + ".png")
    try:
        for number, step in enumerate(scenario["steps"], 1):
            try:
                do(driver, step)
            except Failure as failure:
                raise Failure(f"step {number} ({describe(step)}): {failure}") from None
            if step[0] == "expect" and "box" in step[1]:
                driver.screenshot(picture.replace(".png", "-box.png"))
    finally:
        try:
            driver.screenshot(picture)
        finally:
            try:  # a key held down still when a step failed would stay down for the next scenario
                for key in _still_held(scenario["steps"][:number]):
                    driver.key_up(key)
            finally:
                driver.stop()


def run_table(driver, scenarios, artifacts, *, skip_desktop=False, out=print):
    """Runs every scenario, prints a line for each and returns the counts (passed, failed, skipped).
    skip_desktop: skip the scenarios that test the desktop (where it is emulated)."""
    passed = failed = skipped = 0
    for scenario in scenarios:
        title = f"{scenario['program']}: {scenario['name']}"
        lacking = needs(scenario) - driver.capabilities
        if skip_desktop and scenario.get("desktop"):
            skipped += 1
            out(f"SKIP {title} (tests the desktop, which is emulated here)")
            continue
        if lacking:
            skipped += 1
            out(f"SKIP {title} (needs {', '.join(sorted(lacking))})")
            continue
        began = time.monotonic()
        try:
            play(driver, scenario, artifacts)
            passed += 1
            out(f"PASS {title} ({time.monotonic() - began:.1f} s)")
        except Failure as failure:
            failed += 1
            out(f"FAIL {title}: {failure}")
        except Exception:
            failed += 1
            out(f"FAIL {title}: {traceback.format_exc()}")
    return passed, failed, skipped
