#!/usr/bin/env python3
"""Takes docs/editor.png: the quiz editor on a copy of the bundled data/, at a
given density, with the first fruit selected; with --hilfe the help window that
F1 opens instead; with --foto the photo preview of a new picture for the first
fruit, its cut made smaller and moved with the keyboard; with --neue-frucht the
dialog that replaces the first fruit by "Holunder" with two photos, the first's
cut moved.

Usage: tools/editor_screenshot.py [PATH-TO-LUMIVORA-EDITOR] [OUTPUT.png] [DPI]
       [--hilfe|--foto|--neue-frucht]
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


def make_photo(quiz):
    """A landscape photo of eight of the quiz's fruits; returns its path."""
    import glob
    import subprocess
    pictures = [p for p in sorted(glob.glob(os.path.join(quiz, "data", "*.jpg")))
                if not os.path.basename(p)[:-4][-1].isdigit()][:8]
    photo = os.path.join(os.path.dirname(quiz), "Obstkorb.jpg")
    rows = [pictures[0:4], pictures[4:8]]
    parts = []
    for i, row in enumerate(rows):
        part = photo + ".%d.jpg" % i
        subprocess.run(["convert", *row, "+append", part], check=True)
        parts.append(part)
    subprocess.run(["convert", *parts, "-append", photo], check=True)
    return photo


def open_photo_preview(x, wid, quiz):
    """Chooses the photo for the selected fruit and returns the preview's
    window, its cut made smaller and moved."""
    photo = make_photo(quiz)
    x.key(wid, "ctrl+r")
    chooser = x.wait_for_window("Foto wählen")
    time.sleep(1.0)
    x.run("xdotool", "type", "--window", chooser, photo)
    x.key(chooser, "Return")
    preview = None
    for _ in range(60):
        preview = next((w for w, title in x.windows() if title.startswith("Foto für ")), None)
        if preview:
            break
        time.sleep(0.5)
    if not preview:
        raise SystemExit("the photo preview did not open")
    x.run("xdotool", "windowmove", preview, "0", "0")
    time.sleep(1.0)
    x.key(preview, "minus", "minus", "Left", "Left", "Left", "Left", "Up")
    time.sleep(1.0)
    return preview


def open_new_fruit(x, wid, quiz):
    """Replaces the selected fruit by "Holunder" with two photos chosen at once
    and returns the dialog's window, the first photo's cut moved."""
    photo = make_photo(quiz)
    data = os.path.join(quiz, "data")
    second = os.path.join(data, sorted(f for f in os.listdir(data) if f.endswith(".jpg"))[1])
    x.key(wid, "ctrl+e")
    dialog = x.wait_for_window("Neue Frucht")
    time.sleep(1.0)
    x.run("xdotool", "type", "--window", dialog, "Holunder")
    x.key(dialog, "alt+o")
    chooser = x.wait_for_window("Fotos wählen")
    time.sleep(1.0)
    x.run("xdotool", "type", "--window", chooser, '"%s" "%s"' % (photo, second))
    x.key(chooser, "Return")
    dialog = x.wait_for_window("Neue Frucht „Holunder“")
    x.run("xdotool", "windowmove", dialog, "0", "0")
    time.sleep(2.0)
    x.key(dialog, "minus", "minus", "Left", "Left", "Left", "Left", "Up")
    time.sleep(1.0)
    return dialog


def main():
    help_window = "--hilfe" in sys.argv
    if help_window:
        sys.argv.remove("--hilfe")
    photo_preview = "--foto" in sys.argv
    if photo_preview:
        sys.argv.remove("--foto")
    new_fruit = "--neue-frucht" in sys.argv
    if new_fruit:
        sys.argv.remove("--neue-frucht")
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
            if photo_preview:
                wid = open_photo_preview(x, wid, quiz)
            if new_fruit:
                wid = open_new_fruit(x, wid, quiz)
            x.save_png(output, crop=x.geometry(wid))
        finally:
            proc.kill()
            proc.wait()
    print(output)


if __name__ == "__main__":
    main()
