#!/usr/bin/python3
"""Runs the end-to-end scenarios of tests/e2e/scenarios.py against the pages in one headless
browser, the site served from 127.0.0.1.

    web_e2e.py <site folder> chromium|firefox [--program solver|die] [--only TEXT]

Pictures go to E2E_ARTIFACTS/web-<browser>/ (default: e2e-artifacts). Prints a line per scenario
and closes with "N passed, N failed, N skipped"; exits 1 if any failed.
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
from play import run_table  # noqa: E402
from scenarios import SCENARIOS  # noqa: E402
from server import Server  # noqa: E402
from web_driver import PAGES, WebDriver  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("browser", choices=KINDS)
    parser.add_argument("--program", choices=sorted(PAGES), help="only this program's scenarios")
    parser.add_argument("--only", default="", help="run only the scenarios whose name contains this")
    args = parser.parse_args()
    scenarios = [s for s in SCENARIOS if args.only in s["name"] and args.program in (None, s["program"])]
    artifacts = os.path.join(os.environ.get("E2E_ARTIFACTS", "e2e-artifacts"), f"web-{args.browser}")
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix=f"web-{args.browser}-") as folder, Server(args.site) as server, \
            Browser.start(args.browser, folder) as browser:
        passed, failed, skipped = run_table(WebDriver(browser, server.url, server), scenarios, artifacts,
                                            out=lambda line: print(line, flush=True))
    print(f"web-{args.browser}: {passed} passed, {failed} failed, {skipped} skipped in {time.monotonic() - began:.0f} s")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
