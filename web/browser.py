# SPDX-License-Identifier: MIT
"""Headless Chromium driven over its DevTools protocol, with a local web server of its own: what
the browser tests, the black-box check and the benchmark load pages with."""

import base64
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websocket


def end(process):
    """Ends a process that was started here, asking first."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, format, *args):
        pass

    cache = False
    folders = []

    def translate_path(self, path):
        # The first of the folders that has the file serves it.
        relative = os.path.relpath(super().translate_path(path), os.getcwd())
        for folder in self.folders:
            candidate = os.path.join(folder, relative)
            if os.path.exists(candidate):
                return candidate
        return os.path.join(self.folders[0], relative)

    # A file with a compressed copy beside it goes compressed to a browser that takes it, as a
    # static web server is told to (the README says how).
    encodings = (("br", ".br"), ("gzip", ".gz"))

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = [part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in self.encodings:
            if encoding in accepted and os.path.isfile(path + suffix):
                file = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return file
        return super().send_head()

    def end_headers(self):
        # The browser asks again on every load unless its cache is meant to serve the files.
        self.send_header("Cache-Control", "max-age=3600" if self.cache else "no-cache")
        super().end_headers()


class Server:
    """Serves folders, as one, on a free port of 127.0.0.1 (or the port given) from a thread, for
    as long as it is open."""

    def __init__(self, *folders, cache=False, port=0):
        handler = type("Handler", (QuietHandler,),
                       {"cache": cache, "folders": [os.path.abspath(f) for f in folders]})
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with one page. Console messages are collected as they come."""

    def __init__(self, width=800, height=600, scale=1, touch=False):
        self.profile = tempfile.mkdtemp(prefix="kalkulacky-chromium-")
        command = ["chromium", "--headless", "--remote-debugging-port=0",
                   "--user-data-dir=" + self.profile, "--no-first-run",
                   "--no-default-browser-check", "--disable-extensions",
                   # WebGL, which Qt draws through, on the CPU: there is no GPU here.
                   "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                   "--window-size=%d,%d" % (width, height), "about:blank"]
        if os.geteuid() == 0:
            # Chromium refuses to run as root inside its sandbox.
            command.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("Chromium did not start")
            time.sleep(0.05)
        with open(port_file) as file:
            port = file.readline().strip()
        self.socket = None
        deadline = time.monotonic() + 30
        while self.socket is None:
            try:
                import urllib.request
                targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json" % port))
                page = next(t for t in targets if t["type"] == "page")
                self.socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                          timeout=5, suppress_origin=True)
            except (OSError, StopIteration):
                if time.monotonic() > deadline:
                    self.close()
                    raise
                time.sleep(0.1)
        self.next_id = 0
        self.console = []
        self.events = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=touch)
        # The page is the focused one, as the page a user works in is: a headless browser may
        # otherwise count it as not focused, and then refuses what only a focused document may
        # do (the clipboard's write: "Document is not focused").
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)
        # A page's writes to the clipboard, which a user's browser allows a page the user works in.
        self.call("Browser.grantPermissions",
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        if touch:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def close(self):
        try:
            if getattr(self, "socket", None):
                self.socket.close()
        finally:
            end(self.process)
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _take(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in message["params"]["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            exception = details.get("exception", {})
            self.console.append("exception: %s %s" % (details.get("text", ""), exception.get(
                "description", exception.get("value", ""))))
        elif method:
            self.events.append(message)

    def pump(self, seconds):
        """Collects messages for up to seconds; returns early on none."""
        self.socket.settimeout(seconds)
        try:
            self._take(json.loads(self.socket.recv()))
            return True
        except websocket.WebSocketTimeoutException:
            return False

    def call(self, method, timeout=60, **params):
        return self.calls((method, params), timeout=timeout)[0]

    def calls(self, *commands, timeout=60):
        """Sends the commands, (method, params) each, at once and returns their results in order.
        Events sent so follow each other as closely as the browser can take them: a tap's press
        and release are not held apart by the wait for each answer, which on a busy machine is
        long enough for a held press to repeat."""
        idents = []
        for method, params in commands:
            self.next_id += 1
            idents.append(self.next_id)
            self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        methods = dict(zip(idents, (method for method, _ in commands)))
        results = {}
        deadline = time.monotonic() + timeout
        while len(results) < len(idents):
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(", ".join(methods[i] for i in idents if i not in results))
            self.socket.settimeout(left)
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                continue  # the deadline has passed: said above, naming what has no answer
            ident = message.get("id")
            if ident in methods:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (methods[ident], message["error"]))
                results[ident] = message.get("result", {})
            else:
                self._take(message)
        return [results[ident] for ident in idents]

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def navigate(self, url):
        self.console.clear()
        self.call("Page.navigate", url=url)

    def wait_for(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        while not predicate():
            if time.monotonic() > deadline:
                raise TimeoutError(what)
            self.pump(0.1)

    def screenshot(self, timeout=60):
        """The page as a PNG, pixel for pixel (Chromium's own --screenshot is not)."""
        return base64.b64decode(self.call("Page.captureScreenshot", timeout=timeout,
                                          format="png")["data"])

    def move(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, buttons=0)

    def click(self, x, y):
        self.calls(*(("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": "left",
                       "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})
                     for kind in ("mousePressed", "mouseReleased")))

    def tap(self, x, y):
        self.calls(("Input.dispatchTouchEvent",
                    {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]}),
                   ("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}))

    def key(self, key, code, key_code, text=None, modifiers=0):
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=key_code, modifiers=modifiers)

    # The keys of a US layout beyond letters and digits: (code, Windows key code, with Shift).
    SIGNS = {"-": ("Minus", 189, False), " ": ("Space", 32, False), "/": ("Slash", 191, False),
             "?": ("Slash", 191, True), ",": ("Comma", 188, False), "+": ("Equal", 187, True),
             "!": ("Digit1", 49, True), ".": ("Period", 190, False)}

    def type_key(self, char):
        """The key that types char on a US keyboard, with its character, as a hardware
        keyboard sends it; a character no key has comes from a key of the Quote position."""
        if char.isascii() and char.isdigit():
            self.key(char, "Digit" + char, ord(char), char)
        elif char.isascii() and char.isalpha():
            self.key(char, "Key" + char.upper(), ord(char.upper()), char,
                     modifiers=8 if char.isupper() else 0)
        elif char in self.SIGNS:
            code, key_code, shift = self.SIGNS[char]
            self.key(char, code, key_code, char, modifiers=8 if shift else 0)
        else:
            self.key(char, "Quote", 222, char)

    def insert_text(self, text):
        """Text as an on-screen keyboard or an input method sends it: an input event into the
        focused element, with no key event."""
        self.call("Input.insertText", text=text)

    def type_text(self, text):
        """Types the text as a hardware keyboard does: a key down and up per character."""
        for char in text:
            if not (char.isascii() and char.isalnum()) and char not in self.SIGNS:
                raise ValueError(f"no key of a US keyboard types {char!r}")
            self.type_key(char)

    def select_all_and_delete(self):
        self.key("a", "KeyA", 65, modifiers=2)
        self.key("Backspace", "Backspace", 8)

    def tab(self):
        self.key("Tab", "Tab", 9)
