#!/usr/bin/env python3
"""Checks that the program's folders include each other in one direction only.

Each folder may include its own headers and those of the folders listed for
it; the order is that of the architecture: programs -> windows and the command
line -> the quiz-folder library -> pictures, sounds, engine -> files, errors.
Prints every include that goes another way and exits with 1 if there is one.
Usage: check_include_directions.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

LOWEST = {"errors", "files"}
ALLOWED = {
    "errors": set(),
    "files": {"errors"},
    "quiz": LOWEST,
    "pictures": LOWEST,
    "sounds": LOWEST,
    "toolkit": LOWEST | {"pictures"},
    "quizfolder": LOWEST | {"quiz", "pictures", "sounds"},
    "window": LOWEST | {"quiz", "pictures", "sounds", "toolkit"},
    "katalog": LOWEST | {"quiz", "pictures", "sounds", "quizfolder"},
    "editor/model": LOWEST | {"quiz", "pictures", "sounds", "quizfolder"},
    "editor/window": LOWEST | {"quiz", "pictures", "sounds", "quizfolder", "toolkit", "editor/model"},
    "app": LOWEST | {"quiz", "pictures", "sounds", "toolkit", "quizfolder", "window", "katalog",
                     "editor/model", "editor/window"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path: str) -> str | None:
    """The folder of ALLOWED that holds `path` (relative to the source tree)."""
    for folder in sorted(ALLOWED, key=len, reverse=True):
        if path.startswith(folder + "/"):
            return folder
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    wrong = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in {".cpp", ".h"}:
            continue
        relative = source.relative_to(root).as_posix()
        here = folder_of(relative)
        if here is None:
            continue  # tests, benchmarks, tools
        for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
            there = folder_of(included)
            if there is None or there == here:
                continue  # generated headers (ui_*.h, *.moc) or its own
            if there not in ALLOWED[here]:
                wrong.append(f"{relative}: includes {included} ({here} -> {there})")
    for line in wrong:
        print(line)
    if not wrong:
        print(f"{len(ALLOWED)} folders, every include goes down")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
