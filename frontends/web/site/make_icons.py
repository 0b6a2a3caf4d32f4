#!/usr/bin/env python3
"""Draws the game's icons as PNG files: a board of tiles seen from above with a hole, the
player's coral block and a violet cube about to be pushed into the hole, in the game's own colours.

Usage: make_icons.py OUT_DIR

Writes icon-192.png and icon-512.png (rounded corners, for browsers and launchers that show the
picture as it is), icon-maskable-512.png (full bleed, the drawing inside the middle circle that a
launcher's mask always keeps) and favicon.png (32 px). Shapes are signed distance fields, so
every edge is anti-aliased at any size; nothing but the standard library is needed.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SKY_TOP = (230, 242, 255)
SKY_BOTTOM = (191, 219, 245)
TILE = (148, 214, 230)
TILE_EDGE = (69, 140, 168)
HOLE = (30, 62, 84)
PLAYER = (250, 115, 82)
CUBE = (107, 77, 199)
SHADOW = (20, 40, 60)


def rounded_box(px, py, cx, cy, half_w, half_h, radius):
    """Signed distance from (px, py) to a rounded rectangle, in the same units."""
    qx = abs(px - cx) - half_w + radius
    qy = abs(py - cy) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def board_shapes():
    """The drawing in a unit square: (box, colour, opacity), back to front."""
    shapes = []
    cell = 0.25
    origin = 0.5 - 1.5 * cell
    hole = (2, 1)
    for row in range(3):
        for col in range(3):
            cx = origin + (col + 0.5) * cell
            cy = origin + (row + 0.5) * cell
            if (col, row) == hole:
                shapes.append(((cx, cy, cell * 0.46, cell * 0.46, 0.03), HOLE, 1.0))
                continue
            shapes.append(((cx, cy + 0.012, cell * 0.47, cell * 0.47, 0.03), TILE_EDGE, 1.0))
            shapes.append(((cx, cy, cell * 0.47, cell * 0.47, 0.03), TILE, 1.0))
    # The player's block on the left of the middle row, the cube beside it, the hole beyond.
    for col, colour in ((0, PLAYER), (1, CUBE)):
        cx = origin + (col + 0.5) * cell
        cy = origin + 1.5 * cell
        shapes.append(((cx + 0.012, cy + 0.02, cell * 0.36, cell * 0.36, 0.035), SHADOW, 0.35))
        shapes.append(((cx, cy, cell * 0.36, cell * 0.36, 0.035), colour, 1.0))
    return shapes


def draw(size, rounded, scale):
    """RGBA rows of the icon at `size` pixels; the drawing shrunk by `scale` about the centre."""
    shapes = board_shapes()
    corner = 0.18 if rounded else 0.0
    rows = []
    for y in range(size):
        row = bytearray()
        v = (y + 0.5) / size
        sky = tuple(SKY_TOP[i] + (SKY_BOTTOM[i] - SKY_TOP[i]) * v for i in range(3))
        for x in range(size):
            u = (x + 0.5) / size
            # Coverage of one pixel by a shape: its distance in pixels, through a one-pixel ramp.
            background = min(max(0.5 - rounded_box(u, v, 0.5, 0.5, 0.5, 0.5, corner) * size, 0.0), 1.0)
            colour = list(sky)
            du = (u - 0.5) / scale + 0.5
            dv = (v - 0.5) / scale + 0.5
            for (cx, cy, hw, hh, r), shape_colour, opacity in shapes:
                d = rounded_box(du, dv, cx, cy, hw, hh, r) * scale * size
                if d > 1.0:
                    continue
                a = min(max(0.5 - d, 0.0), 1.0) * opacity
                for i in range(3):
                    colour[i] += (shape_colour[i] - colour[i]) * a
            row += bytes((round(colour[0]), round(colour[1]), round(colour[2]), round(background * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, size, rounded, scale in (("icon-192.png", 192, True, 1.0), ("icon-512.png", 512, True, 1.0),
                                       ("icon-maskable-512.png", 512, False, 0.72), ("favicon.png", 32, True, 1.1)):
        write_png(out / name, size, draw(size, rounded, scale))


if __name__ == "__main__":
    main()
