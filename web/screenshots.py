#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Each program's window on a page of headless Chromium beside the same program's window on X
(xcb, no window manager), in the same states: as started, and after the same input. The client
areas are compared: their size, where each control of the form's description is drawn (the edges
of what is drawn there, found on both shots), and pixel by pixel. A difference a person would see
as a fault (a control missing, moved or clipped, a text in another face or size) fails; rendering
noise (antialiasing, hinting, a caret that blinks) does not. The shots, the difference images and
the figures are written to OUT.
The states are the start and those each program's blackbox.txt names with "shot".
    screenshots.py SITE BUILD LINUX_BIN OUT    (DISPLAY: an X server with no window manager)"""

import io
import os
import subprocess
import sys
import time

from PIL import Image, ImageChops, ImageFilter, ImageGrab

import blackbox
import browser

# A pixel differs when one of its channels differs by more than this (of 255).
COLOUR_TOLERANCE = 64
# Hinting draws a stroke on one row of pixels or spreads it over two: what one side alone draws
# is looked for on both shots softened by this much, with this tolerance.
SOFTEN_RADIUS = 0.7
SHAPE_TOLERANCE = 48
# What is drawn counts as a control's ink where it differs this much from the form's background.
INK_TOLERANCE = 40
# Hinting moves an edge of a text by a pixel; more is a control or a text out of place.
EDGE_TOLERANCE = 1
# A region drawn on one side only (of the softened shots, every pixel allowed a pixel's shift), as
# large as this, is a shape of its own: a glyph, a frame, a control the other shot does not have.
BLOB_PIXELS = 12
# A region of difference is a control's when its centre is this near the control's rectangle.
MARGIN = 2

def states(steps):
    """The states a program's scenario names with "shot", each with the input that leads to it
    from the one before, as (action, control, argument); and the state as started first."""
    found = [("start", [])]
    since = []
    for step, control, argument in steps:
        if step == "type":
            since.append(("replace", control, argument))
        elif step == "click":
            since.append(("click", control, None if argument is None else int(argument)))
        elif step == "shot":
            found.append((control, since))
            since = []
        elif step != "expect":
            break  # what comes after the last shot is not compared
    return found


class XWindow:
    """The Linux program on the X server of DISPLAY, driven with xdotool."""

    def __init__(self, program, caption):
        self.display = os.environ["DISPLAY"]
        if not os.access(program, os.X_OK):
            raise RuntimeError("no Linux program %s to compare with (./run build makes it)"
                               % program)
        # The toolkit's own look, as a user without a desktop's settings has it.
        environment = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        self.process = subprocess.Popen([program], env=dict(environment, QT_QPA_PLATFORM="xcb"),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None
        deadline = time.monotonic() + 60
        while not self.window:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("no window '%s' from %s" % (caption, program))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    "^%s$" % caption], capture_output=True, text=True)
            self.window = found.stdout.split()[0] if found.stdout.split() else None
            time.sleep(0.1)
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                               capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in shell.split())
        # With no window manager the window has no frame: its geometry is its client's.
        self.client = (int(values["X"]), int(values["Y"]))
        self.size = (int(values["WIDTH"]), int(values["HEIGHT"]))

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True)

    def click(self, rect, dx):
        x, y, w, h = rect
        x += w / 2 if dx is None else dx
        self.xdotool("mousemove", "--window", self.window, str(round(x)), str(round(y + h / 2)),
                     "click", "1")

    def replace(self, rect, text):
        self.click(rect, 8)
        self.xdotool("key", "ctrl+a", "BackSpace")
        self.xdotool("type", "--delay", "20", text)

    def leave(self):
        self.xdotool("mousemove", "0", "0")

    def grab(self):
        x, y = self.client
        return ImageGrab.grab(bbox=(x, y, x + self.size[0], y + self.size[1]),
                              xdisplay=self.display)

    def close(self):
        browser.end(self.process)


class WebWindow:
    """The same program on its page, driven with the browser's own events."""

    def __init__(self, chromium, url, ui):
        self.chromium = chromium
        self.page = blackbox.Page(chromium, url, ui)
        self.client = self.page.client
        # The client is what the frame the page draws leaves of the window's outer size.
        self.size = self.page.client_size

    def click(self, rect, dx):
        x, y, w, h = rect
        self.chromium.click(self.client[0] + x + (w / 2 if dx is None else dx),
                            self.client[1] + y + h / 2)

    def replace(self, rect, text):
        self.click(rect, 8)
        self.chromium.select_all_and_delete()
        self.chromium.type_text(text)

    def leave(self):
        self.chromium.call("Input.dispatchMouseEvent", type="mouseMoved", x=0, y=0)

    def grab(self):
        image = Image.open(io.BytesIO(self.chromium.screenshot())).convert("RGB")
        x, y = self.client
        return image.crop((x, y, x + self.size[0], y + self.size[1]))


def same(a, b):
    return ImageChops.difference(a, b).getbbox() is None


def settled(window, what):
    """The shots of a window that has stopped changing, but for a caret that blinks: the last
    seven shots span more than a second, longer than the caret's blink, so both its phases."""
    frames = []
    deadline = time.monotonic() + 60
    while True:
        frames = (frames + [window.grab()])[-7:]
        distinct = []
        for frame in frames:
            if not any(same(frame, d) for d in distinct):
                distinct.append(frame)
        if len(frames) == 7 and len(distinct) <= 2:
            box = ImageChops.difference(*distinct).getbbox() if len(distinct) == 2 else None
            if box is None or (box[2] - box[0] <= 3 and box[3] - box[1] <= 40):
                return distinct
        if time.monotonic() > deadline:
            raise TimeoutError(what + ": the window did not stop changing")
        time.sleep(0.2)


def channel_max(image):
    return ImageChops.lighter(ImageChops.lighter(*image.split()[:2]), image.split()[2])


def over(image, tolerance):
    return image.point(lambda v: 255 if v > tolerance else 0)


def shifted(image, dx, dy, fill):
    canvas = Image.new(image.mode, image.size, fill)
    canvas.paste(image, (dx, dy))
    return canvas


def unmatched(a, b, fill):
    """The pixels of a that no pixel of b within one pixel of them matches."""
    mask = None
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            far = over(channel_max(ImageChops.difference(a, shifted(b, dx, dy, fill))),
                       SHAPE_TOLERANCE)
            mask = far if mask is None else ImageChops.darker(mask, far)
    return mask


def blobs(mask):
    """The 8-connected regions of a mask's set pixels, largest first, as (pixels, box)."""
    width, height = mask.size
    data = mask.load()
    left = {(x, y) for y in range(height) for x in range(width) if data[x, y]}
    found = []
    while left:
        stack = [left.pop()]
        pixels = []
        while stack:
            x, y = stack.pop()
            pixels.append((x, y))
            for n in ((x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1)):
                if n in left:
                    left.remove(n)
                    stack.append(n)
        xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
        found.append((len(pixels), (min(xs), min(ys), max(xs) + 1, max(ys) + 1)))
    return sorted(found, reverse=True)


def background(image):
    return max(image.getcolors(image.size[0] * image.size[1]))[1]


def ink_box(image, rect, fill):
    """The box of what is drawn in a control's rectangle, in client coordinates, or None where
    nothing is. A control draws nowhere else; what lies beside it is another's."""
    x, y, w, h = rect
    area = (x, y, min(x + w, image.size[0]), min(y + h, image.size[1]))
    part = image.crop(area)
    ink = over(channel_max(ImageChops.difference(part, Image.new("RGB", part.size, fill))),
               INK_TOLERANCE)
    box = ink.getbbox()
    return None if box is None else (box[0] + area[0], box[1] + area[1],
                                     box[2] + area[0], box[3] + area[1])


def control_at(controls, box):
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    for name, (x, y, w, h) in controls.items():
        if x - MARGIN <= cx < x + w + MARGIN and y - MARGIN <= cy < y + h + MARGIN:
            return name
    return "the form"


def compare(linux, web, controls):
    """Figures and faults of two shots of one client area."""
    faults = []
    # Where the frames differ, so do the clients of one outer size: that is no fault while
    # every control is inside both. The rest is compared where both have it.
    size = (min(linux.size[0], web.size[0]), min(linux.size[1], web.size[1]))
    for name, (x, y, w, h) in controls.items():
        if x + w > size[0] or y + h > size[1]:
            faults.append("%s is cut off at the client's edge on %s" % (
                name, "X" if size == linux.size else "the page"))
    linux, web = linux.crop((0, 0, *size)), web.crop((0, 0, *size))
    fill = background(linux)
    if background(web) != fill:
        faults.append("background %s on X, %s on the page" % (fill, background(web)))
    total = linux.size[0] * linux.size[1]
    raw = over(channel_max(ImageChops.difference(linux, web)), COLOUR_TOLERANCE)
    soft_linux, soft_web = (i.filter(ImageFilter.GaussianBlur(SOFTEN_RADIUS)) for i in (linux, web))
    real = ImageChops.lighter(unmatched(soft_linux, soft_web, fill),
                              unmatched(soft_web, soft_linux, fill))
    raw_count = raw.histogram()[255]
    real_count = real.histogram()[255]
    found = blobs(real)
    for pixels, box in found:
        if pixels >= BLOB_PIXELS:
            faults.append("%d pixels at %s (in %s) drawn on one side only" % (
                pixels, box, control_at(controls, box)))
    offsets = {}
    for name, rect in controls.items():
        a, b = ink_box(linux, rect, fill), ink_box(web, rect, fill)
        if (a is None) != (b is None):
            faults.append("%s drawn only %s" % (name, "on X" if b is None else "on the page"))
            continue
        if a is None:
            continue
        offsets[name] = tuple(q - p for p, q in zip(a, b))
        if max(map(abs, offsets[name])) > EDGE_TOLERANCE:
            faults.append("%s: edges (left, top, right, bottom) off by %s on the page" % (
                name, offsets[name]))
    return {"raw": raw_count / total, "real": real_count / total,
            "largest": found[0] if found else (0, None), "offsets": offsets,
            "raw_mask": raw, "real_mask": real, "faults": faults}


def difference_image(linux, result):
    """The Linux shot faded, pixels that differ in orange, what one side alone draws in red."""
    image = Image.blend(linux.crop((0, 0, *result["raw_mask"].size)),
                        Image.new("RGB", result["raw_mask"].size, "white"), 0.7)
    image.paste((255, 160, 0), mask=result["raw_mask"])
    image.paste((220, 0, 0), mask=result["real_mask"])
    return image


def side_by_side(linux, web, diff):
    width, height = linux.size
    strip = Image.new("RGB", (3 * width + 8, height), "white")
    for i, image in enumerate((linux, web, diff)):
        strip.paste(image, (i * (width + 4), 0))
    return strip.resize((2 * strip.size[0], 2 * height), Image.NEAREST)


def best_pair(linux_frames, web_frames, controls):
    results = [(compare(a, b, controls), a, b) for a in linux_frames for b in web_frames]
    return min(results, key=lambda r: (len(r[0]["faults"]), r[0]["real"], r[0]["raw"]))


def planted(linux, controls):
    """Copies of a Linux shot with a fault planted: each must be found, or the check could not
    see what it is there to see."""
    fill = background(linux)
    cases = []
    name, (x, y, w, h) = max(controls.items(), key=lambda c: c[1][2] * c[1][3])
    moved = linux.copy()
    moved.paste(fill, (x, y, x + w, y + h))
    moved.paste(linux.crop((x, y, x + w, y + h)), (x + 2, y))
    cases.append(("%s moved 2 pixels right" % name, moved))
    missing = linux.copy()
    missing.paste(fill, (x - 1, y - 1, x + w + 1, y + h + 1))
    cases.append(("%s missing" % name, missing))
    # The widest text stands in for a text one size larger: its control's rectangle scaled up.
    name, (x, y, w, h) = max(((n, r) for n, r in controls.items() if r[3] <= 24),
                             key=lambda c: c[1][2])
    larger = linux.copy()
    part = linux.crop((x, y, x + w, y + h))
    larger.paste(part.resize((round(w * 1.1), round(h * 1.1)), Image.BILINEAR), (x, y))
    cases.append(("%s a tenth larger" % name, larger))
    return cases


def save(out, stem, linux, web, result):
    diff = difference_image(linux, result)
    stem = os.path.join(out, stem)
    linux.save(stem + "-linux.png")
    web.save(stem + "-web.png")
    diff.save(stem + "-diff.png")
    side_by_side(linux, web, diff).save(stem + "-side.png")


def figures(what, result):
    pixels, box = result["largest"]
    largest = "largest region %d px at %s" % (pixels, box) if pixels else "nowhere"
    moved = ", ".join("%s %s" % (n, o) for n, o in result["offsets"].items() if any(o))
    return ("%s: %dx%d compared; %.2f %% of pixels differ by more than %d; %.2f %% drawn on one "
            "side only (%s); controls whose edges differ (left, top, right, bottom): %s" % (
                what, *result["raw_mask"].size, 100 * result["raw"], COLOUR_TOLERANCE,
                100 * result["real"], largest, moved or "none"))


def program_states(chromium, url, build, source_dir, linux_bin, program, out, say):
    """One program on both sides through its states; returns its faults."""
    faults = []
    ui = os.path.join(build, "programs", program + ".form")
    caption, _, controls, (_, _, *size) = blackbox.form(ui)
    linux = XWindow(os.path.join(linux_bin, program), caption)
    try:
        web = WebWindow(chromium, url + program + ".html", ui)
        # With no frame on X, the client is the stored one; the page keeps the stored outer size.
        if linux.size != tuple(size):
            faults.append("%s: the window on X is %dx%d, stored %dx%d" % (
                program, *linux.size, *size))
        if web.page.found != web.page.size:
            faults.append("%s: the window on the page is %dx%d, stored %dx%d" % (
                program, *web.page.found, *web.page.size))
        say("%s: client %dx%d on X, %dx%d on the page (outer %dx%d)" % (
            program, *linux.size, *web.size, *web.page.found))
        for state, steps in states(blackbox.scenario(os.path.join(source_dir, "blackbox.txt"))):
            for window in (linux, web):
                for action, control, argument in steps:
                    getattr(window, action)(controls[control], argument)
                window.leave()
            what = "%s, %s" % (program, state)
            result, a, b = best_pair(settled(linux, what + " on X"),
                                     settled(web, what + " on the page"), controls)
            save(out, "%s-%s" % (program, state), a, b, result)
            say(figures(what, result))
            faults += ["%s: %s" % (what, f) for f in result["faults"]]
            if state == "start":
                for fault, image in planted(a, controls):
                    if not compare(a, image, controls)["faults"]:
                        faults.append("%s: a planted fault, %s, went unseen" % (what, fault))
    finally:
        linux.close()
    return faults


def main():
    site, build, linux_bin, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    report = []

    def say(line):
        print(line, flush=True)
        report.append(line)

    faults = []
    server = browser.Server(site)
    try:
        with browser.Browser(800, 600) as chromium:
            for program, source_dir in blackbox.programs(build):
                faults += program_states(chromium, server.url, build, source_dir, linux_bin,
                                         program, out, say)
    finally:
        server.close()
    for fault in faults:
        say("FAIL: " + fault)
    say("%d failures; the shots are in %s" % (len(faults), out))
    with open(os.path.join(out, "report.txt"), "w") as file:
        file.write("\n".join(report) + "\n")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
