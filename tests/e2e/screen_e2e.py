#!/usr/bin/python3
"""Both programs open on a small or a dense screen, without a window manager and under openbox: at
its designed place where the window fits, otherwise moved onto the screen at its full size.

    screen_e2e.py [[x11|openbox] WIDTHxHEIGHT DPI]

Without a screen given, each of SCREENS, each in a process of its own (one desktop a process);
without a desktop, x11 (no window manager).

The window's outer size, frame included, is its designed size times DPI / 96 (within a pixel
without a window manager, within 2 under openbox, whose frame does not scale). For each axis of
the frame: where the designed place (scaled by DPI / 96) fits, the window stands there; where it
does not, the frame lies on the screen, or starts at the screen's edge where the window is larger
than the screen. Every control lies on the screen, so that nothing the program shows is cut off.
The programs come from TESMIRA_PRO and DORMEL; a picture of each screen goes to
E2E_ARTIFACTS/screen/. Exits 0 when both programs passed, 1 otherwise, 77 when no program was given.
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402
from harness import SKIPPED  # noqa: E402
from linux_driver import LinuxDriver  # noqa: E402
from scenarios import DIE, FORMS, SOLVER  # noqa: E402

# 1024 x 768 at 144 and 192 dpi: the die at its designed place, the solver moved left; at 288 both
# moved.
SCREENS = (("x11", "640x480", 96), ("x11", "1024x768", 288), ("openbox", "1024x768", 144),
           ("openbox", "1024x768", 192), ("openbox", "1024x768", 288))
# How far the outer size may be off the designed size times the scale, in pixels.
SIZE_TOLERANCE = {"x11": 1, "openbox": 2}


def axis_problems(name, position, size, designed, screen):
    if size > screen:
        return [] if position == 0 else [f"{name} {position}: larger than the screen ({size} > {screen}), wanted 0"]
    if 0 <= designed and designed + size <= screen:
        return [] if position == designed else [f"{name} {position}: the designed {designed} fits, wanted it"]
    if 0 <= position and position + size <= screen:
        return []
    return [f"{name} {position} to {position + size}: off the screen 0 to {screen}"]


def place_problems(driver, screen, scale, tolerance):
    left, top, width, height = driver.frame()
    d_left, d_top, d_width, d_height = (round(v * scale) for v in FORMS[driver.program]["frame"])
    problems = []
    if abs(width - d_width) > tolerance or abs(height - d_height) > tolerance:
        problems.append(f"window {width} x {height}, designed {d_width} x {d_height}")
    problems += axis_problems("left", left, width, d_left, screen[0])
    problems += axis_problems("top", top, height, d_top, screen[1])
    client_left, client_top = driver._outer(driver._x_window())[:2]  # the controls' origin, inside the frame
    for control, (x, y, w, h) in driver.rects().items():
        if control == "Form1":
            continue  # the window itself, by the rules above
        x, y = client_left + x, client_top + y
        if x < 0 or y < 0 or x + w > screen[0] or y + h > screen[1]:
            problems.append(f"{control} at {x},{y} {w} x {h} is not all on the screen")
    return problems, (left, top, width, height)


def settled_place_problems(driver, screen, scale, tolerance, timeout=10):
    # A window manager's frame comes after the window is shown, and the window's new size after
    # the frame: what is wrong once it has had the time to settle.
    deadline = time.monotonic() + timeout
    while True:
        problems, frame = place_problems(driver, screen, scale, tolerance)
        if not problems or time.monotonic() > deadline:
            return problems, frame
        time.sleep(0.1)


def main():
    if len(sys.argv) == 1:
        codes = [subprocess.run([sys.executable, __file__, kind, size, str(dpi)]).returncode
                 for kind, size, dpi in SCREENS]
        return 1 if any(code not in (0, SKIPPED) for code in codes) else (0 if 0 in codes else SKIPPED)
    kind, size, dpi = (["x11"] + sys.argv[1:])[-3:]
    dpi = int(dpi)
    screen = tuple(int(v) for v in size.split("x"))
    binaries = {program: os.environ[variable] for program, variable in ((SOLVER, "TESMIRA_PRO"), (DIE, "DORMEL"))
                if os.environ.get(variable)}
    if not binaries:
        print("no program to run (set TESMIRA_PRO and DORMEL)")
        return SKIPPED
    artifacts = os.path.join(os.environ.get("E2E_ARTIFACTS", "e2e-artifacts"), "screen")
    failed = False
    with Desktop(kind, screen=screen) as desktop:
        driver = LinuxDriver(desktop, binaries)
        for program in binaries:
            driver.start({"program": program, "dpi": dpi})
            try:
                problems, frame = settled_place_problems(driver, screen, dpi / 96, SIZE_TOLERANCE[kind])
                desktop.screenshot(os.path.join(artifacts, f"{program}-{kind}-{size}-{dpi}dpi.png"))
            finally:
                driver.stop()
            print(f"{'FAIL' if problems else 'PASS'}  {program} on {size} at {dpi} dpi ({kind}): frame {frame}")
            for problem in problems:
                print(f"      {problem}")
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
