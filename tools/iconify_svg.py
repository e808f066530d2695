#!/usr/bin/env python3
"""Writes one icon of an Iconify JSON icon set as a standalone SVG file.

    iconify_svg.py ICONS_JSON NAME OUT [COLOUR]

COLOUR replaces "currentColor", which one-colour sets use for their ink.
Aliases (an alias names a parent icon) are followed; flips and rotations of
aliases are not needed by any picture of the set and are refused.
"""
import json
import sys


def resolve(icon_set, name):
    icons, aliases = icon_set.get("icons", {}), icon_set.get("aliases", {})
    extra = {}
    while name not in icons:
        alias = aliases.get(name)
        if alias is None:
            sys.exit(f"{name}: no such icon")
        if any(k in alias for k in ("hFlip", "vFlip", "rotate")):
            sys.exit(f"{name}: transformed aliases are not supported")
        extra = {**{k: v for k, v in alias.items() if k != "parent"}, **extra}
        name = alias["parent"]
    return {**icons[name], **extra}


def main(argv):
    if len(argv) not in (4, 5):
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        icon_set = json.load(f)
    icon = resolve(icon_set, argv[2])

    def prop(key, default):
        return icon.get(key, icon_set.get(key, default))

    left, top = prop("left", 0), prop("top", 0)
    width, height = prop("width", 16), prop("height", 16)
    body = icon["body"]
    if len(argv) == 5:
        body = body.replace("currentColor", argv[4])
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" '
           f'xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="{left} {top} {width} {height}">'
           f"{body}</svg>\n")
    with open(argv[3], "w", encoding="utf-8") as out:
        out.write(svg)


if __name__ == "__main__":
    main(sys.argv)
