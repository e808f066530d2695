#!/usr/bin/env python3
"""Builds the .deb with CPack, looks inside it and lets lintian judge it.

Usage: debian_package_test.py BUILD_DIR SOURCE_DIR APP_ID HAS_CATALOGUE_TOOL(0|1) VERSION
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import installed_tree  # noqa: E402

BUILD = SOURCE = APP_ID = VERSION = None
HAS_CATALOGUE_TOOL = False


def run(*command):
    return subprocess.run(list(command), check=True, capture_output=True, text=True).stdout


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="lumivora-deb-")
        subprocess.run([os.environ.get("CPACK", "cpack"), "-G", "DEB",
                        "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", cls.tmp.name],
                       check=True, stdout=subprocess.DEVNULL)
        cls.deb, = glob.glob(os.path.join(cls.tmp.name, "*.deb"))
        print(run("dpkg-deb", "--info", cls.deb))
        print(run("dpkg-deb", "--contents", cls.deb))
        cls.root = os.path.join(cls.tmp.name, "root")
        run("dpkg-deb", "--extract", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def field(self, name):
        return run("dpkg-deb", "--field", self.deb, name).strip()

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "lumivora")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), run("dpkg", "--print-architecture").strip())
        # From dpkg-shlibdeps: the libraries the program links, with versions.
        depends = [d.split(" (")[0] for d in self.field("Depends").split(", ")]
        # libqt6multimedia6 for the player of recorded names, a module apart.
        for library in ("libc6", "libjpeg62-turbo", "libheif1", "libqt6core6",
                        "libqt6gui6", "libqt6widgets6", "libqt6multimedia6"):
            self.assertIn(library, depends)
        # Declared by hand: the score table's font, Qt's German texts for the editor.
        self.assertIn("fonts-anonymous-pro", depends)
        self.assertIn("qt6-translations-l10n", depends)

    def test_files_below_usr(self):
        self.assertEqual(os.listdir(self.root), ["usr"])
        usr = os.path.join(self.root, "usr")
        installed_tree.check_layout(self, usr, SOURCE, APP_ID, HAS_CATALOGUE_TOOL)
        installed_tree.check_manual_pages_name(self, usr, "/usr", HAS_CATALOGUE_TOOL)
        entry = installed_tree.desktop_entry(
            os.path.join(usr, "share", "applications", f"{APP_ID}.desktop"))
        self.assertEqual(installed_tree.exec_argv(entry["Exec"]), ["/usr/bin/lumivora"])
        self.assertEqual(entry["Path"], "/usr/share/lumivora")
        self.assertNotIn("not stripped", run("file", os.path.join(usr, "bin", "lumivora")))
        # The player of recorded names, where the program looks for it.
        modules = glob.glob(os.path.join(usr, "lib", "**", "lumivora", "lumivora_voice.so"),
                            recursive=True)
        self.assertEqual(len(modules), 1, modules)

    @unittest.skipUnless(shutil.which("lintian"), "lintian is not installed")
    def test_lintian_finds_no_error_and_no_warning(self):
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info",
                                 self.deb], capture_output=True, text=True)
        print(result.stdout, end="")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    BUILD, SOURCE, APP_ID = sys.argv[1:4]
    HAS_CATALOGUE_TOOL = sys.argv[4] == "1"
    VERSION = sys.argv[5]
    del sys.argv[1:6]
    unittest.main()
