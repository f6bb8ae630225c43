#!/usr/bin/env python3
"""Draws the program's icon and writes it as a multi-size .ico: a window frame whose middle is
see-through, like the capture frame on the screen.

    python3 make_icon.py OUT.ico [--helper]     the icon (--helper: the grey one of tlenlist)
    python3 make_icon.py --png OUT.png [SIZE]   one size as a PNG (default 256), for the README

Standard library only, so every build machine can run it. Each size is drawn on its own pixel
grid: the frame's edges fall on whole pixels and stay sharp at 16 x 16; only the rounded outer
corners are smoothed. 32-bit colour with straight alpha; the 256 size is stored as PNG, the
smaller ones as uncompressed bitmaps, which every version of Windows reads.
"""

import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
HELPER_SIZES = (16, 24, 32, 48, 256)  # tlenlist shows no window: the file icon needs fewer

# (title strip, frame, highlight around the hole, title text) as RGB.
PROGRAM_COLOURS = ((0x2F, 0x7B, 0xE0), (0x1E, 0x2F, 0x48), (0xDC, 0xEB, 0xFF), (0xFF, 0xFF, 0xFF))
HELPER_COLOURS = ((0x8A, 0x94, 0xA0), (0x4A, 0x52, 0x5C), (0xE8, 0xEA, 0xEE), (0xFF, 0xFF, 0xFF))


def half_even(x):
    return int(round(x))  # Python rounds halves to even


def geometry(size):
    """Whole-pixel measures of one size: side frame, title strip, corner radius, highlight."""
    side = max(2, half_even(size * 3 / 32))
    strip = max(4, half_even(size * 8 / 32))
    radius = size * 3 / 32
    highlight = max(1, half_even(size / 32)) if size >= 24 else 0
    return side, strip, radius, highlight


def corner_coverage(size, radius, x, y, samples=8):
    """How much of pixel (x, y) lies inside the square with rounded corners of this radius."""
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    if abs(x + 0.5 - cx) + abs(y + 0.5 - cy) == 0:
        return 1.0
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            px = x + (sx + 0.5) / samples
            py = y + (sy + 0.5) / samples
            qx = min(max(px, radius), size - radius)
            qy = min(max(py, radius), size - radius)
            if (px - qx) ** 2 + (py - qy) ** 2 <= radius * radius:
                inside += 1
    return inside / (samples * samples)


def draw(size, colours=PROGRAM_COLOURS):
    """The icon at one size: rows of (r, g, b, a) tuples, top row first."""
    strip_rgb, frame_rgb, light_rgb, text_rgb = colours
    side, strip, radius, highlight = geometry(size)
    hole = (side, strip, size - side, size - side)  # left, top, right, bottom (exclusive)
    # A caption line in the strip from 24 pixels up; below that it would only blur the strip.
    text = None
    if size >= 24:
        thickness = max(1, half_even(size * 2 / 32))
        top = (strip - thickness) // 2
        text = (side + max(1, half_even(size / 32)), top, half_even(size * 14 / 32), top + thickness)

    def inside(box, x, y):
        return box[0] <= x < box[2] and box[1] <= y < box[3]

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if inside(hole, x, y):
                row.append((0, 0, 0, 0))
                continue
            rgb = strip_rgb if y < strip else frame_rgb
            ring = (hole[0] - highlight, hole[1] - highlight, hole[2] + highlight,
                    hole[3] + highlight)
            if highlight and inside(ring, x, y):
                rgb = light_rgb
            if text and inside(text, x, y):
                rgb = text_rgb
            alpha = half_even(255 * corner_coverage(size, radius, x, y))
            row.append((*rgb, alpha) if alpha else (0, 0, 0, 0))
        rows.append(row)
    return rows


def png_bytes(rows):
    size = len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def bitmap_bytes(rows):
    """An icon image as the system stores it: a 32-bit DIB of twice the height (colour rows
    bottom up, then the 1-bit mask), the mask set where the icon is fully transparent."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + colour + bytes(mask)


def ico_bytes(sizes, colours):
    images = [png_bytes(draw(s, colours)) if s >= 256 else bitmap_bytes(draw(s, colours))
              for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main(argv):
    if len(argv) >= 2 and argv[0] == "--png":
        size = int(argv[2]) if len(argv) > 2 else 256
        Path(argv[1]).write_bytes(png_bytes(draw(size)))
        return 0
    if len(argv) not in (1, 2) or (len(argv) == 2 and argv[1] != "--helper"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    helper = len(argv) == 2
    data = ico_bytes(HELPER_SIZES if helper else SIZES,
                     HELPER_COLOURS if helper else PROGRAM_COLOURS)
    Path(argv[0]).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
