#!/usr/bin/python3
"""Runs the end-to-end scenarios against the real binaries on one kind of Linux desktop.

    linux_e2e.py [x11|openbox|weston] [--only PATTERN]

x11 (the default) has no window manager; openbox is a window manager on the same X server;
weston runs the programs on Wayland, nested in the X server. The programs come from the
environment: TESMIRA_PRO and DORMEL (a program left out is not run). Pictures of the windows go
to E2E_ARTIFACTS/<desktop>/. With E2E_EMULATED=1 (the programs run under an emulator) the
scenarios that test the desktop rather than the programs are skipped, and so is all of weston.
Exits 0 when every scenario run passed, 1 otherwise, 77 when nothing could run.
"""

import argparse
import os
import re
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import KINDS, Desktop  # noqa: E402
from linux_driver import LinuxDriver  # noqa: E402
from play import run_table  # noqa: E402
from scenarios import DIE, SCENARIOS, SOLVER  # noqa: E402

SKIPPED = 77


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("desktop", nargs="?", default="x11", choices=KINDS)
    parser.add_argument("--only", default="", help="run only the scenarios whose name this regular expression finds")
    args = parser.parse_args()
    emulated = os.environ.get("E2E_EMULATED") == "1"
    binaries = {program: os.environ[variable] for program, variable in ((SOLVER, "TESMIRA_PRO"), (DIE, "DORMEL"))
                if os.environ.get(variable)}
    scenarios = [s for s in SCENARIOS if s["program"] in binaries and re.search(args.only, s["name"])]
    if not scenarios:
        print("no scenario to run (set TESMIRA_PRO and DORMEL)")
        return SKIPPED
    if emulated and args.desktop == "weston":
        print("SKIP weston: the desktop is emulated")
        return SKIPPED
    artifacts = os.path.join(os.environ.get("E2E_ARTIFACTS", "e2e-artifacts"), args.desktop)
    began = time.monotonic()
    with Desktop(args.desktop) as desktop:
        passed, failed, skipped = run_table(LinuxDriver(desktop, binaries), scenarios, artifacts,
                                            skip_desktop=emulated, out=lambda line: print(line, flush=True))
    print(f"{args.desktop}: {passed} passed, {failed} failed, {skipped} skipped in {time.monotonic() - began:.0f} s")
    return 1 if failed else (SKIPPED if not passed else 0)


if __name__ == "__main__":
    sys.exit(main())
