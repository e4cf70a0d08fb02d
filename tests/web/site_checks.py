#!/usr/bin/python3
"""The site as an installable web app that works offline, in one headless browser.

    site_checks.py <site folder> chromium|firefox

For each page: at 200 % zoom and on a 360-pixel-wide screen the whole window is in the viewport
(moved, and scaled down where it must be) and works; its manifest and service worker make it
installable (Chromium's DevTools `Page.getInstallabilityErrors` reports nothing); and after one
visit from a server on 127.0.0.1, with that server stopped, a reload still brings up the form,
which still computes. The solver served as a folder's address (".../Výpočty 1.0/") captions its
fault box after the folder, by the desktop's rule ("Výpočty 1"). Both pages are in Czech (lang="cs"
on the document), and each of the die's throws is announced politely: its face and the button's
description each a node in a polite live region that is not hidden. Exits 1 on any failure.
"""

import argparse
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from selenium.common.exceptions import WebDriverException  # noqa: E402

from browsers import KINDS, WIDTH, Browser  # noqa: E402
from play import Failure, check  # noqa: E402
from scenarios import COMPLEX_2_5_6, FACE_NAMES, FACE_ROWS, FIRST_THROWS  # noqa: E402
from server import Server  # noqa: E402
from web_driver import PAGES, WebDriver  # noqa: E402

# Whether the page's worker has taken control, with the site's files in its cache.
CONTROLLED = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(() => {
  const wait = () => navigator.serviceWorker.controller ? done(true) : setTimeout(wait, 20);
  wait();
}, (e) => done(String(e)));
"""
# What each page must do once it is back: the solver's first update, the die's first throw.
WORKS = {"solver": (("type", "2"), {"texts": {"EditA": "2", **COMPLEX_2_5_6}}),
         "die": (("key", "space"), {"rows": FACE_ROWS[1]})}


# The viewport and the window's client area in it, in CSS pixels.
WINDOW_IN_VIEWPORT = """
const r = document.querySelector('.form').getBoundingClientRect();
return [innerWidth, innerHeight, r.left, r.top, r.right, r.bottom];
"""
ZOOMS = {"200 %": 2, "a 360-pixel-wide screen": WIDTH / 360}

# Each text added to a live region of the page, with the region's politeness (of the nearest
# element with aria-live, or a role that implies one) and whether it is hidden from assistive
# technology.
LIVE_REGIONS = """
const implied = {status: 'polite', log: 'polite', alert: 'assertive'};
const politeness = (e) => {
  for (; e; e = e.parentElement) {
    if (e.hasAttribute('aria-live')) return e.getAttribute('aria-live');
    if (implied[e.getAttribute('role')]) return implied[e.getAttribute('role')];
  }
  return null;
};
const hidden = (e) => {
  for (; e; e = e.parentElement) {
    const style = getComputedStyle(e);
    if (e.hidden || e.getAttribute('aria-hidden') === 'true' || style.display === 'none'
        || style.visibility === 'hidden')
      return true;
  }
  return false;
};
window.__live = [];
new MutationObserver((records) => {
  for (const r of records)
    for (const node of r.addedNodes) {
      const e = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
      if (node.textContent && politeness(e) !== null) window.__live.push([node.textContent, politeness(e), hidden(e)]);
    }
}).observe(document.body, {childList: true, subtree: true});
"""


def fits(browser, program, server):
    driver = WebDriver(browser, server.url)
    try:
        for what, zoom in ZOOMS.items():
            browser.emulate(zoom, zoom=True)
            driver.start({"program": program})
            width, height, left, top, right, bottom = browser.driver.execute_script(WINDOW_IN_VIEWPORT)
            if left < 0 or top < 0 or right > width + 0.5 or bottom > height + 0.5:
                raise Failure(f"at {what} the window ({left:.0f}, {top:.0f} to {right:.0f}, {bottom:.0f}) is not "
                              f"inside the viewport of {width} x {height}")
            (kind, argument), expectations = WORKS[program]
            getattr(driver, kind)(argument)
            check(driver, expectations)
    finally:
        browser.emulate()


def folder_address(browser, server):
    driver = WebDriver(browser, server.url, server)
    driver.start({"program": "solver", "copy": "Výpočty 1.0/"})
    driver.type("0")
    check(driver, {"box": ("Výpočty 1", "Invalid floating point operation.")})
    driver.close_box()


def language_and_live_region(browser, program, server):
    driver = WebDriver(browser, server.url)
    driver.start({"program": program})
    lang = browser.driver.execute_script("return document.documentElement.lang")
    if lang != "cs":
        raise Failure(f"the page's language is {lang!r}, not 'cs'")
    if program != "die":
        return
    browser.driver.execute_script(LIVE_REGIONS)
    for face in FIRST_THROWS[:4]:
        browser.driver.execute_script("window.__live = [];")
        driver.key("space")
        check(driver, {"rows": FACE_ROWS[face]})
        announced = [tuple(node) for node in browser.driver.execute_script("return window.__live")]
        wanted = [(FACE_NAMES[face], "polite", False), ("Padla " + FACE_NAMES[face], "polite", False)]
        if announced != wanted:
            raise Failure(f"a throw of {face} announced {announced} (text, politeness, hidden), not {wanted}")


def installable(driver):
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    if errors:
        raise Failure(f"not installable: {errors}")
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    if manifest.get("errors"):
        raise Failure(f"the manifest has errors: {manifest['errors']}")


def offline_reload(browser, page, program, server):
    driver = WebDriver(browser, server.url)
    driver.start({"program": program})
    if browser.driver.execute_async_script(CONTROLLED) is not True:
        raise Failure("the service worker did not take control")
    if browser.kind == "chromium":
        installable(browser.driver)
    server.stop()
    try:
        driver.start({"program": program})  # a fresh load, with nothing listening
    except WebDriverException as error:
        raise Failure(f"without the server the page did not load: {error.msg.splitlines()[0]}") from None
    (kind, what), expectations = WORKS[program]
    getattr(driver, kind)(what)
    check(driver, expectations)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("browser", choices=KINDS)
    args = parser.parse_args()
    failed = 0
    for program, page in sorted(PAGES.items()):
        began = time.monotonic()
        # A browser and a server of its own for each page: nothing cached from the other.
        with tempfile.TemporaryDirectory(prefix=f"web-{args.browser}-") as folder, \
                Browser.start(args.browser, folder) as browser:
            server = Server(args.site)
            try:
                fits(browser, program, server)
                language_and_live_region(browser, program, server)
                if program == "solver":
                    folder_address(browser, server)
                offline_reload(browser, page, program, server)
                what = "installable, and works" if args.browser == "chromium" else "works"
                folder = ", captioned by its folder's address" if program == "solver" else ""
                print(f"PASS {page}: in Czech, fits at 200 % and 360 pixels{folder}, {what} offline after one visit "
                      f"({time.monotonic() - began:.1f} s)")
            except Failure as failure:
                failed += 1
                print(f"FAIL {page}: {failure}")
            finally:
                server.stop()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
