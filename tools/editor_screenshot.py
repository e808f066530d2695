#!/usr/bin/env python3
"""Takes docs/editor.png: the quiz editor on a copy of the bundled data/, at a
given density, with the first fruit selected; with --hilfe the help window that
F1 opens instead; with --foto the photo preview of a new picture for the first
fruit, its cut made smaller and moved with the keyboard; with --aufnahme the
fruit panel with the buttons of the spoken name, the first fruit having a
recording and a private sound server (lumivora_sound_server beside the editor)
giving it a microphone.

Usage: tools/editor_screenshot.py [PATH-TO-LUMIVORA-EDITOR] [OUTPUT.png] [DPI] [--hilfe|--foto|--aufnahme]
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


def open_photo_preview(x, wid, quiz):
    """Chooses a landscape photo of eight of the quiz's fruits for the selected
    fruit and returns the preview's window, its cut made smaller and moved."""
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


def write_recording(path):
    """A second of a soft tone as the fruit's recording, 16-bit mono."""
    import math
    import struct
    import wave
    rate = 16000
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / rate)))
                                 for i in range(int(rate * 1.4))))


def start_sound_server(program):
    """The private sound server beside the editor, with a pipe as its
    microphone; returns its process and PULSE_SERVER, or (None, None)."""
    import subprocess
    server = os.path.join(os.path.dirname(program), "lumivora_sound_server")
    if not os.path.exists(server):
        return None, None
    proc = subprocess.Popen([server, "--pipe-source"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, text=True)
    for line in proc.stdout:
        if line.startswith("PIPE_SOURCE="):
            break
        if line.startswith("PULSE_SERVER="):
            address = line.strip().split("=", 1)[1]
    return proc, address


def panel_of(window, dpi):
    """The top right of the window, where the fruit panel is: about 560 by
    540 pixels at 96 dpi, growing with the density (the width a little less,
    as the cards' column takes its share)."""
    x, y, w, h = window
    width = min(w, 560 * dpi // 96 - 2 * (dpi - 96))
    height = min(h, 540 * dpi // 96)
    return (x + w - width, y, width, height)


def main():
    help_window = "--hilfe" in sys.argv
    if help_window:
        sys.argv.remove("--hilfe")
    photo_preview = "--foto" in sys.argv
    if photo_preview:
        sys.argv.remove("--foto")
    recording = "--aufnahme" in sys.argv
    if recording:
        sys.argv.remove("--aufnahme")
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
        server = None
        if recording:
            write_recording(os.path.join(quiz, "data", "apfel.wav"))
            server, address = start_sound_server(program)
            if address:
                env["PULSE_SERVER"] = address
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
            crop = x.geometry(wid)
            if recording:
                crop = panel_of(crop, dpi)
            x.save_png(output, crop=crop)
        finally:
            proc.kill()
            proc.wait()
            if server:
                server.stdin.close()
                server.wait()
    print(output)


if __name__ == "__main__":
    main()
