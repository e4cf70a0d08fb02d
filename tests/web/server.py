#!/usr/bin/python3
"""A static web server for the site on 127.0.0.1, for the tests: a free port, quiet, stoppable,
nothing for the browser's HTTP cache (unless asked, as a plain static server for the benchmarks),
renamed copies of a page in other folders, and other folders served under sub-paths of the
same origin, each with its own caching headers, that can be swapped for others (a new version
copied over the old one).

    server.py <site folder> [port]     serves until interrupted (port 0: a free one, printed)
"""

import functools
import http.server
import posixpath
import sys
import threading
import urllib.parse

# What a server may say about caching: nothing kept ("no-store"), kept for a year ("max-age"), or
# nothing at all, leaving the browser to judge by the files' Last-Modified ("last-modified").
CACHING = {"no-store": "no-store", "max-age": "max-age=31536000", "last-modified": None}


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass

    def _mount(self, decoded):
        """The longest mounted sub-path that holds the path, or that is the path and its slash (which
        the handler answers with a redirect to it): (prefix, folder, caching)."""
        mounts = self.server.mounts
        return mounts[max((p for p in mounts if (decoded + "/").startswith(p)), key=len)]

    def translate_path(self, path):
        # In a copy's folder the copy's name is its page, and every other file the site's own.
        decoded = urllib.parse.unquote(path.split("?", 1)[0].split("#", 1)[0])
        prefix, self.directory, self.caching = self._mount(decoded)
        copies = self.server.copies
        folders = [posixpath.dirname(copy) + "/" for copy in copies]
        if decoded in copies:
            path = "/" + copies[decoded]
        elif inside := [f for f in folders if decoded.startswith(f)]:
            path = "/" + urllib.parse.quote(decoded[len(max(inside, key=len)):])
        elif prefix != "/":
            path = "/" + urllib.parse.quote(decoded[len(prefix):])
        return super().translate_path(path)

    def end_headers(self):
        # By default nothing kept in the browser's HTTP cache: after the first visit only the
        # service worker's cache can bring the pages back without the server.
        if header := CACHING[getattr(self, "caching", None) or self.server.mounts["/"][2]]:
            self.send_header("Cache-Control", header)
        super().end_headers()


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that quits or moves on while a file is on its way is no fault of the server's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    """Serves a folder from 127.0.0.1 in a thread of its own until stop()."""

    def __init__(self, folder, port=0, no_store=True):
        self.httpd = _Server(("127.0.0.1", port), functools.partial(_Quiet, directory=folder))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.httpd.mounts = {}  # "/sub/path/": (that prefix, its folder, its caching)
        self.mount("/", folder, "no-store" if no_store else "last-modified")
        self.httpd.copies = {}  # "/folder/name.html": the site's page it stands for
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.running = True

    def copy(self, page, path):
        """Serves the site's page also as path (folders and a name, unquoted); returns its URL."""
        self.httpd.copies["/" + path] = page
        return self.url + urllib.parse.quote(path)

    def mount(self, prefix, folder, caching="no-store"):
        """Serves folder at the sub-path prefix ("/apps/tesmira/"), with the headers of caching
        (CACHING's names), in place of what it served there before; returns its URL."""
        self.httpd.mounts[prefix] = (prefix, folder, caching)
        return self.url.rstrip("/") + urllib.parse.quote(prefix)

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
