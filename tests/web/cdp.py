"""A small driver for Debian's headless Chromium over the DevTools protocol,
on loopback only: serve a folder, open a page, read its console, dispatch
touches, reload, take screenshots. Used by the browser test and the figures
script; nothing here knows the game."""

import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


class Missing(Exception):
    """A tool the browser test needs is not installed."""


def find_chromium():
    path = os.environ.get("ALTAR_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not path:
        raise Missing("chromium is not installed (scripts/setup installs Debian's chromium)")
    return path


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server:
    """Serves a folder on 127.0.0.1 at a free port, in a thread."""

    def __init__(self, folder):
        handler = functools.partial(_Quiet, directory=folder)
        socketserver.TCPServer.allow_reuse_address = True
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with its own empty profile (kept across reloads
    and pages of this browser, so IndexedDB persists between them)."""

    def __init__(self, width=390, height=844, scale=2, timeout=30):
        self.profile = tempfile.mkdtemp(prefix="altar-chromium-")
        args = [find_chromium(), "--headless=new", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--autoplay-policy=user-gesture-required", f"--window-size={width},{height}", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + timeout
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.proc.poll() is not None or time.time() > deadline:
                self.close()
                raise Missing("chromium did not start its DevTools endpoint")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])
        self.size = (width, height, scale)

    def open_page(self):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10))
        page = next(t for t in targets if t["type"] == "page")
        return Page(page["webSocketDebuggerUrl"], *self.size)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, ws_url, width, height, scale):
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.navigating = False
        self.console = []  # every console line of the current document, in order
        self.errors = []  # uncaught exceptions
        # Runtime.enable replays what earlier documents logged: only lines of
        # the document opened last count.
        self.context = None
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  width=width, height=height, deviceScaleFactor=scale, mobile=True)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.width, self.height = width, height

    def _event(self, message):
        method = message.get("method")
        if method == "Runtime.executionContextCreated":
            ctx = message["params"]["context"]
            if ctx.get("auxData", {}).get("isDefault") and self.navigating:
                self.context, self.navigating = ctx["id"], False
        elif method == "Runtime.consoleAPICalled":
            if message["params"].get("executionContextId") != self.context:
                return
            parts = [a.get("value", a.get("description", "")) for a in message["params"]["args"]]
            self.console.append(" ".join(str(p) for p in parts))
        elif method == "Runtime.exceptionThrown":
            d = message["params"]["exceptionDetails"]
            if d.get("executionContextId") != self.context:
                return
            self.errors.append(d.get("exception", {}).get("description") or d.get("text", ""))

    def send(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Reads events for a while (console lines arrive this way)."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    def wait_console(self, predicate, timeout, start=0):
        """The first console line from index `start` that matches, or None."""
        end = time.time() + timeout
        seen = start
        while True:
            for i in range(seen, len(self.console)):
                if predicate(self.console[i]):
                    return self.console[i]
            seen = len(self.console)
            if time.time() > end:
                return None
            self.pump(0.2)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def goto(self, url):
        self.console, self.errors, self.navigating = [], [], True
        self.send("Page.navigate", url=url)

    def reload(self):
        self.console, self.errors, self.navigating = [], [], True
        self.send("Page.reload", ignoreCache=True)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.pump(0.1)
        self.touch("touchEnd", x, y)

    def drag(self, x0, y0, x1, y1, seconds, steps=12):
        self.touch("touchStart", x0, y0)
        for i in range(1, steps + 1):
            self.pump(seconds / steps)
            t = i / steps
            self.touch("touchMove", x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
        self.touch("touchEnd", x1, y1)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.ws.close()
