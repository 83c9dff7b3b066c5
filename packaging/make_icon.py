#!/usr/bin/env python3
"""Draws the program's icon, a desk-calendar page showing 15.

Writes packaging/morvane.ico, which the program embeds: four 32-bit images with alpha, 64, 48,
32 and 16 pixels square, each a bottom-up bitmap with its AND mask. Also writes those sizes,
the 22 and 24 that panels use and the larger ones that software centres show, 128 and 256, as
packaging/icons/morvane-SIZE.png for the desktop's icon theme, and the same drawing scalable,
packaging/icons/morvane.svg. The Windows programs' files carry packaging/windows/morvane.ico,
which goes up to the 256 pixels that Explorer shows (the two largest as PNG, as Windows
Vista and later read them). Only the standard library is used; run it again after a change
and commit what it writes.
"""

import math
import struct
import zlib
from pathlib import Path

ICO_SIZES = (64, 48, 32, 16)
FILE_ICO_SIZES = (256, 128) + ICO_SIZES
PNG_SIZES = FILE_ICO_SIZES + (24, 22)
SAMPLES = 4  # per axis, for anti-aliasing

PAPER = (255, 255, 255)
EDGE = (120, 120, 120)
BAND = (232, 80, 42)  # red-orange
RING = (70, 70, 70)
INK = (40, 40, 40)

# The sheet and its parts, in units of the icon's side.
SHEET = (0.08, 0.12, 0.92, 0.94)
BAND_BOTTOM = 0.34
CORNER = 0.08
RINGS = ((0.32, 0.12), (0.68, 0.12))

# "15" as strokes: polylines in the sheet's lower part.
STROKE_WIDTH = 0.085


def arc(cx, cy, r, start, end, steps=10):
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (start + (end - start) * i / steps for i in range(steps + 1))]


DIGITS = (
    [(0.26, 0.50), (0.34, 0.44), (0.34, 0.84)],  # 1
    [(0.72, 0.44), (0.52, 0.44), (0.50, 0.61)]
    + arc(0.60, 0.70, 0.13, -140, 140)[:-1]
    + [(0.49, 0.82)],  # 5
)


def inside_rounded_rect(x, y, rect, radius):
    left, top, right, bottom = rect
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def distance_to_segment(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def on_digits(x, y):
    return any(distance_to_segment(x, y, a, b) <= STROKE_WIDTH / 2
               for line in DIGITS for a, b in zip(line, line[1:]))


def colour_at(x, y, size):
    """The colour of one sample point, or None where the icon is transparent."""
    edge = 1.2 / size
    for cx, cy in RINGS:
        if abs(x - cx) <= 0.035 and 0.04 <= y <= 0.20:
            return RING
    if not inside_rounded_rect(x, y, SHEET, CORNER):
        return None
    left, top, right, bottom = SHEET
    inner = (left + edge, top + edge, right - edge, bottom - edge)
    if not inside_rounded_rect(x, y, inner, max(CORNER - edge, 0.0)):
        return EDGE
    if y <= BAND_BOTTOM:
        return BAND
    if on_digits(x, y):
        return INK
    return PAPER


def render(size):
    """Rows of (r, g, b, a) from the top."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                       (py + (sy + 0.5) / SAMPLES) / size, size)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += colour[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                r, g, b = (round(c / covered) for c in total)
                row.append((r, g, b, round(255 * covered / SAMPLES ** 2)))
        rows.append(row)
    return rows


def bitmap(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(renders, sizes):
    """An .ico of those sizes: bitmaps up to 64 pixels, PNG above."""
    images = [png(renders[size]) if size > 64 else bitmap(renders[size]) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def svg():
    """The drawing of colour_at as shapes, on a 256-unit square."""
    def colour(rgb):
        return "#%02x%02x%02x" % rgb

    def number(value):
        return f"{value * 256:g}"

    left, top, right, bottom = SHEET
    edge = 1.2 / 256
    inner = (left + edge, top + edge, right - edge, bottom - edge)

    def rounded(rect, radius, fill, extra=""):
        x0, y0, x1, y1 = rect
        return (f'<rect x="{number(x0)}" y="{number(y0)}" width="{number(x1 - x0)}" '
                f'height="{number(y1 - y0)}" rx="{number(radius)}" fill="{fill}"{extra}/>')

    digits = "".join(
        '<polyline points="' + " ".join(f"{number(x)},{number(y)}" for x, y in line) + '"/>'
        for line in DIGITS)
    rings = "".join(rounded((cx - 0.035, 0.04, cx + 0.035, 0.20), 0, colour(RING))
                    for cx, _ in RINGS)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 256 256">\n'
            f'<clipPath id="page">{rounded(inner, CORNER - edge, "#000")}</clipPath>\n'
            f'{rounded(SHEET, CORNER, colour(EDGE))}\n'
            f'<g clip-path="url(#page)">{rounded(inner, 0, colour(PAPER))}'
            f'{rounded((left, top, right, BAND_BOTTOM), 0, colour(BAND))}</g>\n'
            f'<g fill="none" stroke="{colour(INK)}" stroke-width="{number(STROKE_WIDTH)}" '
            f'stroke-linecap="round" stroke-linejoin="round">{digits}</g>\n'
            f'{rings}\n</svg>\n')


def main():
    here = Path(__file__).parent
    renders = {size: render(size) for size in PNG_SIZES}
    ico = here / "morvane.ico"
    ico.write_bytes(icon(renders, ICO_SIZES))
    file_ico = here / "windows" / "morvane.ico"
    file_ico.write_bytes(icon(renders, FILE_ICO_SIZES))
    for written in (ico, file_ico):
        print(f"{written}: {written.stat().st_size} bytes")
    (here / "icons").mkdir(exist_ok=True)
    for size, rows in renders.items():
        (here / "icons" / f"morvane-{size}.png").write_bytes(png(rows))
    (here / "icons" / "morvane.svg").write_text(svg())


if __name__ == "__main__":
    main()
