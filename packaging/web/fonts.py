#!/usr/bin/python3
"""Writes the site's fonts: each face of Liberation Sans cut in two WOFF2 files, the characters
the pages draw at once (printable ASCII and every other character of the given texts, read as
UTF-8) and the rest of the face, with the @font-face rules that give each its unicode-range, so
that the browser fetches the small file for the first paint and the rest only for a character
typed or named that needs it.

    fonts.py <fonts folder> <css out> <css in> <family> <face>=<ttf>[,<weight>] ... -- <text file> ...

The CSS written is the rules, naming the files relative to its folder, then the CSS read. The
output depends on the inputs alone.
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def ranges(codes):
    """unicode-range's terms for a set of code points: runs of consecutive ones."""
    terms, codes = [], sorted(codes)
    start = previous = codes[0]
    for code in codes[1:] + [None]:
        if code is not None and code == previous + 1:
            previous = code
            continue
        terms.append(f"U+{start:X}" if start == previous else f"U+{start:X}-{previous:X}")
        if code is not None:
            start = previous = code
    return ", ".join(terms)


def cut(source, codes, target):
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
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    args = sys.argv[1:]
    split = args.index("--")
    folder, css_out, css_in, family, faces, texts = args[0], args[1], args[2], args[3], args[4:split], args[split + 1:]
    wanted = set(range(0x20, 0x7F))
    for path in texts:
        with open(path, encoding="utf-8") as f:
            wanted |= {ord(c) for c in f.read() if ord(c) > 0x7E}
    os.makedirs(folder, exist_ok=True)
    relative = os.path.relpath(folder, os.path.dirname(css_out))
    rules = []
    for face in faces:
        name, _, rest = face.partition("=")
        source, _, weight = rest.partition(",")
        have = set(TTFont(source).getBestCmap())
        first, others = wanted & have, have - wanted
        for part, codes in (("", first), ("-more", others)):
            file = f"{name}{part}.woff2"
            cut(source, codes, os.path.join(folder, file))
            rules.append(f'@font-face {{\n  font-family: "{family}";\n  src: url({relative}/{file}) format("woff2");\n'
                         f'  font-weight: {weight or "normal"};\n  unicode-range: {ranges(codes)};\n}}\n')
    with open(css_in, encoding="utf-8") as f:
        rules.append(f.read())
    with open(css_out, "w", encoding="utf-8") as f:
        f.write("".join(rules))


if __name__ == "__main__":
    main()
