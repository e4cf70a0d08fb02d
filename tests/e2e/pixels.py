"""Pictures of the windows, and the colour measures that the contrast checks use."""

import re


class Image:
    """An RGB picture, read from a binary PPM."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not header or header.group(3) != b"255":
            raise ValueError("not an 8-bit binary PPM")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.data = ppm[header.end():]

    def colours(self, rect):
        x, y, w, h = rect
        for row in range(max(y, 0), min(y + h, self.height)):
            start = (row * self.width + max(x, 0)) * 3
            end = (row * self.width + min(x + w, self.width)) * 3
            line = self.data[start:end]
            for i in range(0, len(line), 3):
                yield line[i], line[i + 1], line[i + 2]


def luminance(colour):
    """Relative luminance (sRGB), 0 for black to 1 for white."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = colour
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast_ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def inset(rect, by):
    x, y, w, h = rect
    return x + by, y + by, w - 2 * by, h - 2 * by


def background_and_ink(image, rect):
    """The rectangle's most common colour, and the colour that differs most from it."""
    counts = {}
    for colour in image.colours(rect):
        counts[colour] = counts.get(colour, 0) + 1
    if not counts:
        return None, None
    background = max(counts, key=counts.get)
    ink = max(counts, key=lambda c: contrast_ratio(c, background))
    return background, ink
