#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks that each program's code in the site goes to a browser compressed as the browser asks
(brotli, gzip, or not at all), as application/wasm, and that each compressed copy is the code of
this build, not of an earlier one or of another program.
    check-compressed.py SITE BUILD    (the built site, the build tree with programs.txt)"""

import gzip
import os
import subprocess
import sys
import urllib.request

import browser

DECODERS = {
    "br": lambda body: subprocess.run(["brotli", "-d", "-c"], input=body, capture_output=True,
                                      check=True).stdout,
    "gzip": gzip.decompress,
    None: lambda body: body,
}
# What a browser asks for, and the encoding the server is to answer with.
ASKED = (("gzip, deflate, br", "br"), ("gzip, deflate", "gzip"), (None, None))


def fetch(url, encoding):
    request = urllib.request.Request(url, headers={"Accept-Encoding": encoding} if encoding else {})
    with urllib.request.urlopen(request, timeout=60) as response:
        return (response.headers.get("Content-Encoding"), response.headers.get("Content-Type"),
                response.read())


def main():
    site, build = sys.argv[1], sys.argv[2]
    with open(os.path.join(build, "programs.txt"), encoding="utf-8") as file:
        programs = [line.split("\t")[0] for line in file if line.strip()]
    server = browser.Server(site)
    failures = []
    try:
        for program in programs:
            with open(os.path.join(site, program + ".wasm"), "rb") as file:
                wasm = file.read()
            for asked, expected in ASKED:
                encoding, content_type, body = fetch(server.url + program + ".wasm", asked)
                where = "%s.wasm asked for with %r" % (program, asked)
                if encoding != expected:
                    failures.append("%s came as %r, not %r" % (where, encoding, expected))
                elif content_type != "application/wasm":
                    failures.append("%s came as %s" % (where, content_type))
                elif DECODERS[encoding](body) != wasm:
                    failures.append("%s is not this build's code" % where)
                else:
                    print("%s: %s, %d bytes" % (where, encoding or "plain", len(body)))
    finally:
        server.close()
    for failure in failures:
        print("FAIL: " + failure)
    if not programs:
        print("FAIL: no programs in %s/programs.txt" % build)
    return 1 if failures or not programs else 0


if __name__ == "__main__":
    sys.exit(main())
