#!/usr/bin/python3
"""Times the pages in headless browsers, served from 127.0.0.1, and weighs their WebAssembly.

    bench/web_bench.py <site folder> [runs [wasm|load|key|paste ...]] [--against <site folder>]...
                                                     (default: 20 runs, all four)

- wasm: each page's .wasm as built and compressed with gzip -9 (what a server sends);
- load: navigation start to the form in the page and to the first frame drawn with it, each run
  a new headless Chromium on an empty profile (a cold browser: no cache, no service worker); with
  --against, a run of each site in turn;
- key: a key event's time stamp to the end of its input event, after the handler has written
  the result fields, for digits typed into EditA (in Chromium and in Firefox); and of that, the
  input event alone (the handler, the core's update and the fields written), the rest being the
  browser's own: delivering the key and editing the <input>. Beside it the same for a plain
  page: nine inputs whose first one's input event writes six of them from JavaScript;
- paste: Ctrl+V of a long text into EditA, the solver's first field, in Chromium and in Firefox:
  the key event's time stamp to the first frame drawn after its input event (the handler, the
  browser's layout of the text in the field and its paint). The texts: Czech letters and emoji,
  and ASCII digits, 256 KiB and 1 MiB of each in UTF-8; beside them the same pastes into a bare
  <input> in the system's fonts. The digits are a number too large: the solver's fault box opens
  over them. A run is a new page, at most 5 runs.
Medians, with the lowest and highest of the runs.
"""

import argparse
import gzip
import os
import statistics
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", "web"), os.path.join(HERE, "..", "tests", "e2e")]

from browsers import Browser  # noqa: E402
from harness import wait_for  # noqa: E402
from server import Server  # noqa: E402
from web_driver import PAGES, WebDriver  # noqa: E402

# Before the page's own scripts: when the form's element arrives, and the frame after it.
WATCH_LOAD = """
new MutationObserver((records, observer) => {
  if (!document.querySelector('.form')) return;
  observer.disconnect();
  window.__formAt = performance.now();
  requestAnimationFrame(() => setTimeout(() => { window.__drawnAt = performance.now(); }, 0));
}).observe(document, {childList: true, subtree: true});
"""
# Key event to the end of the input event it caused: a listener on the window runs after the
# field's own (the handler's) in the bubbling phase.
WATCH_KEYS = """
window.__keyTimes = [];
window.__inputTimes = [];
let down = null, input = null;
window.addEventListener('keydown', (e) => { down = e.timeStamp; }, true);
window.addEventListener('input', () => { input = performance.now(); }, true);
window.addEventListener('input', () => {
  if (down === null) return;
  const now = performance.now();
  window.__keyTimes.push(now - down);
  window.__inputTimes.push(now - input);
  down = null;
});
"""


# The yardstick: the browser's own cost of a key in an <input> whose handler writes six fields.
PLAIN_PAGE = """<!DOCTYPE html><html lang="cs"><head><meta charset="utf-8"><title>plain</title></head><body>
<div class="form">""" + "<input>" * 9 + """</div><script>
const fields = [...document.querySelectorAll('input')];
fields[0].addEventListener('input', () => {
  const a = Number(fields[0].value);
  for (let i = 3; i < 9; i++) fields[i].value = i < 5 ? (-a).toFixed(2) : '';
});
fields[0].value = '1';
fields[0].focus();
fields[0].select();
</script></body></html>
"""

# The paste's key event to the frame drawn after its input event, which the handler's listener
# (on the field) has seen first.
WATCH_PASTE = """
window.__pasted = null;
let down = null;
window.addEventListener('keydown', (e) => { if (e.key === 'v') down = e.timeStamp; }, true);
window.addEventListener('input', () => {
  if (down === null) return;
  const start = down;
  down = null;
  requestAnimationFrame(() => setTimeout(() => { window.__pasted = performance.now() - start; }, 0));
});
"""
BARE_PAGE = """<!DOCTYPE html><html lang="cs"><head><meta charset="utf-8"><title>bare</title></head><body>
<input style="position: absolute; left: 8px; top: 8px; width: 120px"><script>
document.querySelector('input').focus();
</script></body></html>
"""
PARTS = ("wasm", "load", "key", "paste")
CZECH = "Příliš žluťoučký kůň úpěl ďábelské ódy 🎲😀 ĚŠČŘŽÝÁÍÉ ů ň ť ď 👍 "
DIGITS = "0123456789"
PASTES = {"Czech and emoji": CZECH, "ASCII digits": DIGITS}
KIB = 1024


def long_text(unit, size):
    """The unit repeated to size bytes of UTF-8, cut at a character."""
    text = unit * (size // len(unit.encode()) + 1)
    while len(text.encode()) > size:
        text = text[:-max(1, (len(text.encode()) - size) // 4)]
    return text


def summary(values, unit):
    return (f"median {statistics.median(values):.2f} {unit} (min {min(values):.2f}, max {max(values):.2f}, "
            f"{len(values)} runs)")


def wasm_sizes(site, sites):
    for program, page in sorted(PAGES.items()):
        name = page.replace(".html", ".wasm")
        data = open(os.path.join(site, name), "rb").read()
        js = os.path.getsize(os.path.join(site, page.replace(".html", ".js")))
        print(f"wasm {name}{label(site, sites)}: {len(data) / 1024:.1f} KB, "
              f"gzip -9 {len(gzip.compress(data, 9)) / 1024:.1f} KB "
              f"(JavaScript {js / 1024:.1f} KB)")


def cold_load(server, page):
    """One cold load in a new headless Chromium: (form in the page, first frame with it), in ms."""
    with tempfile.TemporaryDirectory(prefix="web-bench-") as folder, Browser.start("chromium", folder) as browser:
        d = browser.driver
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_LOAD})
        d.get(server.url + page)
        return wait_for("the form drawn", lambda: d.execute_script(
            "return window.__drawnAt ? [window.__formAt, window.__drawnAt] : null"), interval=0.01)


def load_times(sites, runs):
    """Each page's cold loads, from each site in turn, run by run, so that the machine's load
    falls on all of them alike."""
    servers = [Server(site) for site in sites]
    try:
        for program, page in sorted(PAGES.items()):
            times = {site: [] for site in sites}
            for _ in range(runs):
                for site, server in zip(sites, servers):
                    times[site].append(cold_load(server, page))
            for site in sites:
                form, drawn = zip(*times[site])
                print(f"load {page} (Chromium, cold){label(site, sites)}: form in the page {summary(form, 'ms')}; "
                      f"drawn {summary(drawn, 'ms')}", flush=True)
    finally:
        for server in servers:
            server.stop()


def label(site, sites):
    return f", {site}" if len(sites) > 1 else ""


def key_times(site, runs):
    with tempfile.TemporaryDirectory(prefix="web-bench-plain-") as plain:
        with open(os.path.join(plain, "plain.html"), "w") as f:
            f.write(PLAIN_PAGE)
        for kind in ("chromium", "firefox"):
            key_times_in(site, runs, kind, "Tesmira_Pro")
            key_times_in(plain, runs, kind, "plain page")


def key_times_in(site, runs, kind, what):
    with tempfile.TemporaryDirectory(prefix="web-bench-") as folder, Server(site) as server, \
            Browser.start(kind, folder) as browser:
        driver = WebDriver(browser, server.url)
        if what == "Tesmira_Pro":
            driver.start({"program": "solver"})
        else:
            browser.driver.get(server.url + "plain.html")
        browser.driver.execute_script(WATCH_KEYS)
        for i in range(runs):
            driver.keys(["ctrl+a", str(2 + i % 7)])
        times, inputs = browser.driver.execute_script("return [window.__keyTimes, window.__inputTimes]")
        print(f"key {kind}, {what}: key event to the result fields written {summary(times, 'ms')}; the input "
              f"event alone {summary(inputs, 'ms')}")


def paste_times(sites, runs):
    with tempfile.TemporaryDirectory(prefix="web-bench-bare-") as bare:
        with open(os.path.join(bare, "bare.html"), "w") as f:
            f.write(BARE_PAGE)
        for kind in ("chromium", "firefox"):
            for name, unit in PASTES.items():
                for size in (256 * KIB, 1024 * KIB):
                    text = long_text(unit, size)
                    for folder, what in [*((site, f"EditA{label(site, sites)}") for site in sites),
                                         (bare, "a bare <input>")]:
                        times = paste_times_in(folder, min(runs, 5), kind, what, text)
                        print(f"paste {kind}, {size // KIB} KiB of {name} into {what}: key to the frame drawn "
                              f"{summary(times, 'ms')}", flush=True)


def paste_times_in(site, runs, kind, what, text):
    times = []
    with tempfile.TemporaryDirectory(prefix="web-bench-") as folder, Server(site) as server, \
            Browser.start(kind, folder) as browser:
        driver = WebDriver(browser, server.url)
        for _ in range(runs):
            if what.startswith("EditA"):
                driver.start({"program": "solver"})
            else:
                browser.driver.get(server.url + "bare.html")
            browser.driver.execute_script(WATCH_PASTE)
            driver.set_clipboard(text)
            driver.keys(["ctrl+a", "ctrl+v"])
            times.append(wait_for("the pasted text drawn", lambda: browser.driver.execute_script(
                "return window.__pasted"), timeout=120, interval=0.02))
            length = browser.driver.execute_script("return (window.__controls ? window.__controls.EditA "
                                                   ": document.querySelector('input')).value.length")
            if length != len(text.encode("utf-16-le")) // 2:
                raise SystemExit(f"the field holds {length} UTF-16 units of the {len(text)} characters pasted")
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("runs", nargs="?", type=int, default=20)
    parser.add_argument("parts", nargs="*", choices=PARTS, default=list(PARTS))
    parser.add_argument("--against", action="append", default=[], metavar="SITE",
                        help="another build's site, timed beside it (load and paste)")
    args = parser.parse_args()
    sites = [args.site, *args.against]
    if "wasm" in args.parts:
        for site in sites:
            wasm_sizes(site, sites)
    if "load" in args.parts:
        load_times(sites, args.runs)
    if "key" in args.parts:
        key_times(args.site, max(args.runs, 100))
    if "paste" in args.parts:
        paste_times(sites, args.runs)


if __name__ == "__main__":
    main()
