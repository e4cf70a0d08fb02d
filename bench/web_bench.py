#!/usr/bin/python3
"""Times the pages in headless browsers, served from 127.0.0.1, and weighs their WebAssembly.

    bench/web_bench.py <site folder> [runs [wasm|load|key ...]]     (default: 20 runs, all three)

- wasm: each page's .wasm as built and compressed with gzip -9 (what a server sends);
- load: navigation start to the form in the page and to the first frame drawn with it, each run
  a new headless Chromium on an empty profile (a cold browser: no cache, no service worker);
- key: a key event's time stamp to the end of its input event, after the handler has written
  the result fields, for digits typed into EditA (in Chromium and in Firefox); and of that, the
  input event alone (the handler, the core's update and the fields written), the rest being the
  browser's own: delivering the key and editing the <input>. Beside it the same for a plain
  page: nine inputs whose first one's input event writes six of them from JavaScript.
Medians, with the lowest and highest of the runs.
"""

import gzip
import os
import statistics
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", "web"), os.path.join(HERE, "..", "tests", "e2e")]

from browsers import Browser  # noqa: E402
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


def summary(values, unit):
    return (f"median {statistics.median(values):.2f} {unit} (min {min(values):.2f}, max {max(values):.2f}, "
            f"{len(values)} runs)")


def wasm_sizes(site):
    for program, page in sorted(PAGES.items()):
        name = page.replace(".html", ".wasm")
        data = open(os.path.join(site, name), "rb").read()
        js = os.path.getsize(os.path.join(site, page.replace(".html", ".js")))
        print(f"wasm {name}: {len(data) / 1024:.1f} KB, gzip -9 {len(gzip.compress(data, 9)) / 1024:.1f} KB "
              f"(JavaScript {js / 1024:.1f} KB)")


def load_times(site, runs):
    for program, page in sorted(PAGES.items()):
        form, drawn = [], []
        with Server(site) as server:
            for _ in range(runs):
                with tempfile.TemporaryDirectory(prefix="web-bench-") as folder, \
                        Browser.start("chromium", folder) as browser:
                    d = browser.driver
                    d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_LOAD})
                    d.get(server.url + page)
                    times = None
                    while times is None:
                        times = d.execute_script("return window.__drawnAt ? [window.__formAt, window.__drawnAt] : null")
                    form.append(times[0])
                    drawn.append(times[1])
        print(f"load {page} (Chromium, cold): form in the page {summary(form, 'ms')}; drawn {summary(drawn, 'ms')}")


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


def main():
    site = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    parts = sys.argv[3:] or ["wasm", "load", "key"]
    if "wasm" in parts:
        wasm_sizes(site)
    if "load" in parts:
        load_times(site, runs)
    if "key" in parts:
        key_times(site, max(runs, 100))


if __name__ == "__main__":
    main()
