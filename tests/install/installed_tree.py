"""What an installed Lumivora must hold, shared by the install and package tests.

An installed tree is a prefix: bin/, share/... (a temporary prefix, or usr/
of an unpacked .deb).
"""

import filecmp
import gzip
import fnmatch
import os
import re
import shlex
import struct
import urllib.parse

ICON_SIZES = (16, 32, 48, 64, 128, 256)


def desktop_entry(path):
    """The keys of the [Desktop Entry] group, string escapes undone."""
    keys, group = {}, None
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = re.sub(r"\\(.)", lambda m: escapes.get(m[1], m[0]),
                                           value.strip())
    return keys


def exec_argv(value):
    """The arguments of an Exec= value when no file is given (quoting as in a
    shell's double quotes; a %f argument, a file to open, then goes; other
    field codes than %% are not used by our entries)."""
    arguments = [a for a in shlex.split(value) if a != "%f"]
    if any(re.search(r"%[^%]", a.replace("%%", "")) for a in arguments):
        raise ValueError(f"unexpected field code in {value!r}")
    return [a.replace("%%", "%") for a in arguments]


def check_quiz_file_type(test, root, app_id):
    """The type of a quiz passed on as one file is installed, the shared MIME
    database takes it (*.lumivora), and the editor's entry opens it."""
    import shutil
    import subprocess
    import tempfile
    package = os.path.join(root, "share", "mime", "packages", f"{app_id}.xml")
    test.assertTrue(os.path.isfile(package), package)
    with tempfile.TemporaryDirectory() as mime:
        os.mkdir(os.path.join(mime, "packages"))
        shutil.copy(package, os.path.join(mime, "packages"))
        result = subprocess.run(["update-mime-database", mime], capture_output=True, text=True)
        test.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
            test.assertIn(":application/x-lumivora-quiz:*.lumivora", f.read())
    editor = desktop_entry(os.path.join(root, "share", "applications", f"{app_id}.Editor.desktop"))
    test.assertIn("application/x-lumivora-quiz", editor["MimeType"].split(";"))
    test.assertIn("%f", shlex.split(editor["Exec"]))


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    return struct.unpack(">II", header[16:24])


def bundled_data(source_dir):
    """The files of data/ that the quiz reads: the catalogue and its pictures."""
    data = os.path.join(source_dir, "data")
    return sorted(n for n in os.listdir(data) if n == "obst.txt" or n.endswith(".jpg"))


def check_layout(test, root, source_dir, app_id, has_catalogue_tool):
    """Every file an install must put below root, with the right content."""
    def path(*parts):
        return os.path.join(root, *parts)

    programs = ["lumivora", "lumivora-editor"] + (["lumivora-katalog"] if has_catalogue_tool else [])
    for program in programs:
        test.assertTrue(os.access(path("bin", program), os.X_OK), f"bin/{program}")

    for entry in menu_entries(app_id):
        test.assertTrue(os.path.isfile(path("share", "applications", entry)), entry)
    test.assertTrue(os.path.isfile(path("share", "metainfo", f"{app_id}.metainfo.xml")))

    icons = path("share", "icons", "hicolor")
    for size in ICON_SIZES:
        icon = os.path.join(icons, f"{size}x{size}", "apps", f"{app_id}.png")
        test.assertEqual(png_size(icon), (size, size), icon)
    with open(os.path.join(icons, "scalable", "apps", f"{app_id}.svg"), encoding="utf-8") as f:
        test.assertIn("<svg", f.read(200))

    # The default catalogue and every picture, byte for byte, and nothing else.
    wanted = bundled_data(source_dir)
    data = path("share", "lumivora", "data")
    test.assertEqual(sorted(os.listdir(data)), wanted)
    _, mismatch, errors = filecmp.cmpfiles(os.path.join(source_dir, "data"), data, wanted,
                                           shallow=False)
    test.assertEqual(mismatch + errors, [])

    check_quiz_file_type(test, root, app_id)

    for page in manual_pages(has_catalogue_tool):
        with open(path("share", "man", page), "rb") as f:
            test.assertEqual(f.read(2), b"\x1f\x8b", f"compressed manual page {page}")

    doc = path("share", "doc", "lumivora")
    for name in ("LICENSE", "BILDNACHWEIS.txt", "copyright", "changelog.gz", "anleitung.md",
                 "anleitung.html", "screenshot.png"):
        test.assertTrue(os.path.isfile(os.path.join(doc, name)), f"doc/{name}")
    # The guide's page for a browser: its tables are tables, and every link
    # within the page has its heading.
    with open(os.path.join(doc, "anleitung.html"), encoding="utf-8") as f:
        page = f.read()
    test.assertIn("<table>", page)
    links = {urllib.parse.unquote(link) for link in re.findall(r'href="#([^"]+)"', page)}
    test.assertIn("ein-eigenes-quiz", links)
    test.assertEqual(links - set(re.findall(r' id="([^"]+)"', page)), set())
    test.assertEqual(sorted(os.listdir(os.path.join(doc, "LICENSES"))),
                     sorted(os.listdir(os.path.join(source_dir, "data", "LICENSES"))))


def menu_entries(app_id):
    """The desktop entries below share/applications: the quiz and the editor."""
    return [f"{app_id}.desktop", f"{app_id}.Editor.desktop"]


def manual_pages(has_catalogue_tool):
    """The manual pages below share/man, English and German."""
    pages = ["man6/lumivora.6.gz", "man1/lumivora-editor.1.gz"]
    pages += ["man1/lumivora-katalog.1.gz"] if has_catalogue_tool else []
    return pages + [os.path.join("de", page) for page in pages]


def check_manual_pages_name(test, root, installed_prefix, has_catalogue_tool):
    """Every page's FILES names the data of the prefix the program runs from,
    and no template placeholder is left."""
    data = os.path.join(installed_prefix, "share", "lumivora", "data")
    roff_data = data.replace("\\", "\\e").replace('"', "\\(dq").replace("-", "\\-")
    for page in manual_pages(has_catalogue_tool):
        with gzip.open(os.path.join(root, "share", "man", page), "rt", encoding="utf-8") as f:
            text = f.read()
        test.assertIn(f'.I "{roff_data}"\n', text, page)
        test.assertNotRegex(text, r"@[A-Z_]+@", page)


def attribution_entries(text):
    """(file pattern, licence) of every entry of BILDNACHWEIS.txt."""
    entries = re.findall(r"\n([^ \n-][^\n]*)\n    Quelle: +[^\n]*\n    Urheber: +[^\n]+\n"
                         r"    Lizenz: +([^\n]+)", "\n" + text)
    return [(name.strip() if "/" in name else "data/" + name.strip(), licence.strip())
            for name, licence in entries]


def copyright_paragraphs(text):
    """The paragraphs of a machine-readable copyright file as field dicts."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, key = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line[1:]
            else:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def licence_of(paragraphs, name):
    """The licence a copyright file gives a file: the last matching Files wins."""
    found = None
    for p in paragraphs:
        if "Files" in p and any(fnmatch.fnmatchcase(name, pattern) for pattern in p["Files"].split()):
            found = p["License"].split("\n")[0].strip()
    return found
