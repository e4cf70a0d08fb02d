"""What the end-to-end drivers and their runners share, on Linux (linux_driver.py, linux_e2e.py),
under wine (tests/wine/wine_driver.py, wine_e2e.py) and in the browsers (tests/web/web_driver.py,
web_e2e.py): waiting within a time limit, process groups, the X server, xdotool's typing, the
form's names for a window's controls, closing the fault box, and the runners' --only and exit
codes (as tests/README.md, "The runners", describes them).

The wine and web folders put this folder on their import path.
"""

import os
import signal
import subprocess
import time

# Under an emulator the programs answer several times slower.
SLOW = 5 if os.environ.get("E2E_EMULATED") == "1" else 1
SKIPPED = 77  # ctest's SKIP_RETURN_CODE: the runner selected no scenario
KEY_DELAY_MS = 30  # between the keys that xdotool sends, so that no key overtakes the one before
BOX_TIMEOUT = 10.0 * SLOW  # for the fault box to show, take the focus and close


class Failure(AssertionError):
    """A step or an expectation of a scenario that does not hold."""


class Timeout(Failure):
    pass


def wait_for(what, probe, *, timeout=10.0, interval=0.05):
    """Polls probe() until it returns something true, and returns that; probes at least once."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(interval)


class Deadline:
    """One time limit for several waits in turn."""

    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def wait(self, what, probe):
        return wait_for(what, probe, timeout=max(0.0, self.end - time.monotonic()))


# --- Processes --------------------------------------------------------------------------------

def start_group(args, **kwargs):
    """Starts a process in a process group of its own, so that its helpers end with it."""
    return subprocess.Popen(args, start_new_session=True, **kwargs)


def end_group(proc, *, grace=5):
    """Ends a process started by start_group and everything left in its group, by SIGTERM, and by
    SIGKILL after grace seconds."""
    try:
        os.killpg(proc.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass  # nothing of the group is left
    try:
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


def start_xvfb(screen):
    """An X server of its own on a free display with a screen of (width, height): its process
    (started by start_group) and the display's name (":N"), once it takes connections."""
    # -noreset: by default the server resets whenever its last client leaves, and a program
    # that connects during the reset fails to start. -r: no auto-repeat, which would repeat a key
    # that a scenario holds down past the server's delay (a scenario repeats a held key itself,
    # where the driver can: the X server drops a key-down of a key that is down).
    read_end, write_end = os.pipe()
    xvfb = start_group(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % tuple(screen), "-nolisten",
                        "tcp", "-noreset", "-r"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        end_group(xvfb)
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number


def xdotool_type(text):
    """xdotool's arguments that type the text into the focused window."""
    return ["type", "--delay", str(KEY_DELAY_MS), "--", text]


def xdotool_key(key):
    """xdotool's arguments that press a key or a chord ("Tab", "shift+Tab")."""
    return ["key", "--delay", str(KEY_DELAY_MS), key]


# --- The window -------------------------------------------------------------------------------

def map_controls(form, window, children):
    """The form's names for the window's controls (a form of scenarios.FORMS): the window's
    children in creation order take the form's control names, the panel's its label names, and
    the window itself is "Form1". children(x) lists x's child controls in creation order."""
    top = children(window)
    if len(top) != len(form["controls"]):
        raise Failure(f"the window has {len(top)} controls, the form {len(form['controls'])}")
    controls = dict(zip(form["controls"], top), Form1=window)
    if "panel" in form:
        panel, labels = form["panel"]
        inside = children(controls[panel])
        if len(inside) != len(labels):
            raise Failure(f"{panel} has {len(inside)} controls, the form gives it {len(labels)} labels")
        controls.update(zip(labels, inside))
    return controls


def close_box(driver, *, focus=None, timeout=BOX_TIMEOUT):
    """Waits for the fault box, presses Enter in it and waits for it to close, all within one
    time limit. focus(caption, deadline), where given, gives the box with that caption the
    keyboard focus first."""
    deadline = Deadline(timeout)
    caption = deadline.wait("the fault box", driver.box)[0]
    if focus:
        focus(caption, deadline)
    driver.key("Return")
    deadline.wait("the box to close", lambda: driver.box() is None)


# --- The runners ------------------------------------------------------------------------------

def add_only(parser):
    parser.add_argument("--only", metavar="TEXT", action="append", default=[],
                        help="run only the scenarios whose name contains TEXT (exactly as written, case too); "
                             "given again, those whose name contains any of the TEXTs")


def select_by_name(scenarios, only):
    """The scenarios whose name contains one of the texts in only; all of them when it is empty."""
    return [s for s in scenarios if not only or any(text in s["name"] for text in only)]


def named(only):
    """The --only texts for a message."""
    return " or ".join(repr(text) for text in only)


def nothing_selected(where, why):
    print(f"{where}: no scenario selected ({why})", flush=True)
    return SKIPPED


def closing_line(where, counts, began):
    passed, failed, skipped = counts
    return f"{where}: {passed} passed, {failed} failed, {skipped} skipped in {time.monotonic() - began:.0f} s"


def exit_code(counts):
    """0 when a selected scenario passed and none failed, 1 otherwise (SKIPPED is for a runner
    that selected none)."""
    passed, failed, _ = counts
    return 1 if failed or not passed else 0
