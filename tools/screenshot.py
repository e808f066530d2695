#!/usr/bin/env python3
"""Takes docs/screenshot.png: the real window at 120 dots per inch, after a
right answer, on the bundled data/.

Usage: tools/screenshot.py [PATH-TO-LUMIVORA] [OUTPUT.png]
Needs Xvfb, xrdb, xdotool, ImageMagick and strace (strace shows which picture
the question loaded last: the asked fruit's).
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from xsession import XSession, Image  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
ORIGIN, MENU_BAR = (208, 59), 25


def box(position):
    return (ORIGIN[0] + 11 + 207 * (position % 4), ORIGIN[1] + MENU_BAR + 96 + 307 * (position // 4))


def last_picture(trace):
    with open(trace, encoding="utf-8", errors="surrogateescape") as f:
        opened = re.findall(r'open(?:at)?\(.*?"([^"]+\.jpg)"', f.read())
    return opened[-1].encode("latin-1", "backslashreplace").decode("unicode_escape").encode(
        "latin-1").decode("utf-8") if opened else None


def difference(screen, picture, position):
    x, y = box(position)
    total = 0
    for px in range(20, 200, 30):
        for py in range(20, 300, 40):
            a, b = screen.pixel(x + px, y + py), picture.pixel(px, py)
            total += sum(abs(i - j) for i, j in zip(a, b))
    return total


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(ROOT, "build", "bin", "lumivora"))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "screenshot.png")
    with XSession(dpi=120) as x, tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        proc = x.start(program, ROOT, prefix=("strace", "-f", "-qq", "-s", "4096", "-e",
                                               "trace=open,openat", "-o", trace))
        try:
            wid = x.wait_for_window("Lumivora für Kinder")
            time.sleep(1.0)
            for _ in range(3):  # a question, its right answer, then the next
                x.click(ORIGIN[0] + 967, ORIGIN[1] + MENU_BAR + 687)
                time.sleep(1.0)
                path = last_picture(trace)
                ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                                     capture_output=True, check=True).stdout
                picture = Image.from_ppm(ppm)
                screen = x.screenshot()
                right = min(range(8), key=lambda p: difference(screen, picture, p))
                bx, by = box(right)
                x.click(bx + 100, by + 150)
                time.sleep(0.8)
            gx, gy, w, h = x.geometry(wid)
            x.save_png(output, crop=(gx, gy, w, h))
        finally:
            # Ending strace alone leaves the traced program running.
            subprocess.run(["pkill", "-TERM", "-P", str(proc.pid)], check=False)
            proc.terminate()
            proc.wait(timeout=10)
    print(output)


if __name__ == "__main__":
    main()
