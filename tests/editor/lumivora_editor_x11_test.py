#!/usr/bin/env python3
"""The real lumivora-editor in a private X server: a parent makes a quiz,
puts a photo in the place of the apple's pictures through the file dialog,
saves and starts the quiz, which then shows the photo.

Usage: lumivora_editor_x11_test.py PATH-TO-LUMIVORA-EDITOR SOURCE-DIR
(the quiz lumivora must lie beside the editor).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from xsession import XSession  # noqa: E402

EDITOR = None
SOURCE = None
QUIZ_TITLE = "Lumivora für Kinder"
ORIGIN, MENU_BAR = (208, 59), 25  # the quiz window at 120 dots per inch
MAGENTA = (255, 0, 255)


def quiz_box(position):
    return (ORIGIN[0] + 11 + 207 * (position % 4), ORIGIN[1] + MENU_BAR + 96 + 307 * (position // 4))


def shows_magenta(image):
    for position in range(8):
        x, y = quiz_box(position)
        pixel = image.pixel(x + 100, y + 150)
        if all(abs(a - b) <= 12 for a, b in zip(pixel, MAGENTA)):
            return True
    return False


class EditorInX(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="lumivora-editor-x11-")
        self.x = XSession(dpi=120)
        self.x.__enter__()
        self.processes = []

    def tearDown(self):
        for proc in self.processes:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        self.x.__exit__(None, None, None)
        self.dir.cleanup()

    def test_a_photo_added_in_the_editor_is_shown_by_the_quiz(self):
        home = self.dir.name
        photo = os.path.join(home, "foto.jpg")
        subprocess.run(["convert", "-size", "900x600", "xc:magenta", photo], check=True)
        env = self.x.env(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                         XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        editor = subprocess.Popen([EDITOR], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.processes.append(editor)
        wid = self.x.wait_for_window("Lumivora – Eigenes Quiz")
        time.sleep(0.5)
        self.x.key(wid, "ctrl+n")  # a new quiz from the bundled set
        self.x.key(self.x.wait_for_window("Neues Quiz"), "Return")
        wid = self.x.wait_for_window("Lumivora – Eigenes Quiz – Mein Obstquiz")
        quiz = os.path.join(home, "Documents", "Lumivora", "Mein Obstquiz")
        self.assertTrue(os.path.exists(os.path.join(quiz, "data", "obst.txt")))
        entries = os.listdir(os.path.join(home, ".local", "share", "applications"))
        self.assertEqual(len(entries), 1)
        time.sleep(1.0)
        # The apple keeps only its third picture, which the photo then replaces:
        # every apple the quiz shows is the photo.
        self.x.key(wid, "ctrl+Delete")
        self.x.key(wid, "ctrl+Delete")
        self.x.key(wid, "ctrl+r")  # replace the apple's picture
        dialog = self.x.wait_for_window("Foto wählen")
        time.sleep(0.5)
        self.x.run("xdotool", "windowfocus", "--sync", dialog)
        self.x.run("xdotool", "type", "--delay", "5", photo)
        self.x.run("xdotool", "key", "Return")
        preview = self.x.wait_for_window("Foto für Apfel")
        time.sleep(0.3)
        self.x.key(preview, "Return")
        wid = self.x.wait_for_window("Lumivora – Eigenes Quiz – Mein Obstquiz *")
        self.x.key(wid, "ctrl+s")
        self.x.wait_for_window("Lumivora – Eigenes Quiz – Mein Obstquiz")
        # The three old pictures are kept aside; the apple has the photo only.
        self.assertEqual(sorted(os.listdir(os.path.join(quiz, "ersetzt"))),
                         ["apfel.jpg", "apfel2.jpg", "apfel3.jpg"])
        self.assertFalse(os.path.exists(os.path.join(quiz, "data", "apfel2.jpg")))

        self.x.key(wid, "F5")
        quiz_window = self.x.wait_for_window(QUIZ_TITLE)
        time.sleep(1.0)
        seen = False
        for _ in range(15):
            self.x.click(ORIGIN[0] + 967, ORIGIN[1] + MENU_BAR + 687)  # "Frage"
            image = self.x.settle(shows_magenta, timeout=1.5)
            if shows_magenta(image):
                seen = True
                break
            x, y = quiz_box(0)
            self.x.click(x + 100, y + 150)  # an answer, so the next question may come
            time.sleep(0.3)
        self.assertTrue(seen, "the quiz never showed the photo")
        self.x.run("xdotool", "windowclose", quiz_window)


if __name__ == "__main__":
    EDITOR = os.path.abspath(sys.argv.pop(1))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
