#!/usr/bin/env python3
"""Runs the command examples of Markdown documents as a reader would.

Usage: examples_test.py LUMIVORA_KATALOG SOURCE_DIR DOCUMENT...

A fenced block marked `sh` is run; every other block is only shown (`bash`
for commands that need root, the network or a desktop, `text` for file
contents). The `sh` blocks of one document run in order, in a fresh home
folder, each in the folder where the one before it ended, with the built
`lumivora-katalog` first on PATH. Photos under ~/Bilder/ that the examples
name are made from bundled pictures.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

KATALOG = SOURCE = None
DOCUMENTS = []

FENCE = re.compile(r"^```([\w-]*)[ \t]*\n(.*?)^```[ \t]*$", re.MULTILINE | re.DOTALL)
NEEDS_ROOT_OR_NETWORK = re.compile(r"^\s*(sudo|apt|apt-get|dpkg|git clone)\b", re.MULTILINE)
PHOTO = re.compile(r"~/Bilder/([^\s\"']+\.(?:jpg|jpeg))")


def blocks(text, language):
    """(line number, body) of each fenced block of that language."""
    return [(text.count("\n", 0, m.start()) + 1, m[2])
            for m in FENCE.finditer(text) if m[1] == language]


class DocumentedCommands(unittest.TestCase):
    def test_every_sh_block_runs(self):
        for document in DOCUMENTS:
            with open(os.path.join(SOURCE, document), encoding="utf-8") as f:
                examples = blocks(f.read(), "sh")
            with self.subTest(document=document):
                self.assertTrue(examples, f"{document} has no sh block")
            self.run_in_fresh_home(document, examples)

    def run_in_fresh_home(self, document, examples):
        with tempfile.TemporaryDirectory(prefix="lumivora-docs-") as tmp:
            home = os.path.join(tmp, "home")
            bin_dir = os.path.join(tmp, "bin")
            os.makedirs(os.path.join(home, "Bilder"))
            os.makedirs(bin_dir)
            os.symlink(os.path.abspath(KATALOG), os.path.join(bin_dir, "lumivora-katalog"))
            self.make_photos(home, examples)
            env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
            state = os.path.join(tmp, "cwd")
            cwd = home
            for line, body in examples:
                with self.subTest(document=document, line=line):
                    self.assertNotRegex(body, NEEDS_ROOT_OR_NETWORK,
                                        "an sh block runs offline without root: mark it bash")
                    script = f"set -e\ncd {shquote(cwd)}\n{body}\npwd > {shquote(state)}\n"
                    result = subprocess.run(["bash", "-c", script], env=env, capture_output=True,
                                            text=True, timeout=120)
                    self.assertEqual(result.returncode, 0,
                                     f"{document}:{line}:\n{body}\n{result.stdout}{result.stderr}")
                    with open(state, encoding="utf-8") as f:
                        cwd = f.read().strip()

    @staticmethod
    def make_photos(home, examples):
        """Each named photo is a copy of a bundled picture: a real JPEG."""
        data = os.path.join(SOURCE, "data")
        for _, body in examples:
            for name in PHOTO.findall(body):
                target = os.path.join(home, "Bilder", name)
                if not os.path.exists(target):
                    shutil.copyfile(os.path.join(data, "kirsche.jpg"), target)


def shquote(path):
    return "'" + path.replace("'", "'\\''") + "'"


if __name__ == "__main__":
    KATALOG, SOURCE = sys.argv[1:3]
    DOCUMENTS = sys.argv[3:]
    del sys.argv[1:]
    unittest.main()
