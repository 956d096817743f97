#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs one Qt Test program built for WebAssembly in a page of headless Chromium and passes on
its output and its exit status, as if it had run as a process. The QT_, QTEST_ and KALKULACKY_
variables of the environment become the program's.
    run-test.py TESTDIR NAME [ARGUMENT...]"""

import json
import os
import sys
import time
import urllib.parse

import browser

# A program that neither ends nor aborts by then has hung (the function time limit needs a
# thread, which a page does not have).
LIMIT_SECONDS = 300


def main():
    folder, name, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    environment = {key: value for key, value in os.environ.items()
                   if key.startswith(("QT_", "QTEST_", "KALKULACKY_"))}
    server = browser.Server(folder)
    status = None
    failed = None
    try:
        with browser.Browser(1024, 768) as chromium:
            query = urllib.parse.urlencode({"name": name, "env": json.dumps(environment),
                                            "args": json.dumps(arguments)})
            chromium.navigate(server.url + "test.html?" + query)
            printed = 0
            deadline = time.monotonic() + LIMIT_SECONDS
            while status is None and time.monotonic() < deadline:
                chromium.pump(0.5)
                for line in chromium.console[printed:]:
                    if line.startswith("test-exit "):
                        # Emscripten also reports a 0 when main() only pauses (a test that
                        # lets the browser run, through Asyncify); the end is the summary.
                        if int(line.split()[1]) != 0:
                            status = int(line.split()[1])
                    elif line.startswith("Totals: "):
                        print(line, flush=True)
                        failed = int(line.split(",")[1].split()[0])
                    elif line.startswith("********* Finished testing of "):
                        print(line, flush=True)
                        status = 1 if failed is None or failed else 0
                    elif line.endswith(" unwind"):
                        pass  # how Emscripten returns to the browser's loop, not a fault
                    elif line.startswith(("test-abort", "exception: ")):
                        print(line, flush=True)
                        status = 134
                    else:
                        print(line, flush=True)
                printed = len(chromium.console)
            if status is None:
                print("run-test: %s did not end within %d s" % (name, LIMIT_SECONDS), flush=True)
                status = 124
    finally:
        server.close()
    return status


if __name__ == "__main__":
    sys.exit(main())
