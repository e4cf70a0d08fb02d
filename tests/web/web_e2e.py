#!/usr/bin/python3
"""Runs the end-to-end scenarios of tests/e2e/scenarios.py against the pages in one headless
browser, the site served from 127.0.0.1.

    web_e2e.py <site folder> chromium|firefox [--program solver|die] [--only TEXT]...

Pictures go to E2E_ARTIFACTS/web-<browser>/ (default: e2e-artifacts). --only and the exit
codes are those of every runner (tests/README.md, "The runners").
"""

import argparse
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from browsers import KINDS, Browser  # noqa: E402
from harness import add_only, closing_line, exit_code, named, nothing_selected, select_by_name  # noqa: E402
from play import run_table  # noqa: E402
from scenarios import SCENARIOS  # noqa: E402
from server import Server  # noqa: E402
from web_driver import PAGES, WebDriver  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("browser", choices=KINDS)
    parser.add_argument("--program", choices=sorted(PAGES), help="only this program's scenarios")
    add_only(parser)
    args = parser.parse_args()
    where = f"web-{args.browser}"
    scenarios = [s for s in select_by_name(SCENARIOS, args.only) if args.program in (None, s["program"])]
    if not scenarios:
        return nothing_selected(where, f"no name of {args.program or 'either program'} contains {named(args.only)}")
    artifacts = os.path.join(os.environ.get("E2E_ARTIFACTS", "e2e-artifacts"), where)
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix=f"web-{args.browser}-") as folder, Server(args.site) as server, \
            Browser.start(args.browser, folder) as browser:
        counts = run_table(WebDriver(browser, server.url, server), scenarios, artifacts,
                           out=lambda line: print(line, flush=True))
    print(closing_line(where, counts, began))
    return exit_code(counts)


if __name__ == "__main__":
    sys.exit(main())
