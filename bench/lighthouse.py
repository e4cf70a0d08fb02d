#!/usr/bin/python3
"""Lighthouse's scores for the site's pages, with its default settings (a phone, simulated
throttling), in Debian's chromium, the site served from 127.0.0.1 as a plain static server serves
it (no compression, the server's own caching headers).

    bench/lighthouse.py <site folder> [runs [page ...]]     (default: 5 runs; the index and both programs)

Lighthouse is the version pinned in bench/lighthouse/ (package.json, package-lock.json), installed
on first use with `npm ci` into $BUILD_ROOT/lighthouse (default build/lighthouse). Each run is a
new Lighthouse process with a new browser. Prints, for each page, the median of each category
and of the metrics behind the performance score, with the lowest and highest of the runs; the
reports go to $BUILD_ROOT/lighthouse/reports/. CHROMIUM names another browser binary.
"""

import datetime
import json
import os
import shutil
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", "web")]

from browsers import CHROMIUM_FLAGS, find_chromium  # noqa: E402
from server import Server  # noqa: E402

PAGES = {"index": "", "Tesmira_Pro": "Tesmira_Pro.html", "Dormel": "Dormel.html"}
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
METRICS = {"first-contentful-paint": "FCP", "largest-contentful-paint": "LCP", "total-blocking-time": "TBT",
           "cumulative-layout-shift": "CLS", "speed-index": "SI"}
VERSION = json.load(open(os.path.join(HERE, "lighthouse", "package.json")))["dependencies"]["lighthouse"]


def install(folder):
    """Lighthouse as locked in bench/lighthouse/, in folder; its command line's script."""
    cli = os.path.join(folder, "node_modules", "lighthouse", "cli", "index.js")
    installed = os.path.join(folder, "node_modules", "lighthouse", "package.json")
    if os.path.exists(installed) and json.load(open(installed))["version"] == VERSION:
        return cli
    os.makedirs(folder, exist_ok=True)
    for name in ("package.json", "package-lock.json"):
        shutil.copy(os.path.join(HERE, "lighthouse", name), folder)
    if not shutil.which("npm"):
        sys.exit("bench/lighthouse.py: Lighthouse installs with npm (Debian's npm, or Node.js's own)")
    print(f"installing Lighthouse {VERSION} into {folder}", flush=True)
    subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--loglevel=error"], cwd=folder, check=True)
    return cli


def chrome_flags():
    # The tests' flags for a machine without a network; Lighthouse sets the window's size itself.
    flags = [f for f in CHROMIUM_FLAGS if not f.startswith("--window-size") and f != "--headless"]
    flags.insert(0, "--headless=new")
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium does not start as root otherwise
    return flags


def run(cli, url, report):
    subprocess.run(["node", cli, url, "--quiet", "--output=json", f"--output-path={report}",
                    f"--chrome-flags={' '.join(chrome_flags())}"],
                   env={**os.environ, "CHROME_PATH": shutil.which(find_chromium()) or find_chromium()}, check=True)
    result = json.load(open(report))
    if result.get("runtimeError"):
        raise RuntimeError(f"Lighthouse on {url}: {result['runtimeError']}")
    scores = {c: round(result["categories"][c]["score"] * 100) for c in CATEGORIES}
    metrics = {m: result["audits"][m]["numericValue"] for m in METRICS}
    failing = sorted(a for c in CATEGORIES[1:] for a in audits_below_full(result, c))
    return scores, metrics, failing


def audits_below_full(result, category):
    for ref in result["categories"][category]["auditRefs"]:
        audit = result["audits"][ref["id"]]
        if ref["weight"] > 0 and audit["score"] is not None and audit["score"] < 1:
            yield f"{category}:{ref['id']}"


def spread(values, digits=0):
    return (f"{statistics.median(values):.{digits}f} ({min(values):.{digits}f} to "
            f"{max(values):.{digits}f})")


def main():
    site = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    pages = sys.argv[3:] or list(PAGES)
    build = os.environ.get("BUILD_ROOT") or os.path.normpath(os.path.join(HERE, "..", "build"))
    folder = os.path.join(build, "lighthouse")
    cli = install(folder)
    reports = os.path.join(folder, "reports")
    os.makedirs(reports, exist_ok=True)
    print(f"Lighthouse {VERSION}, default settings (mobile, simulated throttling), {runs} runs a page, "
          f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC", flush=True)
    with Server(site, no_store=False) as server:
        for page in pages:
            results = [run(cli, server.url + PAGES[page], os.path.join(reports, f"{page}-{i + 1}.json"))
                       for i in range(runs)]
            scores = "; ".join(f"{c} {spread([r[0][c] for r in results])}" for c in CATEGORIES)
            metrics = "; ".join(
                f"{short} {spread([r[1][m] for r in results], 3 if m.startswith('cumulative') else 0)}"
                + ("" if m.startswith("cumulative") else " ms") for m, short in METRICS.items())
            print(f"{page}: {scores}\n  {metrics}", flush=True)
            failing = sorted({a for r in results for a in r[2]})
            if failing:
                print(f"  below full marks in some run: {', '.join(failing)}", flush=True)


if __name__ == "__main__":
    main()
