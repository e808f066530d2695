#!/usr/bin/env python3
"""Installs Lumivora into a temporary prefix and starts it from its menu entry.

Usage: cmake_install_test.py BUILD_DIR SOURCE_DIR APP_ID HAS_CATALOGUE_TOOL(0|1)
"""

import filecmp
import gzip
import os
import subprocess
import sys
import tempfile
import time
import unittest

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools"))
sys.path.insert(0, os.path.join(here, "..", "app"))
from xsession import XSession  # noqa: E402
import lumivora_x11_test as window  # noqa: E402
import installed_tree  # noqa: E402

BUILD = SOURCE = APP_ID = None
HAS_CATALOGUE_TOOL = False


class InstalledIntoAPrefix(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="lumivora-install-")
        # A blank in the prefix: the menu entry must quote the program's path.
        cls.prefix = os.path.join(cls.tmp.name, "my prefix")
        subprocess.run([os.environ.get("CMAKE", "cmake"), "--install", BUILD, "--prefix", cls.prefix],
                       check=True, stdout=subprocess.DEVNULL)
        cls.entry_file = os.path.join(cls.prefix, "share", "applications", f"{APP_ID}.desktop")
        cls.editor_entry_file = os.path.join(cls.prefix, "share", "applications",
                                             f"{APP_ID}.Editor.desktop")
        cls.metainfo = os.path.join(cls.prefix, "share", "metainfo", f"{APP_ID}.metainfo.xml")
        cls.doc = os.path.join(cls.prefix, "share", "doc", "lumivora")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_file_is_in_place(self):
        installed_tree.check_layout(self, self.prefix, SOURCE, APP_ID, HAS_CATALOGUE_TOOL)
        installed_tree.check_manual_pages_name(self, self.prefix, self.prefix, HAS_CATALOGUE_TOOL)
        with gzip.open(os.path.join(self.doc, "changelog.gz"), "rt", encoding="utf-8") as f:
            self.assertRegex(f.readline(), r"^lumivora \([0-9.]+\) ")

    def test_menu_entry_and_metainfo_validate(self):
        for command in (["desktop-file-validate", self.entry_file],
                        ["desktop-file-validate", self.editor_entry_file],
                        ["appstreamcli", "validate", "--no-net", self.metainfo]):
            result = subprocess.run(command, capture_output=True, text=True)
            print(result.stdout + result.stderr, end="")
            self.assertEqual(result.returncode, 0, " ".join(command))
            self.assertNotRegex(result.stdout + result.stderr, r"\b(error|warning)\b")

    def test_menu_entry_names_the_installed_program_and_its_data(self):
        entry = installed_tree.desktop_entry(self.entry_file)
        self.assertEqual(installed_tree.exec_argv(entry["Exec"]),
                         [os.path.join(self.prefix, "bin", "lumivora")])
        self.assertEqual(entry["Path"], os.path.join(self.prefix, "share", "lumivora"))
        self.assertEqual(entry["Icon"], APP_ID)
        editor = installed_tree.desktop_entry(self.editor_entry_file)
        self.assertEqual(editor["Name"], "Lumivora – Eigenes Quiz")
        self.assertEqual(installed_tree.exec_argv(editor["Exec"]),
                         [os.path.join(self.prefix, "bin", "lumivora-editor")])
        self.assertEqual(editor["Icon"], APP_ID)
        with open(self.metainfo, encoding="utf-8") as f:
            metainfo = f.read()
        self.assertIn(f"<id>{APP_ID}</id>", metainfo)
        self.assertIn(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>', metainfo)

    def test_copyright_gives_each_picture_its_attributed_licence(self):
        with open(os.path.join(self.doc, "BILDNACHWEIS.txt"), encoding="utf-8") as f:
            attributed = installed_tree.attribution_entries(f.read())
        with open(os.path.join(self.doc, "copyright"), encoding="utf-8") as f:
            paragraphs = installed_tree.copyright_paragraphs(f.read())
        self.assertTrue(paragraphs[0]["Format"].startswith("https://www.debian.org/doc/"))
        self.assertEqual(installed_tree.licence_of(paragraphs, "quiz/Fruits.cpp"), "MIT")

        by_name = dict(attributed)
        for picture in installed_tree.bundled_data(SOURCE):
            if picture.endswith(".jpg"):
                self.assertIn(f"data/{picture}", by_name, "every picture is attributed")
        for name, licence in attributed:
            probe = name.replace("*", "lumivora.svg")
            self.assertEqual(installed_tree.licence_of(paragraphs, probe), licence, name)

        # Each licence named has its own paragraph with a text.
        texts = {p["License"].split("\n")[0]: p["License"] for p in paragraphs if "Files" not in p
                 and "License" in p}
        for licence in {licence for _, licence in attributed} | {"MIT"}:
            self.assertIn(licence, texts)
            self.assertGreater(len(texts[licence].split("\n")), 1, licence)

    def test_catalogue_tool_makes_a_quiz_folder_from_the_installed_files(self):
        if not HAS_CATALOGUE_TOOL:
            self.skipTest("the tree builds no catalogue tool")
        home = os.path.join(self.tmp.name, "home")
        folder = os.path.join(self.tmp.name, "Quiz der Igel")
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "share"))
        result = subprocess.run([os.path.join(self.prefix, "bin", "lumivora-katalog"), "anlegen",
                                 folder, "Obst der Igel"], env=env, capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

        # The installed catalogue and pictures, and the credits from the doc folder.
        data = os.path.join(folder, "data")
        wanted = installed_tree.bundled_data(SOURCE) + ["BILDNACHWEIS.txt"]
        self.assertEqual(sorted(os.listdir(data)), sorted(wanted + ["LICENSES"]))
        _, mismatch, errors = filecmp.cmpfiles(os.path.join(SOURCE, "data"), data, wanted,
                                               shallow=False)
        self.assertEqual(mismatch + errors, [])
        self.assertEqual(sorted(os.listdir(os.path.join(data, "LICENSES"))),
                         sorted(os.listdir(os.path.join(SOURCE, "data", "LICENSES"))))

        applications = os.path.join(home, "share", "applications")
        [name] = os.listdir(applications)
        entry = installed_tree.desktop_entry(os.path.join(applications, name))
        # The prefix holds a blank, so Exec= must quote the installed quiz's path.
        self.assertEqual(installed_tree.exec_argv(entry["Exec"]),
                         [os.path.join(self.prefix, "bin", "lumivora")])
        self.assertEqual(entry["Path"], folder)
        self.assertEqual(entry["Name"], "Obst der Igel")
        self.assertEqual(entry["Icon"], APP_ID)
        result = subprocess.run(["desktop-file-validate", os.path.join(applications, name)],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout + result.stderr, r"\b(error|warning)\b")

    def test_started_from_its_menu_entry_it_asks_with_eight_pictures(self):
        entry = installed_tree.desktop_entry(self.entry_file)
        with XSession(dpi=120) as x:
            program = subprocess.Popen(installed_tree.exec_argv(entry["Exec"]), cwd=entry["Path"],
                                       env=x.env(), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            try:
                wid = x.wait_for_window(window.TITLE)
                # Desktops match the window to its entry through its class.
                wm_class = x.run("xprop", "-id", wid, "WM_CLASS").stdout
                self.assertRegex(wm_class, f'"{entry["StartupWMClass"]}"\n')
                # "Frage" sits at the bottom right of the window.
                frage = (window.ORIGIN[0] + 920 + 47,
                         window.ORIGIN[1] + window.MENU_BAR + 672 + 15)
                time.sleep(0.5)
                x.click(*frage)
                shown = x.settle(lambda im: all(self.painted(im, p) for p in range(8)))
                x.save_png("installed-program.png",
                           crop=(window.ORIGIN[0], window.ORIGIN[1], 1021, 735))
                samples = []
                for position in range(8):
                    self.assertTrue(self.painted(shown, position), f"picture {position + 1}")
                    samples.append(self.sample(shown, position))
                self.assertEqual(len(set(samples)), 8, "eight different pictures")
                self.assertIsNone(program.poll(), "still running")
            finally:
                program.kill()
                program.wait()

    @staticmethod
    def sample(image, position):
        x, y, w, h = window.box(position)
        return tuple(image.pixel(x + dx, y + dy)
                     for dx in range(5, w - 5, 10) for dy in range(5, h - 5, 10))

    @classmethod
    def painted(cls, image, position):
        """A picture fills the box: the fruit on its white ground."""
        return any(pixel != window.WHITE for pixel in cls.sample(image, position))


if __name__ == "__main__":
    BUILD, SOURCE, APP_ID = sys.argv[1:4]
    HAS_CATALOGUE_TOOL = sys.argv[4] == "1"
    del sys.argv[1:5]
    unittest.main()
