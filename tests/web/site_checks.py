#!/usr/bin/python3
"""The site as an installable web app that works offline, in one headless browser.

    site_checks.py <site folder> chromium|firefox

The names first, from the built site's files: each page's <title> and description and its
manifest's name, short name and description are its menu entry's (packaging/*.desktop), and the
site's root is an index page in Czech that links both programs by those names; the served files
of each face of Liberation Sans have all of its characters, each in one file's unicode-range
or in the face's one file (the solver's page fetches the files it preloads, and the one that
holds "Ω" for "ßΩ" typed). Then for each page:
a main landmark holds the window, with an <h1> of the caption that takes no room on screen; at 200 %
zoom and on a 360-pixel-wide screen the whole window is in the viewport (moved, and scaled down
where it must be) at its designed size where it fits, and works; on a phone's touch screen 360 and
412 pixels wide it is scaled up as far as the viewport allows, at the viewport's top, wholly
inside it and nothing of it covered, the solver's fault box too; its manifest and service worker
make it installable (Chromium's DevTools `Page.getInstallabilityErrors` reports nothing); and
after one visit from a server on 127.0.0.1, with that server stopped, a reload still brings up
the form, which still computes, and the index page. The solver served as a folder's address (".../Výpočty 1.0/")
captions its fault box after the folder, by the desktop's rule ("Výpočty 1"). Both pages are in
Czech (lang="cs" on the document), and each of the die's throws is announced politely: its face
and the button's description each a node in a polite live region that is not hidden. And the site
as a user keeps it (kept): a new build copied over the old one shows at the visit after the one
in which the browser found its worker, under a server's year-long Cache-Control and under a
days-old Last-Modified alone; two builds under two folders of one origin, beside another app and
its cache, all work without the server; the addresses the site gives for itself lie inside its
folder. Exits 1 on any failure.
"""

import argparse
import html.parser
import json
import os
import re
import shutil
import sys
import tempfile
import time
import urllib.parse

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from selenium.common.exceptions import WebDriverException  # noqa: E402

from browsers import KINDS, WIDTH, Browser  # noqa: E402
from harness import Timeout, wait_for  # noqa: E402
from play import Failure, check  # noqa: E402
from scenarios import BOX_CAPTION, COMPLEX_2_5_6, FACE_NAMES, FACE_ROWS, FIRST_THROWS  # noqa: E402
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


# The viewport and the window's client area in it, in CSS pixels, and the window's scale.
WINDOW_IN_VIEWPORT = """
const form = document.querySelector('.form'), r = form.getBoundingClientRect();
return [innerWidth, innerHeight, r.left, r.top, r.right, r.bottom, r.width / form.offsetWidth];
"""
ZOOMS = {"200 %": 2, "a 360-pixel-wide screen": WIDTH / 360}
# Chromium's phone viewports (width, height); Firefox's are as wide and as high as its window allows.
PHONES = ((360, 740), (412, 823))
# The elements of the window, or of the box while it is open, that something else of the page
# lies over (at the middle of each, to the pointer; the window's controls overlap by design); the
# box's rectangle and scale.
UNCOVERED = """
const box = document.querySelector('dialog[open]'), form = document.querySelector('.form');
const top = box || form, covered = [];
for (const e of [top, ...top.querySelectorAll('*')]) {
  const c = e.getBoundingClientRect();
  if (c.width < 1 || c.height < 1) continue;
  const hit = document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2);
  if (!hit || !top.contains(hit)) covered.push([e.className.baseVal ?? e.className, hit && hit.localName]);
}
const b = box ? box.getBoundingClientRect() : null;
return [covered, box ? [b.left, b.top, b.right, b.bottom, b.width / box.offsetWidth] : null];
"""
# The page's landmark and heading, and where the window, the box and the live region are.
STRUCTURE = """
const mains = document.querySelectorAll('main'), headings = document.querySelectorAll('h1');
const h = headings[0], r = h && h.getBoundingClientRect(), main = mains[0];
return {mains: mains.length, headings: headings.length, heading: h ? h.textContent : null,
        title: document.title, hidden: !!r && r.width <= 1 && r.height <= 1,
        inside: [...document.querySelectorAll('.form, .announcer, dialog')].every(e => main && main.contains(e))};
"""
SOURCE = os.path.join(HERE, "..", "..")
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

# The window's size as designed, before any scaling.
DESIGNED_SIZE = "const f = document.querySelector('.form'); return [f.offsetWidth, f.offsetHeight]"


def inside(width, height, left, top, right, bottom):
    return left >= -0.5 and top >= -0.5 and right <= width + 0.5 and bottom <= height + 0.5


def fits(browser, program, server):
    driver = WebDriver(browser, server.url)
    try:
        for what, zoom in ZOOMS.items():
            browser.emulate(zoom, zoom=True)
            driver.start({"program": program})
            width, height, left, top, right, bottom, scale = browser.driver.execute_script(WINDOW_IN_VIEWPORT)
            if not inside(width, height, left, top, right, bottom):
                raise Failure(f"at {what} the window ({left:.0f}, {top:.0f} to {right:.0f}, {bottom:.0f}) is not "
                              f"inside the viewport of {width} x {height}")
            design = browser.driver.execute_script(DESIGNED_SIZE)
            largest = min(1, width / design[0], height / design[1])  # a desktop's window keeps its size where it fits
            if abs(scale - largest) > 0.002:
                raise Failure(f"at {what} with a mouse the window is scaled by {scale:.3f}, not {largest:.3f}")
            (kind, argument), expectations = WORKS[program]
            getattr(driver, kind)(argument)
            check(driver, expectations)
    finally:
        browser.emulate()


def phone(browser, program, server):
    """On a phone the window is as large as the viewport allows, proportions kept, all of it inside
    and uncovered; the solver's box is inside too, at the window's scale where that fits."""
    driver = WebDriver(browser, server.url)
    try:
        for size in PHONES:
            driver.start({"program": program, **browser.emulate_phone(*size)})
            what = f"on a {size[0]}-pixel-wide phone"
            width, height, left, top, right, bottom, scale = browser.driver.execute_script(WINDOW_IN_VIEWPORT)
            design = browser.driver.execute_script(DESIGNED_SIZE)
            if width != size[0]:
                raise Failure(f"{what} the viewport is {width} pixels wide")
            largest = min(width / design[0], height / design[1])
            if not inside(width, height, left, top, right, bottom) or abs(scale - largest) > 0.002:
                raise Failure(f"{what} the window ({left:.1f}, {top:.1f} to {right:.1f}, {bottom:.1f}) is scaled by "
                              f"{scale:.3f}, not {largest:.3f} inside the viewport of {width} x {height}")
            if abs(right - left - width) > 0.5 or abs(top) > 0.5:
                raise Failure(f"{what} the window is {right - left:.1f} pixels wide with its top at {top:.1f}, not "
                              f"the viewport's {width} at its top")
            covered, _ = browser.driver.execute_script(UNCOVERED)
            if covered:
                raise Failure(f"{what} these are covered: {covered}")
            if program == "solver":
                driver.type("0")
                check(driver, {"box": (BOX_CAPTION, "Invalid floating point operation.")})
                covered, (b_left, b_top, b_right, b_bottom, b_scale) = browser.driver.execute_script(UNCOVERED)
                if not inside(width, height, b_left, b_top, b_right, b_bottom) or b_scale > scale + 0.002:
                    raise Failure(f"{what} the fault box ({b_left:.1f}, {b_top:.1f} to {b_right:.1f}, "
                                  f"{b_bottom:.1f}, scaled by {b_scale:.3f}) is not inside the viewport at most at "
                                  f"the window's scale {scale:.3f}")
                if abs(b_scale - scale) > 0.002 and b_right - b_left < width - 17:
                    raise Failure(f"{what} the fault box is scaled by {b_scale:.3f}, not the window's {scale:.3f}")
                if covered:
                    raise Failure(f"{what} with the box open these are covered: {covered}")
                driver.close_box()
                driver.start({"program": program, **browser.emulate_phone(*size)})
            (kind, argument), expectations = WORKS[program]
            getattr(driver, kind)(argument)
            check(driver, expectations)
    finally:
        browser.emulate()


def landmarks(browser, program, server):
    driver = WebDriver(browser, server.url)
    driver.start({"program": program})
    if program == "solver":
        driver.type("0")
        check(driver, {"box": (BOX_CAPTION, "Invalid floating point operation.")})
    seen = browser.driver.execute_script(STRUCTURE)
    wanted = {"mains": 1, "headings": 1, "heading": seen["title"], "title": seen["title"], "hidden": True,
              "inside": True}
    if seen != wanted:
        raise Failure(f"the page's landmark and heading: {seen}, wanted {wanted}")
    if program == "solver":
        driver.close_box()


FONT_FILES = "return performance.getEntriesByType('resource').map(e => e.name).filter(n => n.includes('/fonts/'))"


def other_characters(browser, server, site):
    """The page fetches only the font files it preloads; characters beyond printable ASCII and
    Czech, typed into a field, bring the file of the face that holds them, and are drawn in it."""
    driver = WebDriver(browser, server.url)
    driver.start({"program": "solver"})
    fetched = lambda: [os.path.basename(url) for url in browser.driver.execute_script(FONT_FILES)]  # noqa: E731
    first = fetched()
    preloaded = [os.path.basename(href) for href in browser.driver.execute_script(
        "return [...document.querySelectorAll('link[rel=preload][as=font]')].map(l => l.href)")]
    driver.keys(["Tab", "ß", "Ω"])
    check(driver, {"texts": {"EditB": "ßΩ"}})
    holder = next(os.path.basename(url) for url, weight, points in font_rules(site)
                  if weight == "normal" and (points is None or ord("Ω") in points))
    try:
        wait_for(f"{holder}, which holds \"Ω\"", lambda: holder in fetched(), timeout=5)
    except Timeout:
        pass  # told below, with what was fetched
    later = fetched()
    if set(first) - set(preloaded) or holder not in later:
        raise Failure(f"the fonts fetched at the start: {first}, preloaded {preloaded}; after typing \"ßΩ\": "
                      f"{later}, wanted {holder} among them")
    if browser.kind == "chromium":
        cdp = browser.driver.execute_cdp_cmd
        browser.driver.execute_script("window.__controls.EditB.setAttribute('data-checked', '')")
        document = cdp("DOM.getDocument", {})["root"]["nodeId"]
        cdp("CSS.enable", {})
        node = cdp("DOM.querySelector", {"nodeId": document, "selector": "[data-checked]"})["nodeId"]
        drawn = cdp("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
        fonts_ = [(f["familyName"], f["isCustomFont"]) for f in drawn]
        if fonts_ != [("Liberation Sans", True)]:
            raise Failure(f"\"ßΩ\" in EditB is drawn in {fonts_}, not in the page's Liberation Sans")


class _Texts(html.parser.HTMLParser):
    """A page's title, its description, its headings and its links (address, text)."""

    def __init__(self):
        super().__init__()
        self.title, self.description, self.headings, self.links = "", None, [], []
        self._in = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and attrs.get("name") == "description":
            self.description = attrs.get("content")
        elif tag == "a":
            self.links.append([attrs.get("href"), ""])
        if tag in ("title", "h1", "a"):
            self._in.append(tag)
            if tag == "h1":
                self.headings.append("")

    def handle_endtag(self, tag):
        if self._in and self._in[-1] == tag:
            self._in.pop()

    def handle_data(self, data):
        for tag in self._in:
            if tag == "title":
                self.title += data
            elif tag == "h1":
                self.headings[-1] += data
            elif tag == "a":
                self.links[-1][1] += data


def read_page(path):
    parser = _Texts()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    return parser


def menu_entry(page):
    """The Name and the Comment of a page's menu entry."""
    entry = {}
    with open(os.path.join(SOURCE, "packaging", f"cz.tesmira.{page[:-len('.html')]}.desktop"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            entry.setdefault(key, value)
    return entry["Name"], entry["Comment"]


FACES = {"normal": "LiberationSans-Regular.ttf", "bold": "LiberationSans-Bold.ttf"}
FONT_FACE = re.compile(r"@font-face\s*{[^}]*?src:\s*url\(([^)]+)\)[^}]*?font-weight:\s*(\w+);\s*"
                       r"(?:unicode-range:\s*([^;]+);)?")


def code_points(unicode_range):
    points = set()
    for term in unicode_range.split(","):
        first, _, last = term.strip()[2:].partition("-")
        points |= set(range(int(first, 16), int(last or first, 16) + 1))
    return points


def font_rules(site):
    """page.css's @font-face rules: (file, weight, the characters of its unicode-range, or None
    for a rule without one, which is every character of its file)."""
    css = open(os.path.join(site, "page.css"), encoding="utf-8").read()
    return [(url, weight, code_points(unicode_range) if unicode_range else None)
            for url, weight, unicode_range in FONT_FACE.findall(css)]


def fonts(site):
    """Each face of Liberation Sans as the page serves it: its files' unicode ranges (a file's
    every character where its rule gives none) do not overlap and cover every character of the
    installed face, and each file has the characters of its range."""
    from fontTools.ttLib import TTFont
    problems = []
    for weight, source in FACES.items():
        want = set(TTFont(os.path.join("/usr/share/fonts/truetype/liberation", source)).getBestCmap())
        seen = set()
        for url, _, points in (r for r in font_rules(site) if r[1] == weight):
            has = set(TTFont(os.path.join(site, url)).getBestCmap())
            points = has if points is None else points
            if seen & points or has != points:
                problems.append(f"{url}: {len(seen & points)} characters of another file's range, "
                                f"{len(has ^ points)} in its range and not in the file or the other way round")
            seen |= points
        if seen != want:
            problems.append(f"the {weight} files lack {len(want - seen)} of the face's characters "
                            f"and have {len(seen - want)} it has not")
    if problems:
        raise Failure("; ".join(problems))


def names(site):
    """The built pages, manifests and index page hold the menu entries' whole texts."""
    problems = []
    entries = {page: menu_entry(page) for page in PAGES.values()}
    for page, (name, comment) in entries.items():
        texts = read_page(os.path.join(site, page))
        with open(os.path.join(site, page.replace(".html", ".webmanifest")), encoding="utf-8") as f:
            manifest = json.load(f)
        seen = {"title": texts.title, "description": texts.description, "heading": texts.headings,
                "manifest": [manifest.get("name"), manifest.get("short_name"), manifest.get("description")]}
        wanted = {"title": name, "description": comment, "heading": [name], "manifest": [name, name, comment]}
        if seen != wanted:
            problems.append(f"{page}: {seen}, wanted {wanted}")
    if not os.path.exists(os.path.join(site, "index.html")):
        raise Failure("; ".join(problems + ["the site has no index.html"]))
    index = read_page(os.path.join(site, "index.html"))
    problems += outside_the_folder(site, index)
    pages = {href: text for href, text in index.links}
    for page, (name, comment) in entries.items():
        if page not in pages or name not in pages[page] or comment not in pages[page]:
            problems.append(f"index.html links {page} as {pages.get(page)!r}, wanted its name {name!r} and {comment!r}")
    title = " a ".join(name for name, _ in entries.values())
    if index.title != title or index.headings != [title] or not index.description:
        problems.append(f"index.html: title {index.title!r}, headings {index.headings}, description "
                        f"{index.description!r}; wanted {title!r} and a description")
    if problems:
        raise Failure("; ".join(problems))
    return entries


def outside_the_folder(site, index):
    """The addresses the site gives for its pages, resolved as a browser does with the site at a
    folder's address, that lie outside that folder: without a network the worker, whose scope is
    the folder with its slash, answers for nothing else."""
    folder = "https://example.org/apps/tesmira/"
    addresses = [(f"index.html's link {href!r}", urllib.parse.urljoin(folder, href)) for href, _ in index.links]
    for page in PAGES.values():
        name = page.replace(".html", ".webmanifest")
        with open(os.path.join(site, name), encoding="utf-8") as f:
            manifest = json.load(f)
        start = urllib.parse.urljoin(folder + name, manifest.get("start_url", ""))
        scope = urllib.parse.urljoin(folder + name, manifest.get("scope", ""))
        addresses += [(f"{name}'s start_url {manifest.get('start_url')!r}", start),
                      (f"{name}'s scope {manifest.get('scope')!r}", scope)]
        # The app's identity: its id resolved against the origin alone, or else its start_url. The
        # same id at two folders of one origin would make their two apps one.
        if "id" in manifest:
            identity = urllib.parse.urljoin(folder, "/") + manifest["id"].lstrip("/")
            addresses.append((f"{name}'s id {manifest['id']!r}", identity))
    return [f"{what} is {address}, outside {folder}" for what, address in addresses
            if not address.startswith(folder)]


def index_page(browser, server, entries, follow=True):
    """The root shows the index page, in Czech, with a link to each program by its name."""
    browser.driver.get(server.url)
    seen = browser.driver.execute_script(
        "return [document.documentElement.lang, document.title, "
        "[...document.querySelectorAll('main a')].map(a => [a.getAttribute('href'), a.textContent])]")
    lang, _, links = seen
    wanted = {page: name for page, (name, _) in entries.items()}
    if lang != "cs" or {href: next((n for n in wanted.values() if n in text), None) for href, text in links} != wanted:
        raise Failure(f"the index page: language {lang!r}, links {links}; wanted links to {wanted}")
    if follow:  # the solver's link leads to its page
        browser.driver.execute_script("document.querySelector('main a[href=\"Tesmira_Pro.html\"]').click()")
        try:
            wait_for("the solver", lambda: browser.driver.execute_script("return !!document.querySelector('.form')"))
        except Timeout:
            raise Failure("the index page's link did not bring up the solver") from None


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


def offline_reload(browser, page, program, server, entries):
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
    try:
        index_page(browser, server, entries, follow=False)
    except WebDriverException as error:
        raise Failure(f"without the server the index page did not load: {error.msg.splitlines()[0]}") from None


# The page's registration and the origin's caches: [scope, installing or waiting, active state, cache names].
WORKER = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((r) => caches.keys().then((keys) =>
  done(r ? [r.scope, !!(r.installing || r.waiting), r.active && r.active.state, keys] : null)), (e) => done(String(e)));
"""
# Which build the solver's page is: its own mark, and window.css's.
BUILD = """const mark = document.querySelector('meta[name=build]');
const css = getComputedStyle(document.querySelector('.form')).getPropertyValue('--build').trim();
return [mark ? mark.content : '', css];"""
# Another app of the origin, under /other/: a cache of its own, made first, that holds an answer
# for the solver's address too (as a cache that keeps whatever its app fetched may).
OTHER_APP = """<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>other</title></head><body><script>
caches.open("other-app").then((cache) => cache.put("/apps/tesmira/Tesmira_Pro.html",
  new Response("<p>another app's page", {headers: {"Content-Type": "text/html"}})))
  .then(() => { document.title = "ready"; });
</script></body></html>
"""
OTHER_CACHE = """
const done = arguments[arguments.length - 1];
caches.has("other-app").then((has) => !has ? "no cache" : caches.open("other-app")
  .then((c) => c.match("/apps/tesmira/Tesmira_Pro.html")).then((r) => r ? r.text() : "nothing"))
  .then(done, (e) => done(String(e)));
"""
DAY = 24 * 3600


def next_build(site, folder):
    """A copy of the site as the next build would be, with a change on the solver's page and in
    window.css, each a mark the page shows (BUILD), and so the stylesheets' version in the pages'
    addresses of them and its worker's version. Returns the marks and the worker's version."""
    shutil.copytree(site, folder)
    css, worker = os.path.join(folder, "window.css"), os.path.join(folder, "sw.js")
    with open(css, "a", encoding="utf-8") as f:
        f.write(".form { --build: 2; }\n")
    for name in (n for n in os.listdir(folder) if n.endswith(".html")):
        text = open(os.path.join(folder, name), encoding="utf-8").read()
        text = re.sub(r"\.css\?v=([0-9a-f]+)", lambda m: f".css?v={m.group(1)[::-1]}", text)
        if name == "Tesmira_Pro.html":
            text = text.replace("<head>", '<head>\n<meta name="build" content="2">', 1)
        open(os.path.join(folder, name), "w", encoding="utf-8").write(text)
    text = open(worker, encoding="utf-8").read()
    version = re.search(r'"([0-9a-f]{16})"', text).group(1)
    open(worker, "w", encoding="utf-8").write(text.replace(version, version[::-1]))
    return ["2", "2"], version[::-1]


def aged(folder, days):
    """The folder's files, last modified that many days ago."""
    when = time.time() - days * DAY
    for parent, _, files in os.walk(folder):
        for name in files:
            os.utime(os.path.join(parent, name), (when, when))


def wait_for_worker(browser, version):
    """Waits until the page's scope has one cache of the site, the build's of that version, and
    its worker is active with none waiting."""
    def settled():
        scope, pending, state, keys = browser.driver.execute_async_script(WORKER)
        ours = [key for key in keys if key.startswith(f"tesmira-dormel {scope} ")]
        return ours == [f"tesmira-dormel {scope} {version}"] and not pending and state == "activated"
    try:
        wait_for(f"the worker of version {version}", settled, timeout=15)
    except Timeout:
        raise Failure(f"the worker and the caches are {browser.driver.execute_async_script(WORKER)}, wanted the "
                      f"version {version}'s alone") from None


def solver_build(driver, url):
    driver.url = url
    driver.start({"program": "solver"})
    return driver.driver.execute_script(BUILD)


def updated(browser, server, old, new, caching):
    """Old files first, the new build copied over them after, served with the caching headers:
    the page as the old build until the browser has found the new worker (no reload of the open
    page), then as the new one at the next visit."""
    prefix = f"/update-{caching}/"
    url = server.mount(prefix, old["folder"], caching)
    driver = WebDriver(browser, url)
    if (seen := solver_build(driver, url)) != old["build"]:
        raise Failure(f"{caching}: the first visit shows {seen}, not the old build {old['build']}")
    wait_for_worker(browser, old["version"])
    server.mount(prefix, new["folder"], caching)
    seen = solver_build(driver, url)
    browser.driver.execute_script("window.__open = true")
    wait_for_worker(browser, new["version"])
    still = browser.driver.execute_script("return [window.__open === true, ...arguments[0]]", seen)
    if seen != old["build"] or still != [True, *old["build"]]:
        raise Failure(f"{caching}: the visit that found the new worker shows {seen}, and after the worker came "
                      f"[not reloaded, marks] {still}; wanted the old build throughout")
    if (seen := solver_build(driver, url)) != new["build"]:
        raise Failure(f"{caching}: the visit after the new worker shows {seen}, not the new build {new['build']}")
    return url


def kept(browser, site, folder):
    """The site as a user keeps it: updates under a server's long caching and under its
    Last-Modified alone; two builds under two folders of one origin beside another app and its
    cache, each still whole without the server."""
    new_build, new_version = next_build(site, os.path.join(folder, "new"))
    old = {"folder": site, "build": ["", ""],
           "version": re.search(r'"([0-9a-f]{16})"', open(os.path.join(site, "sw.js")).read()).group(1)}
    new = {"folder": os.path.join(folder, "new"), "build": new_build, "version": new_version}
    os.makedirs(os.path.join(folder, "other"))
    with open(os.path.join(folder, "other", "index.html"), "w") as f:
        f.write(OTHER_APP)
    with Server(site) as server:
        driver = WebDriver(browser, server.url)
        browser.driver.get(server.mount("/other/", os.path.join(folder, "other")))
        wait_for("the other app's cache", lambda: browser.driver.title == "ready")
        builds = {}
        for name, build in (("tesmira", old), ("beta", new)):
            url = server.mount(f"/apps/{name}/", build["folder"])
            if (seen := solver_build(driver, url)) != build["build"]:
                raise Failure(f"/apps/{name}/ shows {seen}, not its build {build['build']}")
            wait_for_worker(browser, build["version"])
            builds[url] = build["build"]
        builds[updated(browser, server, old, new, "max-age")] = new["build"]
        copies = []
        for name, build, days in (("old", old, 4), ("new", new, 3)):  # as copied with their times kept
            copies.append({**build, "folder": os.path.join(folder, f"aged-{name}")})
            shutil.copytree(build["folder"], copies[-1]["folder"])
            aged(copies[-1]["folder"], days)
        builds[updated(browser, server, *copies, "last-modified")] = new["build"]
        server.stop()
        for url, build in builds.items():
            try:
                if (seen := solver_build(driver, url)) != build:
                    raise Failure(f"without the server {url} shows {seen}, not {build}")
                (kind, what), expectations = WORKS["solver"]
                getattr(driver, kind)(what)
                check(driver, expectations)
                browser.driver.get(url)
                wait_for("the index page", lambda: browser.driver.execute_script(
                    "return document.querySelector('main a[href=\"Tesmira_Pro.html\"]')"))
            except WebDriverException as error:
                raise Failure(f"without the server {url} did not load: {error.msg.splitlines()[0]}") from None
            except Failure as failure:
                raise Failure(f"without the server {url}: {failure}") from None
        if (other := browser.driver.execute_async_script(OTHER_CACHE)) != "<p>another app's page":
            raise Failure(f"without the server the other app's cache holds {other!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("browser", choices=KINDS)
    args = parser.parse_args()
    failed = 0
    try:
        entries = names(args.site)
        print("PASS the pages' titles, descriptions and manifests and the index page hold the menu entries' texts")
        fonts(args.site)
        print("PASS the served faces of Liberation Sans have all of its characters, each in one file")
    except Failure as failure:
        print(f"FAIL {failure}")
        return 1
    for program, page in sorted(PAGES.items()):
        began = time.monotonic()
        # A browser and a server of its own for each page: nothing cached from the other.
        with tempfile.TemporaryDirectory(prefix=f"web-{args.browser}-") as scratch, \
                Browser.start(args.browser, scratch) as browser:
            server = Server(args.site)
            try:
                landmarks(browser, program, server)
                fits(browser, program, server)
                phone(browser, program, server)
                language_and_live_region(browser, program, server)
                if program == "solver":
                    other_characters(browser, server, args.site)
                    folder_address(browser, server)
                    index_page(browser, server, entries)
                offline_reload(browser, page, program, server, entries)
                what = "installable, and works" if args.browser == "chromium" else "works"
                folder = ", captioned by its folder's address" if program == "solver" else ""
                box = " and its fault box" if program == "solver" else ""
                folder += "; the font file fetched for other characters" if program == "solver" else ""
                print(f"PASS {page}: in Czech, its main landmark and hidden heading; fits at 200 % and 360 pixels, at its size "
                      f"where it fits; scaled up on phones 360 and 412 pixels wide{box}{folder}; {what} offline after one visit, "
                      f"with the index page ({time.monotonic() - began:.1f} s)")
            except Failure as failure:
                failed += 1
                print(f"FAIL {page}: {failure}")
            finally:
                server.stop()
            if program == "die":  # in the same browser, from a server and so an origin of its own
                began = time.monotonic()
                try:
                    kept(browser, args.site, scratch)
                    print("PASS the site as a user keeps it: a new build shows at the visit after the one that found "
                          "its worker, the open page left alone, under a year's Cache-Control and under a days-old "
                          "Last-Modified alone; two builds under two folders of one origin, beside another app's "
                          f"cache, all work without the server ({time.monotonic() - began:.1f} s)")
                except Failure as failure:
                    failed += 1
                    print(f"FAIL the site as a user keeps it: {failure}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
