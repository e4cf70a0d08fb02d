#!/usr/bin/python3
"""No key lost after the fault box: the solver and a plain EDIT with MessageBoxW (plain_box.exe),
each on a desktop of its own under wine, side by side, get the same rounds of real input:

    "0" (the box opens), the closing key, BackSpace, "4"

with the keys 0, 5, 20, 50 and 100 ms apart, the closing key Return (24 rounds each), Space or
Escape (6 each); and a click on the box's OK once it shows, the two keys after it at those gaps
(6 each). A round passes when the box has closed and the field reads "4", and then "45" after one
more key: the closing key went to the box, and BackSpace, "4" and any later key to the field, in
order, after it. A key that reached the field while the box was open leaves the box open or the
text other than "4".

    key_loss_test.py <build folder> --solver <Tesmira_Pro.exe> --plain <plain_box.exe> --probe <probe.exe>

Both run in wine's virtual desktop (one X window that holds all of a prefix's windows), where
wine moves the focus among them itself. With an X window for each window, wine loses keys at the
shortest gaps whatever the program: as the box opens, it can take the box's X window, which has
the X focus, for none of its own and make its desktop the foreground window, and the keys after
the box then reach no window of the program (tests/README.md gives the figures).

Prints each program's lost rounds for each closing key and gap, and fails where the solver lost
a round under a setting where the plain program lost none. The prefixes are copies of
wine_e2e.py's "base" in <build folder>/wine/.
"""

import argparse
import functools
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e"), os.path.join(HERE, "..", "expected")]

from expected import SOLVER_CAPTION  # noqa: E402
from harness import BOX_TIMEOUT, KEY_DELAY_MS, Timeout, end_group, wait_for  # noqa: E402
from wine_desktop import Desktop, Prefix, side_by_side  # noqa: E402

CLOSERS = [("Return", 24), ("space", 6), ("Escape", 6), ("click", 6)]
GAPS_MS = [0, 5, 20, 50, 100]
# A round that has not come right by then has lost a key: its keys take at most 0.3 s, and a
# round comes right in well under a second on a loaded machine (only a lost one waits this out).
ROUND_TIMEOUT = 3.0
DESKTOPS = 3  # for each program, side by side


class Target:
    """A program on its own desktop: its window by caption, its focused EDIT at the start as the
    field, and the box its process shows."""

    def __init__(self, desktop, exe, caption):
        self.desktop = desktop
        self.caption = caption
        self.proc = desktop.start(exe)
        try:
            reading = wait_for(f"the window {caption!r}", self._started, timeout=30)
        except Timeout:
            raise RuntimeError(f"no window {caption!r} within 30 s (exit status {self.proc.poll()})") from None
        self.window, self.field = reading["window"]["hwnd"], reading["focus"]
        # Wine's desktop takes the keyboard once a click has gone into one of its windows.
        click(self, self.field_rect())
        wait_for("the field's focus", lambda: self.state()[2], timeout=BOX_TIMEOUT)

    def _started(self):
        reading = self.read()
        window = reading.get("window")
        focus = reading.get("focus")
        edits = {c["hwnd"] for c in reading.get("controls", []) if c["class"].lower() == "edit"}
        return reading if window and focus in edits else None

    def read(self):
        return self.desktop.probe.read(self.caption)

    def field_rect(self):
        reading = self.read()
        return next(c["screen"] for c in reading["controls"] if c["hwnd"] == self.field)

    def state(self):
        """(the field's text, whether a box is open, whether the field has the focus), in one of
        the probe's light readings: the rounds poll it."""
        reading = self.desktop.probe.read(f"\tfield\t{self.window}\t{self.field}")
        if reading["text"] is None:
            raise RuntimeError(f"the window {self.caption!r} or its field is gone (exit status {self.proc.poll()})")
        return reading["text"], reading["box"], reading["focused"]

    def box(self):
        """The box as a whole reading gives it, once it shows."""
        return wait_for("the box", lambda: self.read()["box"], timeout=BOX_TIMEOUT)

    def close(self):
        end_group(self.proc)


def settle(target, condition, timeout):
    """The state once condition(state) holds, or the last state read when it has not by timeout."""
    deadline = time.monotonic() + timeout
    while True:
        state = target.state()
        if condition(*state) or time.monotonic() > deadline:
            return state
        time.sleep(0.01)


def click(target, rect):
    x, y, w, h = rect
    target.desktop.x("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")


def empty_field(target):
    """The field empty and focused, no box open: the start of each round. A box that a lost key
    left open is closed, and a focus that went elsewhere brought back, by clicks."""
    for attempt in range(2):
        text, box, focused = target.state()
        if box:
            box = target.box()
            click(target, box["button_rects"][box["buttons"].index("OK")])
            wait_for("the box to close", lambda: not target.state()[1], timeout=BOX_TIMEOUT)
        if not focused or attempt:
            click(target, target.field_rect())
            wait_for("the field's focus", lambda: target.state()[2], timeout=BOX_TIMEOUT)
        target.desktop.x("xdotool", "key", "--delay", str(KEY_DELAY_MS), "Home", "shift+End", "Delete")
        text, box, focused = settle(target, lambda t, b, f: t == "" and not b and f, 5)
        if text == "" and not box and focused:
            return
    raise RuntimeError(f"the field could not be emptied for the next round: {text!r}, {'a' if box else 'no'} box, "
                       f"{'' if focused else 'not '}focused")


def play_round(target, closer, gap_ms):
    """One round; None when it came right, else what it ended with."""
    empty_field(target)
    gap = str(gap_ms)
    if closer == "click":
        target.desktop.x("xdotool", "key", "0")
        box = target.box()
        x, y, w, h = box["button_rects"][box["buttons"].index("OK")]
        target.desktop.x("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1",
                         "sleep", str(gap_ms / 1000), "key", "BackSpace", "sleep", str(gap_ms / 1000), "key", "4")
    else:
        target.desktop.x("xdotool", "key", "--delay", gap, "0", closer, "BackSpace", "4")
    text, box, focused = settle(target, lambda t, b, f: t == "4" and not b, ROUND_TIMEOUT)
    if text == "4" and not box:
        # A key typed later reaches the field too: the box left the program able to take keys.
        target.desktop.x("xdotool", "key", "5")
        text, box, focused = settle(target, lambda t, b, f: t == "45", ROUND_TIMEOUT)
        return None if text == "45" else f"{text!r} after a later 5"
    return f"{text!r}" + (", the box open" if box else "") + ("" if focused else ", the field without the focus")


def play_all(build, probe, name, desktop_number, exe, caption, rounds, results, errors):
    """Plays rounds [(closing key, gap)] on a desktop of its own; each round's outcome goes to
    results[name, closing key, gap]."""
    try:
        path = os.path.join(build, "wine", f"keys-{name}-{desktop_number}")
        prefix = Prefix(os.path.join(build, "wine", "base")).ensure().clone(path, virtual_desktop=True)
        with Desktop(prefix, probe) as desktop:
            target = Target(desktop, exe, caption)
            try:
                for closer, gap in rounds:
                    outcome = play_round(target, closer, gap)
                    results.setdefault((name, closer, gap), []).append(outcome)
            finally:
                target.close()
    except Exception as error:
        errors.append(f"{name} on desktop {desktop_number}: {error!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--solver", required=True)
    parser.add_argument("--plain", required=True)
    parser.add_argument("--probe", required=True)
    args = parser.parse_args()
    build, probe = os.path.abspath(args.build), os.path.abspath(args.probe)
    began = time.monotonic()
    results, errors = {}, []
    programs = [("solver", os.path.abspath(args.solver), SOLVER_CAPTION),
                ("plain", os.path.abspath(args.plain), "Plain EDIT")]
    rounds = [(closer, gap) for closer, count in CLOSERS for gap in GAPS_MS for _ in range(count)]
    # Each program's rounds dealt out to its desktops in turn; the threads share results
    # (dict.setdefault and list.append are atomic).
    side_by_side(functools.partial(play_all, build, probe, name, i, exe, caption, rounds[i::DESKTOPS], results, errors)
                 for name, exe, caption in programs for i in range(DESKTOPS))
    for error in errors:
        print(f"FAIL {error}")
    if errors:
        return 1

    failed = []
    lost = {"solver": 0, "plain": 0}
    total = 0
    for closer, rounds in CLOSERS:
        for gap in GAPS_MS:
            ours, plain = results["solver", closer, gap], results["plain", closer, gap]
            bad_ours, bad_plain = [r for r in ours if r], [r for r in plain if r]
            lost["solver"] += len(bad_ours)
            lost["plain"] += len(bad_plain)
            total += rounds
            worse = bad_ours and not bad_plain
            print(f"{'FAIL' if worse else 'ok  '} {closer:6} {gap:3} ms: the solver lost {len(bad_ours)}/{rounds}"
                  f"{' (' + '; '.join(bad_ours) + ')' if bad_ours else ''}, the plain EDIT {len(bad_plain)}/{rounds}"
                  f"{' (' + '; '.join(bad_plain) + ')' if bad_plain else ''}", flush=True)
            if worse:
                failed.append(f"{closer} at {gap} ms")
    verdict = f"; FAILED: the solver alone lost keys ({', '.join(failed)})" if failed else ""
    print(f"keys after the box: the solver lost {lost['solver']}/{total} rounds, the plain EDIT {lost['plain']}/{total}"
          f", in {time.monotonic() - began:.0f} s{verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
