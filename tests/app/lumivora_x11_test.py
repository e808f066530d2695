#!/usr/bin/env python3
"""Starts the real lumivora in a private X server and checks what it shows.

Usage: lumivora_x11_test.py PATH-TO-LUMIVORA
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from xsession import XSession  # noqa: E402

PROGRAM = None
TITLE = "Lumivora für Kinder"
ORIGIN = (208, 59)      # where the window opens
MENU_BAR = 25           # height at 120 dots per inch
BACKGROUND = (255, 255, 224)
GREEN, RED, WHITE = (0, 255, 0), (255, 0, 0), (255, 255, 255)


def box(position):
    """Screen rectangle of picture box 0..7 at 120 dpi."""
    x = ORIGIN[0] + 11 + 207 * (position % 4)
    y = ORIGIN[1] + MENU_BAR + 96 + 307 * (position // 4)
    return x, y, 200, 300


def fruit_colour(entry):
    # Far-apart colours that are neither the frame's green nor its red.
    return ((entry * 53) % 200 + 20, (entry * 97) % 200 + 30, (entry * 31) % 200 + 40)


def write_catalogue(directory):
    data = os.path.join(directory, "data")
    os.mkdir(data)
    lines = []
    for entry in range(50):
        name = f"Frucht{entry}"
        group = 1 if entry < 15 else 2 if entry < 30 else 3
        lines.append(f"{name:<15}1 {group}")
        r, g, b = fruit_colour(entry)
        subprocess.run(["convert", "-size", "200x300", f"xc:rgb({r},{g},{b})", "-quality", "95",
                        os.path.join(data, f"frucht{entry}.jpg")], check=True)
    with open(os.path.join(data, "obst.txt"), "w", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")


def close_to(pixel, colour, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class LumivoraInX(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="lumivora-x11-")
        self.x = XSession(dpi=120)
        self.x.__enter__()
        self.program = None

    def tearDown(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.x.__exit__(None, None, None)
        self.dir.cleanup()

    def start(self):
        # Kept beside the catalogue, so that a sanitizer's report can be shown.
        self.errors = open(os.path.join(self.dir.name, "stderr.txt"), "w+b")
        self.addCleanup(self.errors.close)
        self.program = self.x.start(PROGRAM, self.dir.name, stderr=self.errors)

    def error_output(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")[-4000:]

    def wait_for_window(self, title):
        try:
            return self.x.wait_for_window(title)
        except TimeoutError as error:
            self.fail(f"{error}; exit code {self.program.poll()}; error output:\n"
                      f"{self.error_output()}")

    def assert_exits_with_zero(self, timeout=10):
        code = self.program.wait(timeout=timeout)
        self.assertEqual(code, 0, self.error_output())

    def settle(self, check, timeout=10.0):
        return self.x.settle(check, timeout)

    def test_a_question_and_its_answer_on_screen(self):
        write_catalogue(self.dir.name)
        self.start()
        wid = self.wait_for_window(TITLE)
        self.assertEqual(self.x.geometry(wid), (ORIGIN[0], ORIGIN[1], 1021, 735))
        first = self.settle(lambda im: im.pixel(*box(0)[:2]) != (0, 0, 0) and
                            close_to(im.pixel(ORIGIN[0] + 5, ORIGIN[1] + 300), BACKGROUND))
        self.assertTrue(close_to(first.pixel(ORIGIN[0] + 5, ORIGIN[1] + 300), BACKGROUND))
        for p in range(8):  # empty boxes: the white panels show
            x, y, _, _ = box(p)
            self.assertEqual(first.pixel(x + 100, y + 150), WHITE)

        # "Frage": eight pictures of eight different fruits fill their boxes.
        self.x.click(ORIGIN[0] + 920 + 47, ORIGIN[1] + MENU_BAR + 672 + 15)
        asked = self.settle(lambda im: im.pixel(box(7)[0] + 100, box(7)[1] + 150) != WHITE)
        colours = []
        for p in range(8):
            x, y, w, h = box(p)
            centre = asked.pixel(x + w // 2, y + h // 2)
            self.assertEqual(asked.pixel(x + 1, y + 1), centre, "picture fills its box")
            self.assertEqual(asked.pixel(x + w - 2, y + h - 2), centre)
            self.assertEqual(asked.pixel(x - 1, y + 150), (0, 0, 0), "panel outline")
            match = [e for e in range(15) if close_to(centre, fruit_colour(e))]
            self.assertEqual(len(match), 1, f"box {p} shows {centre}")
            colours.append(match[0])
        self.assertEqual(len(set(colours)), 8)

        # Click picture 5: a green or red frame on its outermost five pixels.
        x, y, w, h = box(5)
        self.x.click(x + 100, y + 150)
        framed = self.settle(lambda im: im.pixel(x + 2, y + 150) in (GREEN, RED))
        frame = framed.pixel(x + 2, y + 150)
        self.assertIn(frame, (GREEN, RED))
        for px, py in ((x + 100, y + 2), (x + 100, y + h - 3), (x + w - 3, y + 150)):
            self.assertEqual(framed.pixel(px, py), frame)
        for px, py in ((x, y + 150), (x + 4, y + 150), (x + 100, y + h - 1)):
            self.assertEqual(framed.pixel(px, py), (0, 0, 0), "black outline of the bars")
        self.assertTrue(close_to(framed.pixel(x + 6, y + 150), fruit_colour(colours[5])))
        for p in (0, 4, 6):
            bx, by, _, _ = box(p)
            self.assertTrue(close_to(framed.pixel(bx + 2, by + 150), fruit_colour(colours[p])),
                            f"no frame around picture {p}")

        # "Verlassen" in the menu "Quiz" ends the program with exit code 0.
        self.x.click(ORIGIN[0] + 25, ORIGIN[1] + 12)
        time.sleep(0.5)
        self.x.run("xdotool", "key", "Down", "Down", "Return")
        self.assert_exits_with_zero()

    def test_missing_catalogue_abort_ends_the_program(self):
        self.start()
        dialog = self.wait_for_window("lumivora")
        self.assertNotIn(TITLE, [name for _, name in self.x.windows()])
        # The default button is OK; Tab moves to Abort.
        self.x.key(dialog, "Tab", "space")
        self.assert_exits_with_zero()
        self.assertNotIn(TITLE, [name for _, name in self.x.windows()])

    def test_missing_catalogue_ok_opens_the_designed_window(self):
        self.start()
        dialog = self.wait_for_window("lumivora")
        self.x.key(dialog, "Return")
        self.wait_for_window(TITLE)
        x, y, _, _ = box(0)
        shown = self.settle(lambda im: im.pixel(x + 2, y + 150) == RED)
        self.assertEqual(shown.pixel(x + 2, y + 150), RED, "designed red frame at picture 1")
        self.assertEqual(shown.pixel(x + 100, y + 2), RED)
        self.assertEqual(shown.pixel(x + 100, y + 150), WHITE)
        self.assertIsNone(self.program.poll())


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
