#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The browser build's figures: each program's download (.wasm and .js, plain and compressed)
and the time from the start of the page's load to the window's first frame in headless
Chromium, median of several loads taking turns, with the browser's cache cold and warm, beside
a bare Qt window built the same way. Exits 1 when a program's download is over 1.05 times the bare
window's, or its compressed download over 3.0 MB; the first frames are reported as the median and
range of their loads, never held to a target, since a shared machine's load moves them by more
than the target's margin. Where BENCH_TABLE names a file, the rows are added to it as well.
    bench.py BUILD SITE BENCH [LOADS]    (the build with programs.txt, the site, and the
                                          folder of the bare window's page)"""

import gzip
import itertools
import os
import statistics
import sys
import time

import browser

TARGET_RATIO = 1.05
TARGET_DOWNLOAD = 3.0 * 1000 * 1000

# Records when the page first draws a window: Qt 6.4 puts its windows on the page's screen
# through WebGL, Qt 6.8 copies each window's image into a 2D canvas of its own.
FIRST_DRAW = """
(() => {
    const draws = [[WebGLRenderingContext, ['drawArrays', 'drawElements']],
                   [WebGL2RenderingContext, ['drawArrays', 'drawElements']],
                   [CanvasRenderingContext2D, ['putImageData', 'drawImage']]];
    for (const [type, names] of draws) {
        for (const name of names) {
            const draw = type.prototype[name];
            type.prototype[name] = function (...args) {
                if (window.firstDraw === undefined)
                    window.firstDraw = performance.now();
                return draw.apply(this, args);
            };
        }
    }
})();
"""


def sizes(site, program):
    figures = {}
    for extension in ("wasm", "js"):
        with open(os.path.join(site, program + "." + extension), "rb") as file:
            data = file.read()
        figures[extension] = (len(data), len(gzip.compress(data, 9)))
    return figures


def first_frame(chromium, url, warm):
    """Milliseconds from the start of navigation to the first frame, or None."""
    if not warm:
        chromium.call("Network.clearBrowserCache")
    chromium.navigate(url)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        chromium.pump(0.05)
        try:
            value = chromium.evaluate("window.firstDraw === undefined ? null : window.firstDraw")
        except RuntimeError:
            continue  # between the old page and the new one
        if value is not None:
            return value
    return None


def main():
    build, site, bench = sys.argv[1:4]
    loads = int(sys.argv[4]) if len(sys.argv) > 4 else 24
    with open(os.path.join(build, "programs.txt"), encoding="utf-8") as file:
        listed = [line.split("\t")[0] for line in file if line.strip()]
    programs = listed + ["bare_window"]
    size = {program: sizes(bench if program == "bare_window" else site, program)
            for program in programs}
    times = {}
    for warm in (False, True):
        server = browser.Server(site, bench, cache=warm)
        with browser.Browser(800, 600) as chromium:
            chromium.call("Network.enable")
            chromium.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
            samples = {program: [] for program in programs}
            if warm:
                for program in programs:
                    first_frame(chromium, server.url + program + ".html", True)  # fills the cache
            # The loads take turns, each round in another of all the orders, so that what else
            # the machine does meanwhile, and the page loaded just before, weigh on the
            # programs and the yardstick alike.
            orders = list(itertools.permutations(programs))
            for round in range(loads):
                for program in orders[round % len(orders)]:
                    samples[program].append(
                        first_frame(chromium, server.url + program + ".html", warm))
            for program in programs:
                if None in samples[program]:
                    print("%s: no frame within a minute" % program)
                    return 1
                times[program, warm] = samples[program]
        server.close()

    status = 0
    bare = "bare_window"
    table = os.environ.get("BENCH_TABLE")
    rows = []

    def emit(line):
        print(line)
        rows.append(line)

    def row(what, figure, yardstick, unit, limit=TARGET_RATIO):
        nonlocal status
        ratio = figure / yardstick
        mark = "" if ratio <= limit else ", over"
        if ratio > limit:
            status = 1
        emit("| %s | %.2f %s | %.2f %s | %.3f | <= %.2f%s |" % (what, figure, unit,
             yardstick, unit, ratio, limit, mark))

    def timed(what, figures, yardsticks):
        def cell(values):
            return "%.0f ms (%.0f..%.0f)" % (statistics.median(values), min(values), max(values))
        ratio = statistics.median(figures) / statistics.median(yardsticks)
        emit("| %s | %s | %s | %.3f | <= %.2f, reported |" % (what, cell(figures),
             cell(yardsticks), ratio, TARGET_RATIO))

    print("| measurement | figure | bare window | ratio | target |")
    print("|---|---|---|---|---|")
    for program in listed:
        for extension in ("wasm", "js"):
            plain, packed = size[program][extension]
            row("%s.%s" % (program, extension), plain / 1e6, size[bare][extension][0] / 1e6, "MB")
            row("%s.%s gzip -9" % (program, extension), packed / 1e6,
                size[bare][extension][1] / 1e6, "MB")
        download = size[program]["wasm"][1] + size[program]["js"][1]
        over = download > TARGET_DOWNLOAD
        status |= over
        emit("| %s page download (.wasm and .js, gzip -9) | %.2f MB | %.2f MB | %.3f | <= 3.0 MB%s |" % (
            program, download / 1e6,
            (size[bare]["wasm"][1] + size[bare]["js"][1]) / 1e6,
            download / (size[bare]["wasm"][1] + size[bare]["js"][1]), ", over" if over else ""))
        for warm in (False, True):
            timed("%s page's first frame, cache %s (%d loads)" % (
                  program, "warm" if warm else "cold", loads),
                  times[program, warm], times[bare, warm])
    if table:
        with open(table, "a") as file:
            file.writelines(line + "\n" for line in rows if "download" in line or "frame" in line)
    return status


if __name__ == "__main__":
    sys.exit(main())
