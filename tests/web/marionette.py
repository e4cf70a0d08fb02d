"""Headless Firefox under Selenium without geckodriver: a command executor that speaks Firefox's
own Marionette protocol (length-prefixed JSON over TCP) and a profile whose preferences stop all
of Firefox's own network access.

    driver = start_firefox(profile_folder)      # a selenium.webdriver.Remote
"""

import json
import os
import socket
import subprocess

from selenium.webdriver.common.options import ArgOptions
from selenium.webdriver.remote.webdriver import WebDriver

from harness import wait_for  # tests/e2e/, on the import path of every web test

FIREFOX = os.environ.get("FIREFOX", "firefox-esr")

# Selenium's command names and Marionette's for the commands the tests use; "setContext" is
# Marionette's own (the browser's chrome, where the clipboard is reached).
COMMANDS = {
    "newSession": "WebDriver:NewSession",
    "get": "WebDriver:Navigate",
    "refresh": "WebDriver:Refresh",
    "getTitle": "WebDriver:GetTitle",
    "getCurrentUrl": "WebDriver:GetCurrentURL",
    "w3cExecuteScript": "WebDriver:ExecuteScript",
    "w3cExecuteScriptAsync": "WebDriver:ExecuteAsyncScript",
    "actions": "WebDriver:PerformActions",
    "clearActionState": "WebDriver:ReleaseActions",
    "screenshot": "WebDriver:TakeScreenshot",
    "findElement": "WebDriver:FindElement",
    "switchToFrame": "WebDriver:SwitchToFrame",
    "getElementAriaLabel": "WebDriver:GetComputedLabel",
    "getElementAriaRole": "WebDriver:GetComputedRole",
    "setWindowRect": "WebDriver:SetWindowRect",
    "getWindowRect": "WebDriver:GetWindowRect",
    "setTimeouts": "WebDriver:SetTimeouts",
    "setContext": "Marionette:SetContext",
    "quit": "WebDriver:DeleteSession",
}

# Nothing of Firefox's own reaches the network: no updates, telemetry, safe browsing, captive
# portal or connectivity checks, remote settings, add-on or search updates, prefetching.
PREFERENCES = {
    "app.update.disabledForTesting": True, "app.update.auto": False, "app.normandy.enabled": False,
    "browser.shell.checkDefaultBrowser": False, "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore", "browser.newtabpage.enabled": False,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False, "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.provider.google4.updateURL": "", "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.search.update": False, "browser.region.network.url": "", "browser.region.update.enabled": False,
    "browser.ping-centre.telemetry": False, "browser.discovery.enabled": False,
    "datareporting.healthreport.uploadEnabled": False, "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.enabled": False, "toolkit.telemetry.unified": False, "toolkit.telemetry.server": "",
    "network.captive-portal-service.enabled": False, "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True, "network.prefetch-next": False, "network.predictor.enabled": False,
    "network.http.speculative-parallel-limit": 0, "network.trr.mode": 5,
    "services.settings.server": "data:,", "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False, "extensions.blocklist.enabled": False,
    "extensions.systemAddon.update.enabled": False, "media.gmp-manager.updateEnabled": False,
    "dom.push.connection.enabled": False, "messaging-system.rsexperimentloader.enabled": False,
    "geo.provider.network.url": "", "browser.aboutwelcome.enabled": False,
    # the tests' own: Marionette on a free port, written to the profile's MarionetteActivePort
    "marionette.port": 0,
}


class MarionetteError(Exception):
    pass


class MarionetteExecutor:
    """Selenium's command executor, over one Marionette connection."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
        self.buffer = b""
        self.next_id = 0
        self._read()  # the server's greeting

    def _read(self):
        while b":" not in self.buffer:
            self._fill()
        length, _, self.buffer = self.buffer.partition(b":")
        while len(self.buffer) < int(length):
            self._fill()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def _fill(self):
        chunk = self.sock.recv(65536)
        if not chunk:
            raise MarionetteError("Firefox closed the Marionette connection")
        self.buffer += chunk

    def send(self, name, params):
        self.next_id += 1
        data = json.dumps([0, self.next_id, name, params]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            kind, message_id, error, result = self._read()
            if kind == 1 and message_id == self.next_id:
                return error, result

    def execute(self, command, params):
        if command not in COMMANDS:
            raise MarionetteError(f"no Marionette command for Selenium's {command!r}")
        params = {k: v for k, v in params.items() if k != "sessionId"}
        if command == "newSession":
            params = {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": False}}}
        error, result = self.send(COMMANDS[command], params)
        if error:
            status, message = error.get("error", "unknown error"), error.get("message", "")
            return {"status": status, "message": message, "value": {"error": status, "message": message}}
        if command == "newSession" or not (isinstance(result, dict) and set(result) <= {"value"}):
            return {"value": result}
        return {"value": result.get("value")}

    def close(self):
        self.sock.close()


class FirefoxDriver(WebDriver):
    def __init__(self, process, executor):
        self.process = process
        super().__init__(command_executor=executor, options=ArgOptions())

    def quit(self):
        try:
            super().quit()
            self.command_executor.send("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (MarionetteError, OSError):
            pass
        finally:
            self.command_executor.close()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def start_firefox(profile, width=1024, height=768, extra_preferences=None):
    """Headless Firefox ESR on a fresh profile in the given (empty) folder."""
    os.makedirs(profile, exist_ok=True)
    preferences = {**PREFERENCES, **(extra_preferences or {})}
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in preferences.items():
            f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
    port_file = os.path.join(profile, "MarionetteActivePort")
    # A release build takes services.settings.server (remote settings) only with this variable.
    env = dict(os.environ, MOZ_HEADLESS_WIDTH=str(width), MOZ_HEADLESS_HEIGHT=str(height),
               MOZ_REMOTE_SETTINGS_DEVTOOLS="1")
    process = subprocess.Popen([FIREFOX, "--headless", "--marionette", "--remote-allow-system-access", "--no-remote",
                                "--profile", profile, "about:blank"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def port():
        if process.poll() is not None:
            raise MarionetteError(f"Firefox ended with {process.returncode} before it opened Marionette")
        try:
            with open(port_file) as f:
                return int(f.read().strip() or 0)
        except FileNotFoundError:
            return 0

    try:
        return FirefoxDriver(process, MarionetteExecutor(wait_for("Firefox to open Marionette", port, timeout=60)))
    except BaseException:
        process.kill()
        process.wait()
        raise
