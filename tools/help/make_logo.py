#!/usr/bin/env python3
"""Draws content/Pictures/Logo.png, the logo of the options window's information tab: a
hanging mobile (a thread, a bar, three hanging shapes) beside the words "Quillmar Mobiles".

Standard library only: the shapes are drawn with 4x4 supersampling into a grey-level
canvas, the words from a small built-in stroke font, and the result is written as PNG with
zlib. The output depends on nothing but this file.

    tools/help/make_logo.py            writes content/Pictures/Logo.png
    tools/help/make_logo.py --check    compares the committed file with what it makes
"""
import math
import os
import struct
import sys
import zlib

W, H, S = 320, 120, 4  # picture size and supersampling factor
INK = (52, 64, 84)  # slate blue-grey
ACCENT = (196, 120, 40)  # warm amber for the hanging shapes

# Stroke font: each letter is a list of polylines in a 4 x 6 box (x to the right, y down).
FONT = {
    "Q": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1)], [(2.5, 4.5), (4.3, 6.6)]],
    "M": [[(0, 6), (0, 0), (2, 3.5), (4, 0), (4, 6)]],
    "u": [[(0, 2), (0, 5), (1, 6), (3, 6), (4, 5)], [(4, 2), (4, 6)]],
    "i": [[(2, 2), (2, 6)], [(2, 0.4), (2, 0.6)]],
    "l": [[(2, 0), (2, 6)]],
    "m": [[(0, 6), (0, 2)], [(0, 3), (1, 2), (2, 3), (2, 6)], [(2, 3), (3, 2), (4, 3), (4, 6)]],
    "a": [[(0.5, 2.2), (3, 2), (4, 3), (4, 6)], [(4, 3.8), (1, 3.8), (0, 4.8), (1, 6), (3, 6), (4, 5)]],
    "r": [[(0.5, 2), (0.5, 6)], [(0.5, 3.5), (2, 2), (4, 2)]],
    "o": [[(1, 2), (3, 2), (4, 3), (4, 5), (3, 6), (1, 6), (0, 5), (0, 3), (1, 2)]],
    "b": [[(0, 0), (0, 6)], [(0, 3), (1, 2), (3, 2), (4, 3), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "e": [[(0, 4), (4, 4), (4, 3), (3, 2), (1, 2), (0, 3), (0, 5), (1, 6), (3.5, 6)]],
    "s": [[(4, 2.3), (1, 2), (0, 3), (1, 4), (3, 4), (4, 5), (3, 6), (0, 5.7)]],
    " ": [],
}


class Canvas:
    def __init__(self):
        self.w, self.h = W * S, H * S
        # coverage per colour layer, 0..1, at the supersampled resolution
        self.layers = {INK: bytearray(self.w * self.h), ACCENT: bytearray(self.w * self.h)}

    def disc(self, colour, cx, cy, r):
        layer = self.layers[colour]
        cx, cy, r = cx * S, cy * S, r * S
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 2)):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r) + 2)):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    layer[y * self.w + x] = 1

    def segment(self, colour, x0, y0, x1, y1, width):
        layer = self.layers[colour]
        x0, y0, x1, y1, hw = x0 * S, y0 * S, x1 * S, y1 * S, width * S / 2
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1e-9
        for y in range(max(0, int(min(y0, y1) - hw)), min(self.h, int(max(y0, y1) + hw) + 2)):
            for x in range(max(0, int(min(x0, x1) - hw)), min(self.w, int(max(x0, x1) + hw) + 2)):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / ll))
                if (px - x0 - t * dx) ** 2 + (py - y0 - t * dy) ** 2 <= hw * hw:
                    layer[y * self.w + x] = 1

    def polygon(self, colour, points):
        layer = self.layers[colour]
        pts = [(x * S, y * S) for x, y in points]
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 2)):
            py = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay <= py < by) or (by <= py < ay):
                    xs.append(ax + (py - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(a)), min(self.w, int(b) + 1)):
                    if a <= x + 0.5 < b:
                        layer[y * self.w + x] = 1

    def text(self, colour, s, x, y, size, width):
        scale = size / 6.0
        for ch in s:
            narrow = ch in "il"  # drawn at x = 2 of the box, but only as wide as a stroke
            if narrow:
                x -= 2 * scale
            for line in FONT[ch]:
                for (ax, ay), (bx, by) in zip(line, line[1:]):
                    self.segment(colour, x + ax * scale, y + ay * scale, x + bx * scale, y + by * scale, width)
                if len(line) == 2 and line[0] == line[1]:
                    self.disc(colour, x + line[0][0] * scale, y + line[0][1] * scale, width / 2)
            x += (2 if narrow else 4 if ch != " " else 1.5) * scale + size * 0.3
        return x

    def png(self):
        rows = bytearray()
        for y in range(H):
            rows.append(0)
            for x in range(W):
                rgb = [255.0, 255.0, 255.0]
                for colour, layer in self.layers.items():
                    cover = 0
                    for sy in range(S):
                        base = (y * S + sy) * self.w + x * S
                        cover += sum(layer[base:base + S])
                    a = cover / (S * S)
                    rgb = [c * (1 - a) + k * a for c, k in zip(rgb, colour)]
                rows.extend(int(round(c)) for c in rgb)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def draw():
    c = Canvas()
    # The mobile: a thread from the top, a bar, three threads with a wing, a ball and a ring.
    cx = 62
    c.segment(INK, cx, 0, cx, 30, 1.2)
    c.disc(INK, cx, 30, 2.2)
    c.segment(INK, 22, 30, 102, 30, 2.2)
    # left: a wing (a slim leaf shape)
    c.segment(INK, 24, 30, 24, 52, 0.9)
    leaf = [(24 + 9 * math.sin(t / 20 * math.pi) * (1 if i < 21 else -1) * 0.9, 52 + 30 * (t / 20))
            for i, t in enumerate(list(range(21)) + list(range(20, -1, -1)))]
    c.polygon(ACCENT, leaf)
    # middle: a ball on a longer thread
    c.segment(INK, cx, 32, cx, 74, 0.9)
    c.disc(ACCENT, cx, 84, 10)
    # right: a ring
    c.segment(INK, 100, 30, 100, 46, 0.9)
    c.disc(ACCENT, 100, 59, 13)
    ring_hole = Canvas()
    ring_hole.disc(ACCENT, 100, 59, 8)
    c.layers[ACCENT] = bytearray(a & (1 - b) for a, b in zip(c.layers[ACCENT], ring_hole.layers[ACCENT]))
    # The words.
    c.text(INK, "Quillmar", 132, 34, 20, 2.6)
    c.text(INK, "Mobiles", 132, 66, 20, 2.6)
    c.segment(ACCENT, 132, 98, 226, 98, 1.4)
    return c.png()


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    path = os.path.join(root, "content", "Pictures", "Logo.png")
    data = draw()
    if sys.argv[1:] == ["--check"]:
        with open(path, "rb") as f:
            if f.read() != data:
                sys.exit("content/Pictures/Logo.png differs from what tools/help/make_logo.py makes")
        print("logo up to date")
    elif sys.argv[1:]:
        sys.exit("usage: make_logo.py [--check]")
    else:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
