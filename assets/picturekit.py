"""Shared helpers of the make_*.py scripts that draw the suite's own pictures:
a pixel picture with simple drawing, 24-bit BMP and RGBA PNG writing, and the
colours the button glyphs share.

Glyphs are transparent where they show the colour of their bottom-left pixel;
KEY (magenta) is the colour the scripts use for that.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BITMAPS = os.path.join(HERE, "bitmaps")

KEY = (255, 0, 255)
MAGENTA = KEY
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
BLUE = (0, 64, 200)
SKY = (120, 170, 235)
YELLOW = (255, 220, 0)
GOLD = (200, 150, 0)
GREEN = (0, 150, 0)
RED = (200, 0, 0)
BROWN = (120, 70, 20)


class Picture:
    def __init__(self, width, height, fill):
        self.w, self.h = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def save(self, name):
        """Writes the picture as a 24-bit BMP file into assets/bitmaps/."""
        row = self.w * 3
        pad = (4 - row % 4) % 4
        data = bytearray()
        for y in range(self.h - 1, -1, -1):  # BMP rows run bottom-up
            for r, g, b in self.px[y]:
                data += bytes((b, g, r))
            data += b"\0" * pad
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(os.path.join(BITMAPS, name), "wb") as f:
            f.write(header + info + data)


def save_png(path, w, h, rows):
    """Writes rows of (r, g, b, a) pixels as an RGBA PNG file, making its folder."""
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def save_keyed_glyphs(glyphs):
    """Draws each glyph of a {file name: drawing routine} table, marks its
    bottom-left pixel with KEY, the transparent colour, and saves it."""
    os.makedirs(BITMAPS, exist_ok=True)
    for name, draw in glyphs.items():
        picture = draw()
        picture.put(0, picture.h - 1, KEY)
        picture.save(name)
