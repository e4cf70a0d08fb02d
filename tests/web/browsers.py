"""The two headless browsers the pages are tested in, behind one small interface: Chromium
through chromedriver, Firefox ESR through Marionette (marionette.py). Each starts on a fresh
profile in a folder of its own and reaches nothing but the pages' server.

    with Browser.start("chromium", folder) as browser:
        browser.driver.get(url)      # selenium's WebDriver
"""

import base64
import os
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

import marionette

KINDS = ("chromium", "firefox")
WIDTH, HEIGHT = 1024, 768  # the viewport: room for both windows at their designed places

# What the headless Chromium needs on a machine without a network: none of its own connections.
# Even so it looks up its services' hosts (autofill, optimisation hints, updates, accounts, the
# search engine): every name but the server's resolves to nothing, without asking the network.
CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", f"--window-size={WIDTH},{HEIGHT}"]


def _as_root():
    return hasattr(os, "geteuid") and os.geteuid() == 0


def find_chromium():
    return os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser") or "chromium"


def chromium_options(profile, extra=()):
    options = webdriver.ChromeOptions()
    options.binary_location = find_chromium()
    for flag in CHROMIUM_FLAGS + [f"--user-data-dir={profile}", *extra]:
        options.add_argument(flag)
    if _as_root():
        options.add_argument("--no-sandbox")  # Chromium does not start as root otherwise
    return options


class Browser:
    """One headless browser with a selenium driver, and what the tests need beyond WebDriver."""

    def __init__(self, kind, driver, folder):
        self.kind, self.driver, self.folder = kind, driver, folder

    @classmethod
    def start(cls, kind, folder=None):
        folder = folder or tempfile.mkdtemp(prefix=f"web-{kind}-")
        profile = os.path.join(folder, "profile")
        if kind == "chromium":
            service = Service(os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver") or "chromedriver")
            driver = webdriver.Chrome(service=service, options=chromium_options(profile))
        elif kind == "firefox":
            driver = marionette.start_firefox(profile, WIDTH, HEIGHT)
        else:
            raise ValueError(f"no browser {kind!r} ({', '.join(KINDS)})")
        driver.set_script_timeout(30)
        return cls(kind, driver, folder)

    def quit(self):
        self.driver.quit()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.quit()

    # --- What WebDriver itself lacks -------------------------------------------------------

    def set_clipboard(self, text, origin):
        """Puts the text on the browser's clipboard, for a paste with the keyboard."""
        if self.kind == "chromium":
            self.driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            error = self.driver.execute_async_script(
                "navigator.clipboard.writeText(arguments[0])"
                ".then(() => arguments[1](null), e => arguments[1](String(e)))", text)
            if error:
                raise RuntimeError(f"the clipboard refused the text: {error}")
        else:
            self._in_chrome("Cc['@mozilla.org/widget/clipboardhelper;1'].getService(Ci.nsIClipboardHelper)"
                            ".copyString(arguments[0])", text)

    def emulate(self, scale=1, dark=False, zoom=False):
        """The page as on a screen of that scale (device pixels per CSS pixel), or zoomed by it
        (the viewport's CSS pixels fewer by as much), in a dark or a light colour scheme; with a
        mouse, not a touch screen."""
        if self.kind == "chromium":
            shrink = scale if zoom else 1
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": round(WIDTH / shrink), "height": round(HEIGHT / shrink), "deviceScaleFactor": scale,
                "mobile": False})
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
        else:  # Firefox's scale is a zoom: its window keeps its device pixels
            self._in_chrome("Services.prefs.setCharPref('layout.css.devPixelsPerPx', arguments[0]);"
                            "Services.prefs.setIntPref("
                            "'layout.css.prefers-color-scheme.content-override', arguments[1]);"
                            "Services.prefs.clearUserPref('ui.primaryPointerCapabilities')",
                            str(scale), 0 if dark else 1)

    def emulate_phone(self, width, height):
        """A phone's touch screen with a viewport of width x height CSS pixels. Chromium's is the
        window's; Firefox's window is never that narrow: the page goes into a frame of that size
        (a scenario's "frame", which the driver's start takes), as high as the window allows.
        Returns the scenario's options for it."""
        if self.kind == "chromium":
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            return {}
        # a coarse pointer that cannot hover
        self._in_chrome("Services.prefs.setIntPref('ui.primaryPointerCapabilities', 1)")
        return {"frame": (width, min(height, HEIGHT - 8))}

    def _in_chrome(self, script, *args):
        self.driver.execute("setContext", {"value": "chrome"})
        try:
            return self.driver.execute_script(script, *args)
        finally:
            self.driver.execute("setContext", {"value": "content"})

    def screenshot_png(self):
        return base64.b64decode(self.driver.get_screenshot_as_base64())

    def screenshot_ppm(self):
        """The viewport's picture as an 8-bit binary PPM, in device pixels."""
        return subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=self.screenshot_png(),
                              capture_output=True, check=True).stdout
