#!/usr/bin/python3
"""The solver under long texts: its memory after large pastes, and how it keeps up with typing.

    bench/load.py BUILD_DIR... [--runs N]

Each build's build/solver/Tesmira_Pro runs in a private X server without a window manager, with
its own session and accessibility buses (tests/e2e/desktop.py); input goes in by xdotool, the
clipboard is served by xclip, and everything is read back over AT-SPI, as the end-to-end tests do.

memory        VmRSS at start, after ten pastes of 1 MiB over each other into EditA (Ctrl+A,
              Ctrl+V; two texts in turn, so that each paste shows in the results) and after the
              field is emptied (Ctrl+A, Delete); VmHWM, the peak, beside them. Goal: <= 100 MB at
              the end.
typing        with 1 MiB in each coefficient field (blanks and a digit: a = 1, b = 2, c = 5),
              the digits 1 to 0 typed at the end of EditC at 20 keys a second. The results the
              ten texts give were read beforehand from the same program with short coefficients.
              While the keys go in, the imaginary part of x1 is read over AT-SPI every 50 ms: a
              read that the program's own loop must answer. Reported: when each key's result (or a
              later one) is first shown, counted from the first key; whether every key reached
              the field; the longest read, the longest the window went without answering. Goals:
              all ten within 10 s of the first key, none lost, no read longer than 1 s.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desktop import Desktop, wait_for  # noqa: E402
from linux_driver import LinuxDriver  # noqa: E402
from scenarios import SOLVER  # noqa: E402

MIB = 1 << 20
KEYS = "1234567890"
KEY_INTERVAL = 0.05
POLL_INTERVAL = 0.05
PASTES = 10


def long_text(digit):
    """A coefficient of 1 MiB that reads as the digit."""
    return " " * (MIB - 1) + digit


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field}")


def replace_text(driver, control, text):
    driver.click(control)
    driver.key("ctrl+a")
    driver.type(text)


def paste_over(driver, control, text):
    driver.set_clipboard(text)
    driver.click(control)
    driver.key("ctrl+a")
    driver.key("ctrl+v")


def memory(driver):
    pid = driver.proc.pid
    time.sleep(1)  # start-up work after the window is shown
    figures = {"start": status_kib(pid, "VmRSS")}
    texts = [long_text("2"), long_text("3")]
    shown = driver.text("EditX1Re")
    for i in range(PASTES):
        paste_over(driver, "EditA", texts[i % 2])
        wait_for(f"paste {i + 1} to show", lambda: driver.length("EditA") == MIB and driver.text("EditX1Re") != shown,
                 timeout=120)
        shown = driver.text("EditX1Re")
    time.sleep(1)
    figures["after pastes"] = status_kib(pid, "VmRSS")
    driver.key("ctrl+a")
    driver.key("Delete")
    wait_for("the field to empty", lambda: driver.length("EditA") == 0, timeout=120)
    time.sleep(1)
    figures["emptied"] = status_kib(pid, "VmRSS")
    figures["peak"] = status_kib(pid, "VmHWM")
    return figures


def results_of_keys(driver):
    """The imaginary part of x1 after each key, from short coefficients 1, 2, 5."""
    for control, text in (("EditA", "1"), ("EditB", "2"), ("EditC", "5")):
        replace_text(driver, control, text)
    start = wait_for("the roots of 1, 2, 5", lambda: driver.text("EditX1Im").strip() and driver.text("EditX1Im"))
    results = []
    for key in KEYS:
        before = driver.text("EditX1Im")
        driver.type(key)
        results.append(wait_for(f"the result of {key!r}", lambda: (t := driver.text("EditX1Im")) != before and t))
    if len(set(results)) != len(results):
        raise RuntimeError(f"the keys' results are not all different: {results}")
    return start, results


def typing(driver):
    base, expected = results_of_keys(driver)
    for control, digit in (("EditA", "1"), ("EditB", "2"), ("EditC", "5")):
        paste_over(driver, control, long_text(digit))
        wait_for(f"1 MiB in {control}", lambda: driver.length(control) == MIB, timeout=120)
    wait_for("the roots of the long 1, 2, 5", lambda: driver.text("EditX1Im") == base, timeout=120)
    time.sleep(1)

    result = driver.controls["EditX1Im"].queryText()
    shown_at = [None] * len(KEYS)
    longest_read = longest_gap = 0.0
    first_key = time.monotonic()
    typist = subprocess.Popen(["xdotool", "type", "--delay", str(int(KEY_INTERVAL * 1000)), KEYS])
    last_answer = first_key
    while shown_at[-1] is None and time.monotonic() - first_key < 60:
        sent = time.monotonic()
        text = result.getText(0, result.characterCount)
        answered = time.monotonic()
        longest_read = max(longest_read, answered - sent)
        longest_gap = max(longest_gap, answered - last_answer)
        last_answer = answered
        if text in expected:
            for k in range(expected.index(text) + 1):
                if shown_at[k] is None:
                    shown_at[k] = answered - first_key
        time.sleep(max(0.0, POLL_INTERVAL - (time.monotonic() - sent)))
    typist.wait()
    edit = driver.controls["EditC"].queryText()
    count = edit.characterCount
    tail = edit.getText(count - len(KEYS) - 1, count)
    return {"shown": shown_at, "reached": count == MIB + len(KEYS) and tail == "5" + KEYS, "length": count,
            "longest read": longest_read, "longest gap": longest_gap}


def run_program(driver, measure):
    driver.start({"program": SOLVER})
    try:
        return measure(driver)
    finally:
        driver.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    memories = {build: [] for build in args.builds}
    typings = {build: [] for build in args.builds}
    with Desktop("x11") as desktop:
        desktop.pyatspi.setTimeout(120000, 120000)  # a busy program answers late, not never
        drivers = {build: LinuxDriver(desktop, {SOLVER: os.path.join(build, "solver", "Tesmira_Pro")})
                   for build in args.builds}
        for run in range(1, args.runs + 1):
            for build, driver in drivers.items():  # the builds in turn, so that load falls on each alike
                memories[build].append(run_program(driver, memory))
                print(f"run {run} {build}: memory {memories[build][-1]}", file=sys.stderr, flush=True)
                typings[build].append(run_program(driver, typing))
                print(f"run {run} {build}: typing {typings[build][-1]}", file=sys.stderr, flush=True)
    for build in args.builds:
        report(build, memories[build], typings[build])


def report(build, memories, typings):
    print(f"{build} ({len(memories)} runs; medians, and the worst run in brackets)")
    for what in ("start", "after pastes", "emptied", "peak"):
        values = [m[what] * 1024 / 1e6 for m in memories]
        print(f"  memory {what:<13} {statistics.median(values):8.1f} MB  [{max(values):.1f}]")
    end = max(m["emptied"] for m in memories) * 1024 / 1e6
    print(f"  goal: at most 100 MB resident at the end: {'met' if end <= 100 else 'MISSED'}")
    for k in range(len(KEYS)):
        times = [t["shown"][k] for t in typings]
        shown = [v for v in times if v is not None]
        text = f"{statistics.median(shown):6.2f} s  [{max(shown):.2f}]" if len(shown) == len(times) else "not shown"
        print(f"  result of key {k + 1:>2} ({KEYS[k]}) shown after {text}")
    lost = [t["length"] - MIB for t in typings if not t["reached"]]
    print(f"  keys reaching the field: {'all' if not lost else f'NOT all (keys in the field: {lost})'}")
    for what in ("longest read", "longest gap"):
        values = [t[what] for t in typings]
        print(f"  {what:<13} {statistics.median(values):6.2f} s  [{max(values):.2f}]")
    last = [t["shown"][-1] for t in typings]
    print(f"  goals: all results within 10 s: {'met' if all(v is not None and v <= 10 for v in last) else 'MISSED'};"
          f" none lost: {'met' if not lost else 'MISSED'};"
          f" answering within 1 s: {'met' if max(t['longest read'] for t in typings) <= 1 else 'MISSED'}")


if __name__ == "__main__":
    main()
