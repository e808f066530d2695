#!/usr/bin/env python3
"""A parent's own quiz from start to screen: anlegen, three fruits replaced
from camera-sized photos with ersetzen, pruefen, and the real quiz started the
way the menu entry starts it, until a replaced fruit's picture is on screen.

Usage: own_quiz_x11_test.py PATH-TO-LUMIVORA-KATALOG
"""

import os
import shlex
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from xsession import XSession, have_tools  # noqa: E402

KATALOG = None
TITLE = "Lumivora für Kinder"
ORIGIN = (208, 59)  # where the window opens at 120 dpi
MENU_BAR = 25
QUESTION_BUTTON = (ORIGIN[0] + 920 + 47, ORIGIN[1] + MENU_BAR + 672 + 15)
WHITE = (255, 255, 255)

# Flat colours no bundled photo shows over a whole picture, one per new fruit.
MAGENTA, CYAN, BLUE, ORANGE = (255, 0, 255), (0, 255, 255), (0, 0, 255), (255, 128, 0)


def box(position):
    """Screen rectangle of picture box 0..7."""
    x = ORIGIN[0] + 11 + 207 * (position % 4)
    y = ORIGIN[1] + MENU_BAR + 96 + 307 * (position // 4)
    return x, y, 200, 300


def close_to(pixel, colour, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def with_exif_orientation(jpeg, orientation):
    """The JPEG with an EXIF block saying `orientation`, right after its start marker."""
    tiff = (b"MM\x00\x2a\x00\x00\x00\x08" + b"\x00\x01" +
            struct.pack(">HHIHH", 0x0112, 3, 1, orientation, 0) + b"\x00\x00\x00\x00")
    payload = b"Exif\x00\x00" + tiff
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload + jpeg[2:]


def photo(path, left, right, width=6000, height=4000):
    """A camera-sized photo: its left half `left`, its right half `right`."""
    half = width // 2
    subprocess.run(["convert", "-size", f"{half}x{height}", f"xc:rgb{left}",
                    "-size", f"{half}x{height}", f"xc:rgb{right}", "+append",
                    "-quality", "90", path], check=True)


class OwnQuizInX(unittest.TestCase):
    def setUp(self):
        if not have_tools() or not subprocess.run(["which", "convert"],
                                                  capture_output=True).returncode == 0:
            self.skipTest("Xvfb, xdotool or ImageMagick is missing")
        self.tmp = tempfile.TemporaryDirectory(prefix="lumivora-own-quiz-")
        self.addCleanup(self.tmp.cleanup)
        self.home = os.path.join(self.tmp.name, "home")
        os.makedirs(os.path.join(self.home, "Bilder"))
        self.env = dict(os.environ, HOME=self.home,
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))

    def katalog(self, *args):
        result = subprocess.run([KATALOG, *args], env=self.env, cwd=self.home,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, f"{args}:\n{result.stdout}{result.stderr}")
        return result.stdout

    def menu_entry(self):
        folder = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        [name] = [n for n in os.listdir(folder) if n.endswith(".desktop")]
        values = {}
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                values.setdefault(key, value)
        # Field codes such as %f stand for files the menu would hand over: none here.
        command = [w for w in shlex.split(values["Exec"]) if not w.startswith("%")]
        return command, values["Path"]

    def test_replaced_fruits_show_in_the_quiz_started_from_the_menu_entry(self):
        quiz = os.path.join(self.home, "Familienquiz")
        self.katalog("anlegen", quiz, "Unser Familienquiz")

        pictures = os.path.join(self.home, "Bilder")
        # Stored lying on its side, as a phone does: turned upright, its left
        # half (magenta) is on top.
        photo(os.path.join(pictures, "liegend.jpg"), MAGENTA, CYAN)
        with open(os.path.join(pictures, "liegend.jpg"), "rb") as f:
            turned = with_exif_orientation(f.read(), 6)
        with open(os.path.join(pictures, "gedreht.jpg"), "wb") as f:
            f.write(turned)
        # Landscape: the middle is cut out, and it is all blue.
        photo(os.path.join(pictures, "quer.jpg"), BLUE, BLUE)
        photo(os.path.join(pictures, "hoch.jpg"), ORANGE, ORANGE, 4000, 6000)

        out = self.katalog("ersetzen", "Ananas", "Holunder",
                           os.path.join(pictures, "gedreht.jpg"), "--ordner", quiz)
        self.assertIn("(das Foto war 4000 × 6000)", out)
        out = self.katalog("ersetzen", "Kiwi", "Sanddorn", os.path.join(pictures, "quer.jpg"),
                           "--ordner", quiz)
        self.assertIn("(das Foto war 6000 × 4000)", out)
        self.katalog("ersetzen", "Wassermelone", "Schlehe", os.path.join(pictures, "hoch.jpg"),
                     "--ordner", quiz)
        self.katalog("pruefen", quiz)

        command, path = self.menu_entry()
        self.assertEqual(os.path.realpath(path), os.path.realpath(quiz))
        with XSession(dpi=120) as x:
            program = subprocess.Popen(command, cwd=path, env=x.env(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                x.wait_for_window(TITLE)
                self.assertIsNone(program.poll())
                seen = self.ask_until_a_replaced_fruit_shows(x)
                self.assertTrue(seen, "15 questions of group 1 without a replaced fruit")
            finally:
                program.kill()
                program.wait()

    def ask_until_a_replaced_fruit_shows(self, x):
        """Presses "Frage" (answering each question) until a new picture is on screen."""
        for _ in range(15):
            x.click(*QUESTION_BUTTON)
            shown = x.settle(lambda im: im.pixel(box(7)[0] + 100, box(7)[1] + 150) != WHITE)
            for position in range(8):
                bx, by, w, h = box(position)
                top, middle, bottom = (shown.pixel(bx + w // 2, by + dy) for dy in (60, 150, 240))
                if close_to(top, MAGENTA) and close_to(bottom, CYAN):
                    return "Holunder"
                if close_to(middle, BLUE) and close_to(top, BLUE) and close_to(bottom, BLUE):
                    return "Sanddorn"
                if close_to(middle, ORANGE) and close_to(top, ORANGE) and close_to(bottom, ORANGE):
                    return "Schlehe"
            # Answer, so that "Frage" is enabled again.
            bx, by, _, _ = box(0)
            x.click(bx + 100, by + 150)
            x.settle(lambda im: im.pixel(bx + 2, by + 150) in ((0, 255, 0), (255, 0, 0)))
        return None


if __name__ == "__main__":
    KATALOG = os.path.abspath(sys.argv.pop(1))
    unittest.main()
