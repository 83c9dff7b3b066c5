"""Screenshots and what is read from their pixels."""

import re
import struct
import zlib
from collections import Counter
from pathlib import Path


class Screenshot:
    """The whole screen as 8-bit RGB, read from ImageMagick's PPM output."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not header or header.group(3) != b"255":
            raise ValueError("import did not give an 8-bit PPM image")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self._rgb = ppm[header.end():]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self._rgb[offset:offset + 3])

    def rows(self, rect):
        """The RGB bytes of rect, row by row."""
        for y in range(rect.y, rect.y + rect.height):
            start = 3 * (y * self.width + rect.x)
            yield self._rgb[start:start + 3 * rect.width]

    def count(self, rect, matches):
        """How many pixels inside rect satisfy matches(rgb)."""
        colours = Counter()
        for row in self.rows(rect):
            colours.update(row[i:i + 3] for i in range(0, len(row), 3))
        return sum(number for colour, number in colours.items() if matches(tuple(colour)))

    def save_png(self, path):
        rows = b"".join(b"\0" + self._rgb[3 * self.width * y:3 * self.width * (y + 1)]
                        for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data)))

        Path(path).write_bytes(
            b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def near(colour, tolerance=48):
    """A pixel predicate: every channel within tolerance of colour (r, g, b)."""
    return lambda rgb: all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


def inked_rows(shot, rect, is_ink):
    """The first and the last row of rect, counted from its top, that hold a pixel for which
    is_ink(rgb) holds; None when no row does."""
    inked = [y for y, row in enumerate(shot.rows(rect))
             if any(is_ink(tuple(row[x:x + 3])) for x in range(0, len(row), 3))]
    return (inked[0], inked[-1]) if inked else None


def ink_height(shot, rect, background):
    """How many rows of rect lie between the first and the last that have ink in them: pixels
    that are not the background's."""
    inked = inked_rows(shot, rect, lambda rgb: not near(background, 8)(rgb))
    return inked[1] - inked[0] + 1 if inked else 0


def mixed_blocks(shot, rect):
    """The share of the 2 × 2 blocks of pixels in rect, from its top-left corner on, that hold
    more than one colour: none in a picture drawn at half the size and doubled."""
    rows = list(shot.rows(rect))
    mixed = blocks = 0
    for y in range(0, rect.height - 1, 2):
        top, bottom = rows[y], rows[y + 1]
        for x in range(0, 3 * (rect.width - 1), 6):
            mixed += len({top[x:x + 3], top[x + 3:x + 6], bottom[x:x + 3],
                          bottom[x + 3:x + 6]}) > 1
            blocks += 1
    return mixed / blocks
