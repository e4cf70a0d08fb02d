#!/usr/bin/python3
"""Runs the end-to-end scenarios against the real binaries on one kind of Linux desktop.

    linux_e2e.py [x11|openbox|weston] [--only TEXT]...

x11 (the default) has no window manager; openbox is a window manager on the same X server;
weston runs the programs on Wayland, nested in the X server. The programs come from the
environment: TESMIRA_PRO and DORMEL (a program left out is not run). Pictures of the windows go
to E2E_ARTIFACTS/<desktop>/. With E2E_EMULATED=1 (the programs run under an emulator) the
scenarios that test the desktop rather than the programs are skipped, and so is all of weston.
--only and the exit codes are those of every runner (tests/README.md, "The runners"); no
scenario is selected also where no program is given, and on weston under an emulator.
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import KINDS, Desktop  # noqa: E402
from harness import add_only, closing_line, exit_code, named, nothing_selected, select_by_name  # noqa: E402
from linux_driver import LinuxDriver  # noqa: E402
from play import run_table  # noqa: E402
from scenarios import DIE, SCENARIOS, SOLVER  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("desktop", nargs="?", default="x11", choices=KINDS)
    add_only(parser)
    args = parser.parse_args()
    emulated = os.environ.get("E2E_EMULATED") == "1"
    binaries = {program: os.environ[variable] for program, variable in ((SOLVER, "TESMIRA_PRO"), (DIE, "DORMEL"))
                if os.environ.get(variable)}
    if not binaries:
        return nothing_selected(args.desktop, "set TESMIRA_PRO and DORMEL")
    if emulated and args.desktop == "weston":
        return nothing_selected(args.desktop, "the desktop is emulated")
    scenarios = [s for s in select_by_name(SCENARIOS, args.only) if s["program"] in binaries]
    if not scenarios:
        return nothing_selected(args.desktop, f"no name of {', '.join(binaries)} contains {named(args.only)}")
    artifacts = os.path.join(os.environ.get("E2E_ARTIFACTS", "e2e-artifacts"), args.desktop)
    began = time.monotonic()
    with Desktop(args.desktop) as desktop:
        counts = run_table(LinuxDriver(desktop, binaries), scenarios, artifacts, skip_desktop=emulated,
                           out=lambda line: print(line, flush=True))
    print(closing_line(args.desktop, counts, began))
    return exit_code(counts)


if __name__ == "__main__":
    sys.exit(main())
