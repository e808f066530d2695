#!/usr/bin/env python3
"""Takes docs/editor.png: the quiz editor on a copy of the bundled data/, at a
given density, with the first fruit selected; with --hilfe the help window that
F1 opens instead; with --foto the photo preview of a new picture for the first
fruit, its cut made smaller and moved with the keyboard; with --neue-frucht the
dialog that replaces the first fruit by "Holunder" with two photos, the first's
cut moved; with --weitergeben
the dialog of "Quiz weitergeben"; with --uebernommen a quiz passed on (one of
its pictures missing) taken in again, with what its check found; with
--fuer-alle the start page beside a quiz for every user (in a private mount
namespace, so that no real /usr/local is touched: needs unshare); with --aufnahme the
fruit panel with the buttons of the spoken name, the first fruit having a
recording and a private sound server (lumivora_sound_server beside the editor)
giving it a microphone.

Usage: tools/editor_screenshot.py [PATH-TO-LUMIVORA-EDITOR] [OUTPUT.png] [DPI]
       [--hilfe|--foto|--neue-frucht|--weitergeben|--uebernommen|--fuer-alle|--aufnahme]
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


def pass_on(x, wid, target):
    """Opens "Quiz weitergeben" and returns its dialog; with `target`, types
    that file, writes it, and closes the message that names it."""
    x.key(wid, "ctrl+shift+w")
    dialog = x.wait_for_window("Quiz weitergeben")
    time.sleep(1.0)
    if not target:
        return dialog
    x.key(dialog, "ctrl+a")
    x.run("xdotool", "type", "--window", dialog, target)
    x.key(dialog, "Return")
    done = x.wait_for_window("Lumivora – Eigenes Quiz – Quiz weitergeben")
    while not os.path.exists(target):
        time.sleep(0.2)
    x.key(done, "Return")
    return None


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
    address = None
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


def option(name):
    """Whether --name was given; takes it off the arguments."""
    if name in sys.argv:
        sys.argv.remove(name)
        return True
    return False


def main():
    help_window = option("--hilfe")
    photo_preview = option("--foto")
    new_fruit = option("--neue-frucht")
    passing_on = option("--weitergeben")
    taken_in = option("--uebernommen")
    for_all = option("--fuer-alle")
    recording = option("--aufnahme")
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(ROOT, "build", "bin", "lumivora-editor"))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "editor.png")
    dpi = int(sys.argv[3]) if len(sys.argv) > 3 else 96
    with XSession(dpi=dpi, width=1400, height=1000) as x, tempfile.TemporaryDirectory() as home:
        quiz = os.path.join(home, "Dokumente", "Lumivora", "Mein Obstquiz")
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(quiz, "data"))
        env = x.env(HOME=home, XDG_DOCUMENTS_DIR=os.path.join(home, "Dokumente"),
                    XDG_CONFIG_HOME=os.path.join(home, ".config"))
        # The documents folder as a German desktop names it, which is where
        # the editor lists, takes in and passes on quizzes.
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w", encoding="utf-8") as f:
            f.write('XDG_DOCUMENTS_DIR="$HOME/Dokumente"\n')
        import subprocess
        if taken_in:
            os.remove(os.path.join(quiz, "data", "ananas.jpg"))
        prefix = []
        if for_all:
            # A quiz for every user where the editor looks for one, seen by
            # the editor alone.
            usr_local = os.path.join(home, "usr-local")
            shared = os.path.join(usr_local, "share", "lumivora", "quizze", "Obst der Igelgruppe")
            shutil.copytree(os.path.join(ROOT, "data"), os.path.join(shared, "data"))
            prefix = ["unshare", "--map-root-user", "--mount", "sh", "-c",
                      'mount --bind "$0" /usr/local && exec "$@"', usr_local]
            os.makedirs(os.path.join(home, "Dokumente", "Lumivora", "Vogelbeeren"))
            shutil.copytree(os.path.join(ROOT, "data"),
                            os.path.join(home, "Dokumente", "Lumivora", "Vogelbeeren", "data"))
        server = None
        if recording:
            write_recording(os.path.join(quiz, "data", "apfel.wav"))
            server, address = start_sound_server(program)
            if address:
                env["PULSE_SERVER"] = address
        arguments = [] if for_all else [quiz]
        proc = subprocess.Popen(prefix + [program] + arguments, env=env,
                                stdout=subprocess.DEVNULL)
        try:
            wid = x.wait_for_window("Lumivora – Eigenes Quiz" if for_all else
                                    "Lumivora – Eigenes Quiz – Mein Obstquiz")
            x.run("xdotool", "windowsize", wid, "1380", "960")
            x.run("xdotool", "windowmove", wid, "0", "0")
            time.sleep(2.5)
            if for_all:
                x.click(700, 700)  # into the list, on no quiz
                x.key(wid, "End")  # the quiz for every user, selected
                time.sleep(1.0)
            if passing_on:
                wid = pass_on(x, wid, None)
                x.run("xdotool", "windowmove", wid, "0", "0")
                time.sleep(1.0)
            if taken_in:
                passed = os.path.join(home, "Obst von Oma.lumivora")
                pass_on(x, wid, passed)
                proc.kill()
                proc.wait()
                shutil.rmtree(os.path.join(home, "Dokumente", "Lumivora"))
                proc = subprocess.Popen([program, passed], env=env, stdout=subprocess.DEVNULL)
                box = x.wait_for_window("Lumivora – Eigenes Quiz – Quiz übernommen", timeout=60)
                wid = x.wait_for_window("Lumivora – Eigenes Quiz – Mein Obstquiz")
                x.run("xdotool", "windowsize", wid, "1380", "960")
                x.run("xdotool", "windowmove", wid, "0", "0")
                time.sleep(1.5)
                x.run("xdotool", "windowactivate", box)
                time.sleep(1.0)
            if help_window:
                x.key(wid, "F1")
                wid = x.wait_for_window("Lumivora – Eigenes Quiz – Anleitung")
                x.run("xdotool", "windowmove", wid, "0", "0")
                time.sleep(1.5)
            if photo_preview:
                wid = open_photo_preview(x, wid, quiz)
            if new_fruit:
                wid = open_new_fruit(x, wid, quiz)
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
