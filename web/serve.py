#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Serves the site on 127.0.0.1 as a static web server should: each program's code compressed
where the browser takes it (brotli, else gzip), as application/wasm, with a line per request.
    serve.py SITE PORT"""

import http.server
import sys

import browser


class Handler(browser.QuietHandler):
    def log_message(self, format, *args):
        http.server.SimpleHTTPRequestHandler.log_message(self, format, *args)


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = type("SiteHandler", (Handler,), {"folders": [site]})
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as httpd:
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
