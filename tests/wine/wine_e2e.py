#!/usr/bin/python3
"""Runs the end-to-end scenarios of tests/e2e/scenarios.py against the Windows programs under
wine, each desktop an Xvfb of its own with a wine prefix of its own, several side by side.

    wine_e2e.py <build folder> --solver <Tesmira_Pro.exe> --die <Dormel.exe> --probe <probe.exe>
                --clipboard <clipboard.exe> [--base <prefix>] [--only TEXT]... [--desktops N]

The prefixes live in <build folder>/wine/: "base" is set up once and kept (or --base names it);
the desktops' prefixes are copies of it, one at 144 dpi for the scenarios at 150 %, one in a dark
colour scheme for those of a dark style, and one for each small screen (its size and dpi) a
scenario asks for. Pictures of the windows go to <build folder>/e2e-artifacts/wine/. The closing
line is also written to closing-line.txt beside the pictures. --only and the exit codes are
those of every runner (tests/README.md, "The runners").
"""

import argparse
import functools
import os
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from harness import add_only, closing_line, exit_code, named, nothing_selected, select_by_name  # noqa: E402
from play import run_table  # noqa: E402
from scenarios import DIE, SCENARIOS, SOLVER  # noqa: E402
from wine_desktop import SCREEN, Desktop, Prefix, side_by_side  # noqa: E402
from wine_driver import WineDriver  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder, where the prefixes and pictures go")
    parser.add_argument("--solver", required=True)
    parser.add_argument("--die", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--clipboard", required=True)
    add_only(parser)
    parser.add_argument("--desktops", type=int, default=4, help="desktops at 96 dpi, side by side")
    parser.add_argument("--base", help="the prefix that the desktops' prefixes are copied from, set up if it is "
                                       "missing (default: <build folder>/wine/base)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    programs = {SOLVER: os.path.abspath(args.solver), DIE: os.path.abspath(args.die)}
    probe, clipboard = os.path.abspath(args.probe), os.path.abspath(args.clipboard)
    artifacts = os.path.join(build, "e2e-artifacts", "wine")
    began = time.monotonic()
    scenarios = select_by_name(SCENARIOS, args.only)
    if not scenarios:
        return nothing_selected("wine", f"no name contains {named(args.only)}")
    os.makedirs(artifacts, exist_ok=True)

    base = Prefix(args.base or os.path.join(build, "wine", "base")).ensure()
    by_screen = {}
    for scenario in scenarios:
        key = (scenario.get("dpi", 96), scenario.get("style", ""), tuple(scenario.get("screen", SCREEN)))
        by_screen.setdefault(key, []).append(scenario)
    # Each screen's scenarios (a dpi, a colour scheme and a size) dealt out to its desktops in turn.
    work = []
    for (dpi, style, screen), group in sorted(by_screen.items()):
        count = max(1, min(len(group), args.desktops if (dpi, style, screen) == (96, "", SCREEN) else 1))
        for i in range(count):
            name = f"{dpi}{'-' + style if style else ''}{'' if screen == SCREEN else '-%dx%d' % screen}-{i}"
            work.append((os.path.join(build, "wine", name), dpi, style or None, screen, group[i::count]))
    print(f"{len(scenarios)} scenarios on {len(work)} desktops", flush=True)

    lock = threading.Lock()
    totals = [0, 0, 0]
    errors = []

    def out(line):
        with lock:
            print(line, flush=True)

    def run(path, dpi, style, screen, group):
        try:
            prefix = base.clone(path, dpi=dpi, style=style)  # the desktops' prefixes are copied side by side
            with Desktop(prefix, probe, screen=screen) as desktop:
                counts = run_table(WineDriver(desktop, programs, clipboard), group, artifacts, out=out)
            with lock:
                totals[:] = [a + b for a, b in zip(totals, counts)]
        except Exception as error:  # a desktop that could not be set up fails all of its scenarios
            with lock:
                errors.append(f"{path}: {error!r}")
                totals[1] += len(group)

    side_by_side(functools.partial(run, *item) for item in work)
    for error in errors:
        print(f"FAIL desktop {error}")
    closing = closing_line("wine", totals, began)
    print(closing)
    with open(os.path.join(artifacts, "closing-line.txt"), "w") as f:  # for the test command's log
        f.write(closing + "\n")
    return exit_code(totals)


if __name__ == "__main__":
    sys.exit(main())
