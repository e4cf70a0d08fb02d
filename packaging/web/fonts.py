#!/usr/bin/python3
"""Writes the site's fonts: each face of Liberation Sans as one WOFF2 file, the whole face without
its TrueType hints, and the @font-face rules that name them, before the pages' own styles.

    fonts.py <fonts folder> <css out> <css in> <family> <face>=<ttf>[,<weight>] ...

A face in one file, with no unicode-range, is laid out fastest: a browser cuts a text into runs
wherever its characters pass from one file of a face to another, and Firefox checks each
character against the ranges. The CSS written is the rules, naming the files relative to its
folder, then the CSS read. The output depends on the inputs alone.
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def convert(source, target):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # Browsers on Linux draw the same pixels without the TrueType hints, and the file is a third.
    options.hinting = False
    options.drop_tables += ["FFTM"]  # FontForge's timestamps
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=font.getBestCmap())
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    folder, css_out, css_in, family, faces = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
    os.makedirs(folder, exist_ok=True)
    relative = os.path.relpath(folder, os.path.dirname(css_out))
    rules = []
    for face in faces:
        name, _, rest = face.partition("=")
        source, _, weight = rest.partition(",")
        convert(source, os.path.join(folder, f"{name}.woff2"))
        rules.append(f'@font-face {{\n  font-family: "{family}";\n'
                     f'  src: url({relative}/{name}.woff2) format("woff2");\n'
                     f'  font-weight: {weight or "normal"};\n}}\n')
    with open(css_in, encoding="utf-8") as f:
        rules.append(f.read())
    with open(css_out, "w", encoding="utf-8") as f:
        f.write("".join(rules))


if __name__ == "__main__":
    main()
