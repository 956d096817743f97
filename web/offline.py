#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The site without its server, and its next build, in headless Chromium, on a copy of the site
served with a day's caching as many servers do: each program's page is installable; after one
visit every program loads and works (its scenario, blackbox.txt) with the server stopped; a new
build (a mark added to every file, the code compressed again and the service worker written
again, as an install does) is what the next load runs, every file of it.
    offline.py SITE BUILD      (the built site, the build tree for the forms' descriptions)"""

import base64
import gzip
import os
import shutil
import subprocess
import sys
import tempfile

import blackbox
import browser

MARK = "build 2"


def served_by_worker(chromium):
    chromium.wait_for(lambda: chromium.evaluate("navigator.serviceWorker.controller !== null"),
                      60, "a service worker serving the page")


def works(chromium, url, build, program, what):
    """The program's page loads and does what its scenario says."""
    name, source_dir = program
    page = blackbox.Page(chromium, url + name + ".html",
                         os.path.join(build, "programs", name + ".form"))
    blackbox.run_steps(page, chromium, blackbox.scenario(os.path.join(source_dir, "blackbox.txt")),
                       "%s %s" % (name, what))


def installable(chromium, url, program):
    chromium.navigate(url + program + ".html")
    served_by_worker(chromium)
    manifest = chromium.call("Page.getAppManifest")
    errors = chromium.call("Page.getInstallabilityErrors")["installabilityErrors"]
    if manifest.get("errors") or errors or not manifest.get("url", "").endswith(
            program + ".webmanifest"):
        blackbox.fail("%s: manifest %s, errors %s, not installable: %s" % (
            program, manifest.get("url"), manifest.get("errors"), errors))
    else:
        print("ok: %s is installable, by %s" % (program, manifest["url"]), flush=True)


def new_build(site):
    """Every file marked as another build's, and the service worker written for them."""
    for name in os.listdir(site):
        path = os.path.join(site, name)
        if name.endswith((".html", ".css", ".webmanifest", ".svg")):
            with open(path, "a") as file:
                file.write("\n<!-- %s -->\n" % MARK if not name.endswith(".css")
                           else "\n/* %s */\n" % MARK)
        elif name.endswith(".js") and name != "sw.js":
            with open(path, "a") as file:
                file.write("\n// %s\n" % MARK)
        elif name.endswith(".wasm"):
            # A custom section at the end of a module is valid anywhere after the others.
            payload = bytes([len("mark")]) + b"mark" + MARK.encode()
            with open(path, "ab") as file:
                file.write(bytes([0, len(payload)]) + payload)
            # Its compressed copies are made again, as a build makes them (quicker here).
            with open(path, "rb") as file, open(path + ".gz", "wb") as packed:
                packed.write(gzip.compress(file.read(), 6, mtime=0))
            subprocess.run(["brotli", "-q", "5", "-k", "-f", path], check=True)
        elif name.endswith(".png"):
            with open(path, "ab") as file:
                file.write(MARK.encode())  # after the image's end: still the same image
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run(["cmake", "-DSITE=" + site, "-DTEMPLATE=" + here + "/service-worker.js",
                    "-P", here + "/service-worker.cmake"], check=True)


def loaded_files(chromium):
    """The responses of the page's last load: {file name: body bytes}."""
    documents = [e for e in chromium.events if e.get("method") == "Network.requestWillBeSent"
                 and e["params"].get("type") == "Document"]
    loader = documents[-1]["params"]["loaderId"]
    files = {}
    for event in chromium.events:
        if event.get("method") != "Network.loadingFinished":
            continue
        ident = event["params"]["requestId"]
        sent = next((e for e in chromium.events if e.get("method") == "Network.responseReceived"
                     and e["params"]["requestId"] == ident), None)
        if sent is None or sent["params"]["loaderId"] != loader:
            continue
        url = sent["params"]["response"]["url"]
        # Only the site's files: Qt 6.8's title bar loads its button images from data: URLs.
        if not url.startswith(("http:", "https:")):
            continue
        body = chromium.call("Network.getResponseBody", requestId=ident)
        data = base64.b64decode(body["body"]) if body["base64Encoded"] else body["body"].encode()
        files[url.rsplit("/", 1)[-1].split("?")[0] or "index.html"] = data
    return files


def main():
    site, build = sys.argv[1], sys.argv[2]
    copy = tempfile.mkdtemp(prefix="kalkulacky-site-")
    try:
        shutil.copytree(site, copy, dirs_exist_ok=True)
        server = browser.Server(copy, cache=True)
        port = int(server.url.rsplit(":", 1)[1].strip("/"))
        url = server.url
        with browser.Browser(800, 600) as chromium:
            chromium.call("Browser.grantPermissions", origin=url.rstrip("/"),
                          permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
            chromium.call("Network.enable", maxResourceBufferSize=64 << 20,
                          maxTotalBufferSize=256 << 20)
            listed = blackbox.programs(build)
            if not listed:
                blackbox.fail("no programs in %s/programs.txt" % build)
                return 1
            first = listed[0]
            for name, _ in listed:
                installable(chromium, url, name)
            works(chromium, url, build, first, "online")
            server.close()
            for program in listed:
                works(chromium, url, build, program, "with the server stopped")

            new_build(copy)
            server = browser.Server(copy, cache=True, port=port)
            chromium.events.clear()
            works(chromium, url, build, first, "after a new build")
            files = loaded_files(chromium)
            expected = {first[0] + ".html", first[0] + ".js", first[0] + ".wasm", "qtloader.js",
                        "page.css"}
            if not expected <= set(files):
                blackbox.fail("the new build's load fetched only %s" % sorted(files))
            for name, data in sorted(files.items()):
                if name == "sw.js":
                    continue
                with open(os.path.join(copy, name), "rb") as file:
                    if data != file.read():
                        blackbox.fail("%s is not the new build's (%d bytes, mark %s)" % (
                            name, len(data), MARK.encode() in data))
                        continue
                print("ok: %s is the new build's" % name, flush=True)
            server.close()
    finally:
        shutil.rmtree(copy, ignore_errors=True)
    print("%d failures" % blackbox.failures)
    return 1 if blackbox.failures else 0


if __name__ == "__main__":
    sys.exit(main())
