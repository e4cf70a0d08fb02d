#!/usr/bin/python3
"""A static web server for the site on 127.0.0.1, for the tests: a free port, quiet, stoppable,
nothing for the browser's HTTP cache (unless asked, as a plain static server for the benchmarks),
and renamed copies of a page in other folders.

    server.py <site folder> [port]     serves until interrupted (port 0: a free one, printed)
"""

import functools
import http.server
import posixpath
import sys
import threading
import urllib.parse


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass

    def translate_path(self, path):
        # In a copy's folder the copy's name is its page, and every other file the site's own.
        decoded = urllib.parse.unquote(path.split("?", 1)[0].split("#", 1)[0])
        copies = self.server.copies
        folders = [posixpath.dirname(copy) + "/" for copy in copies]
        if decoded in copies:
            path = "/" + copies[decoded]
        elif inside := [f for f in folders if decoded.startswith(f)]:
            path = "/" + urllib.parse.quote(decoded[len(max(inside, key=len)):])
        return super().translate_path(path)

    def end_headers(self):
        # Nothing kept in the browser's HTTP cache: after the first visit only the service
        # worker's cache can bring the pages back without the server.
        if self.server.no_store:
            self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server:
    """Serves a folder from 127.0.0.1 in a thread of its own until stop()."""

    def __init__(self, folder, port=0, no_store=True):
        handler = functools.partial(_Quiet, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.httpd.daemon_threads = True
        self.httpd.no_store = no_store
        self.httpd.copies = {}  # "/folder/name.html": the site's page it stands for
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.running = True

    def copy(self, page, path):
        """Serves the site's page also as path (folders and a name, unquoted); returns its URL."""
        self.httpd.copies["/" + path] = page
        return self.url + urllib.parse.quote(path)

    def stop(self):
        """Closes the port: the next request finds nothing listening."""
        if not self.running:
            return
        self.running = False
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


if __name__ == "__main__":
    server = Server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 0)
    print(f"serving {sys.argv[1]} at {server.url}", flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        server.stop()
