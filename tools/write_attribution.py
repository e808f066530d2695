#!/usr/bin/env python3
"""Writes the picture credits file of data/ from tools/pictures.manifest.

    write_attribution.py MANIFEST OUT

One entry for every picture (source, author, licence), the program icons
included. The text is German like the rest of what a
family sees of the quiz.
"""
import sys
from collections import OrderedDict

LICENCES = {
    "CC-BY-SA-3.0": ("Creative Commons Namensnennung – Weitergabe unter gleichen Bedingungen 3.0 "
                     "(CC BY-SA 3.0)", "https://creativecommons.org/licenses/by-sa/3.0/",
                     "LICENSES/CC-BY-SA-3.0.txt"),
    "CC-BY-SA-4.0": ("Creative Commons Namensnennung – Weitergabe unter gleichen Bedingungen 4.0 "
                     "International (CC BY-SA 4.0)", "https://creativecommons.org/licenses/by-sa/4.0/",
                     "LICENSES/CC-BY-SA-4.0.txt"),
    "CC-BY-4.0": ("Creative Commons Namensnennung 4.0 International (CC BY 4.0)",
                  "https://creativecommons.org/licenses/by/4.0/", "LICENSES/CC-BY-4.0.txt"),
    "Apache-2.0": ("Apache License 2.0", "https://www.apache.org/licenses/LICENSE-2.0",
                   "LICENSES/Apache-2.0.txt"),
    "CC0-1.0": ("CC0 1.0 Universell (gemeinfrei gewidmet)",
                "https://creativecommons.org/publicdomain/zero/1.0/", "LICENSES/CC0-1.0.txt"),
    "public-domain": ("gemeinfrei (Public-Domain-Widmung von openclipart.org)", "", ""),
}

# The project's own drawings are credited to its makers, named in German like
# everything else in this file.
OWN_AUTHOR = "das Lumivora-Team"
MANIFEST_OWN_AUTHOR = "Lumivora contributors"

HEADER = """\
Bildnachweis – Herkunft und Lizenzen der Bilder
===============================================

Diese Datei gehört zu den Bildern von Obst, Gemüse und Nüssen in diesem
Ordner (data/). Sie nennt für jedes Bild die Quelle, den Urheber und die
Lizenz. Die Lizenz des Programms (MIT, Datei LICENSE) gilt nicht für die
Bilder. Jedes Bild ist eine eigene Datei unter seiner eigenen Lizenz.

Änderungen: Alle Bilder wurden aus ihren Quellen umgewandelt – Vektorgrafiken
gerastert, auf weißen Hintergrund gelegt, auf das Motiv zugeschnitten,
verkleinert oder vergrößert, mittig auf eine weiße Fläche von 200 × 300 Pixeln
gesetzt und als JPEG gespeichert. Inhaltlich wurde nichts verändert.
Die Programmsymbole in app/icons/ sind das Vektorbild lumivora.svg und
seine Rasterfassungen (PNG mit Transparenz).
Die Bilder mit der Quelle „eigene Zeichnung“ wurden für dieses Programm
gezeichnet; ihre SVG-Quellen liegen in tools/drawings/.

Wer die Bilder weitergibt, gibt diese Datei und den Ordner LICENSES/ mit.
Bilder unter CC BY-SA bleiben bei Weitergabe unter CC BY-SA (die veränderten
Fassungen hier stehen unter derselben Lizenz wie ihr Original).

Die Bilder lassen sich mit tools/build_pictures.sh aus den genannten Paketen
neu erzeugen; tools/pictures.manifest ist die maschinenlesbare Fassung dieser
Liste.
"""


def describe_source(source, version, path):
    if source == "own":
        return f"eigene Zeichnung, {path}"
    kind, name = source.split(":", 1)
    where = "Debian-Paket" if kind == "deb" else "npm-Paket"
    if "!" in path:
        bundle, entry = path.split("!", 1)
        inside = f"{bundle}, darin {entry}"
    elif "#" in path:
        json_file, icon = path.split("#", 1)
        inside = f"{json_file}, Symbol „{icon}“"
    else:
        inside = path
    return f"{where} {name} {version}, {inside}"


def read_manifest(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = [x.strip() for x in line.split("|")]
            file, source, version, inside, author, licence = fields[:6]
            if licence not in LICENCES:
                sys.exit(f"{file}: unknown licence {licence}")
            if author == MANIFEST_OWN_AUTHOR:
                author = OWN_AUTHOR
            rows.append((file, source, version, inside, author, licence))
    return rows


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    rows = read_manifest(argv[1])
    out = [HEADER]

    out.append("\nLizenzen\n--------\n")
    used = OrderedDict()
    for row in rows:
        used.setdefault(row[5], 0)
        used[row[5]] += 1
    for licence in used:
        title, url, text = LICENCES[licence]
        line = f"- {licence}: {title}"
        if url:
            line += f", {url}"
        if text:
            line += f"; voller Text in {text}"
        out.append(line)

    out.append("\n\nBilder\n------\n")
    for file, source, version, inside, author, licence in rows:
        out.append(f"{file}\n"
                   f"    Quelle:  {describe_source(source, version, inside)}\n"
                   f"    Urheber: {author}\n"
                   f"    Lizenz:  {licence}\n")
    out.append("Anmerkungen zu den Quellen\n--------------------------\n")
    out.append(
        "- Art4Apps (www.art4apps.org) ist eine Bildersammlung von Smart4Kids unter\n"
        "  CC BY-SA. Debian gibt die Bilder in gcompris-qt-data mit „CC-BY-SA-3.0,\n"
        "  Arts4Apps project“ an; pysiogame nennt in CREDITS.txt dieselbe Sammlung\n"
        "  „under a Creative Commons License (CC BY-SA)“. Diese Bilder stehen hier\n"
        "  unter CC BY-SA 3.0.\n"
        "- Noto Emoji: © Google Inc., Apache License 2.0.\n"
        "- Twemoji: © Twitter, Inc. and other contributors, CC BY 4.0.\n"
        "- OpenMoji – the open-source emoji and icon project, CC BY-SA 4.0.\n"
        "- openclipart.org: Die Zeichner haben ihre Bilder gemeinfrei gewidmet;\n"
        "  sie werden hier trotzdem genannt.\n")
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv)
