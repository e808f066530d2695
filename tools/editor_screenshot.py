#!/usr/bin/env python3
"""Takes docs/editor.png: the quiz editor on a copy of the bundled data/, at a
given density, with the first fruit selected; with --hilfe the help window that
F1 opens instead.

Usage: tools/editor_screenshot.py [PATH-TO-LUMIVORA-EDITOR] [OUTPUT.png] [DPI] [--hilfe]
Needs Xvfb, xrdb, xdotool and ImageMagick.
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from xsession import XSession  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


def main():
    help_window = "--hilfe" in sys.argv
    if help_window:
        sys.argv.remove("--hilfe")
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(ROOT, "build", "bin", "lumivora-editor"))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "editor.png")
    dpi = int(sys.argv[3]) if len(sys.argv) > 3 else 96
    with XSession(dpi=dpi, width=1400, height=1000) as x, tempfile.TemporaryDirectory() as home:
        quiz = os.path.join(home, "Dokumente", "Lumivora", "Mein Obstquiz")
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(quiz, "data"))
        env = x.env(HOME=home, XDG_DOCUMENTS_DIR=os.path.join(home, "Dokumente"),
                    XDG_CONFIG_HOME=os.path.join(home, ".config"))
        import subprocess
        proc = subprocess.Popen([program, quiz], env=env, stdout=subprocess.DEVNULL)
        try:
            wid = x.wait_for_window("Lumivora – Eigenes Quiz – Mein Obstquiz")
            x.run("xdotool", "windowsize", wid, "1380", "960")
            x.run("xdotool", "windowmove", wid, "0", "0")
            time.sleep(2.5)
            if help_window:
                x.key(wid, "F1")
                wid = x.wait_for_window("Lumivora – Eigenes Quiz – Anleitung")
                x.run("xdotool", "windowmove", wid, "0", "0")
                time.sleep(1.5)
            x.save_png(output, crop=x.geometry(wid))
        finally:
            proc.kill()
            proc.wait()
    print(output)


if __name__ == "__main__":
    main()
