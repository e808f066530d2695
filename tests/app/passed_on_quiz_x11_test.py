#!/usr/bin/env python3
"""The bundled quiz passed on as one file and taken in on another account:
the same data/ byte for byte without the pictures set aside, a menu entry that
validates, and the real quiz started from that entry asks a question.

Usage: passed_on_quiz_x11_test.py PATH-TO-LUMIVORA-KATALOG SOURCE-DIR
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from xsession import XSession, have_tools  # noqa: E402
from own_quiz_x11_test import QUESTION_BUTTON, TITLE, WHITE, box  # noqa: E402
import own_quiz_x11_test  # noqa: E402

KATALOG = SOURCE = None
GREEN, RED = (0, 255, 0), (255, 0, 0)


def files_below(folder):
    """Every file below `folder`, by relative path."""
    found = set()
    for top, _, names in os.walk(folder):
        found.update(os.path.relpath(os.path.join(top, n), folder) for n in names)
    return found


class PassedOnQuizInX(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="lumivora-passed-on-")
        self.addCleanup(self.tmp.cleanup)
        # Two accounts on one machine: the giver's and the receiver's homes.
        self.giver = os.path.join(self.tmp.name, "geber")
        self.home = os.path.join(self.tmp.name, "empfaenger")
        os.makedirs(os.path.join(self.home, ".config"))
        with open(os.path.join(self.home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOCUMENTS_DIR="$HOME/Dokumente"\n')
        self.env = dict(os.environ, HOME=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))

    def katalog(self, *args, cwd):
        result = subprocess.run([KATALOG, *args], env=self.env, cwd=cwd,
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, f"{args}:\n{result.stdout}{result.stderr}")
        return result.stdout

    def test_the_bundled_quiz_passed_on_and_taken_in_asks_a_question(self):
        bundled = os.path.join(SOURCE, "data")
        quiz = os.path.join(self.giver, "Obstquiz")
        shutil.copytree(bundled, os.path.join(quiz, "data"))
        os.makedirs(os.path.join(quiz, "ersetzt"))
        shutil.copy(os.path.join(bundled, "apfel.jpg"), os.path.join(quiz, "ersetzt", "privat.jpg"))

        self.katalog("weitergeben", "--ordner", quiz, cwd=self.giver)
        out = self.katalog("uebernehmen", os.path.join(self.giver, "Obstquiz.lumivora"),
                           cwd=self.home)
        self.assertIn("alles in Ordnung", out)

        taken = os.path.join(self.home, "Dokumente", "Lumivora", "Obstquiz")
        self.assertEqual(sorted(os.listdir(taken)), ["data"], "only data/, no ersetzt/")
        expected = files_below(bundled)
        self.assertEqual(files_below(os.path.join(taken, "data")), expected)
        _, mismatch, errors = filecmp.cmpfiles(bundled, os.path.join(taken, "data"),
                                               sorted(expected), shallow=False)
        self.assertEqual((mismatch, errors), ([], []))

        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        [entry] = [n for n in os.listdir(applications) if n.endswith(".desktop")]
        if shutil.which("desktop-file-validate"):
            report = subprocess.run(["desktop-file-validate", os.path.join(applications, entry)],
                                    capture_output=True, text=True)
            problems = [l for l in report.stdout.splitlines() if "hint:" not in l]
            self.assertEqual(problems, [], report.stdout)

        if not have_tools():
            self.skipTest("Xvfb or xdotool is missing: the quiz is not started")
        # The entry as the menu would start it, read the way the own-quiz test does.
        command, path = own_quiz_x11_test.OwnQuizInX.menu_entry(self)
        self.assertEqual(os.path.realpath(path), os.path.realpath(taken))
        with XSession(dpi=120) as x:
            program = subprocess.Popen(command, cwd=path, env=x.env(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                x.wait_for_window(TITLE)
                x.click(*QUESTION_BUTTON)
                asked = x.settle(lambda im: all(
                    im.pixel(box(p)[0] + 100, box(p)[1] + 150) != WHITE for p in range(8)))
                for p in range(8):
                    self.assertNotEqual(asked.pixel(box(p)[0] + 100, box(p)[1] + 150), WHITE,
                                        f"no picture in box {p}")
                # An answer gets its green or red frame: the question was asked.
                bx, by, _, _ = box(0)
                x.click(bx + 100, by + 150)
                framed = x.settle(lambda im: im.pixel(bx + 2, by + 150) in (GREEN, RED))
                self.assertIn(framed.pixel(bx + 2, by + 150), (GREEN, RED))
                self.assertIsNone(program.poll())
            finally:
                program.kill()
                program.wait()


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(2))
    KATALOG = os.path.abspath(sys.argv.pop(1))
    unittest.main()
