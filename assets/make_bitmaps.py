#!/usr/bin/env python3
"""Draws the suite's own bitmaps into assets/bitmaps/ as 24-bit BMP files.

Run it again after changing a picture here; the BMP files are committed so the
build needs no Python. Every picture whose bottom-left pixel is a key colour
is drawn transparent there by the routines that use it.
"""
import math
import os

from picturekit import BITMAPS as OUT, MAGENTA, Picture


def broken_image():
    """A torn page with a small picture on it, 25 x 28."""
    grey, dark, white = (192, 192, 192), (128, 128, 128), (255, 255, 255)
    p = Picture(25, 28, grey)
    p.rect(2, 2, 21, 24, white)
    p.frame(2, 2, 21, 24, dark)
    for i in range(5):  # folded top-right corner
        p.line(17 + i, 2, 21, 6 - i, grey)
    p.line(17, 2, 17, 6, dark)
    p.line(17, 6, 21, 6, dark)
    p.line(17, 2, 21, 6, dark)
    p.rect(5, 9, 10, 14, (204, 0, 0))  # red square
    p.disc(15, 12, 3, (0, 0, 204))  # blue circle
    for i in range(5):  # green triangle
        p.line(8 - i, 17 + i, 8 + i, 17 + i, (0, 153, 0))
    zig = [(2, 19), (6, 16), (10, 20), (14, 16), (18, 20), (21, 17)]  # the tear
    for (x0, y0), (x1, y1) in zip(zig, zig[1:]):
        p.line(x0, y0, x1, y1, dark)
        p.line(x0, y0 + 1, x1, y1 + 1, grey)
    return p


def wizard(colour):
    """The wizard pages' side picture, 120 x 230: a table grid and a wand."""
    w, h = 120, 230
    p = Picture(w, h, MAGENTA)
    top, bottom = (0, 51, 153), (0, 153, 170)
    radius = 10
    for y in range(h):
        t = y / (h - 1)
        c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(w):
            dx = max(radius - x, x - (w - 1 - radius), 0)
            dy = max(radius - y, y - (h - 1 - radius), 0)
            if dx * dx + dy * dy <= radius * radius:
                p.put(x, y, c)
    # A table: a header row and a grid of cells.
    x0, y0, cols, rows, cw, ch = 18, 40, 3, 5, 28, 18
    p.rect(x0, y0, x0 + cols * cw, y0 + rows * ch, (255, 255, 255))
    p.rect(x0, y0, x0 + cols * cw, y0 + ch, (255, 204, 0))
    for i in range(cols + 1):
        p.line(x0 + i * cw, y0, x0 + i * cw, y0 + rows * ch, (0, 51, 102))
    for j in range(rows + 1):
        p.line(x0, y0 + j * ch, x0 + cols * cw, y0 + j * ch, (0, 51, 102))
    # A wand with a star at its tip.
    for d in range(-1, 2):
        p.line(30 + d, 210, 80 + d, 160, (40, 20, 0))
    sx, sy = 84, 155
    for k in range(10):
        a = math.pi / 5 * k - math.pi / 2
        r = 14 if k % 2 == 0 else 6
        b = math.pi / 5 * (k + 1) - math.pi / 2
        r2 = 14 if (k + 1) % 2 == 0 else 6
        p.line(sx + round(r * math.cos(a)), sy + round(r * math.sin(a)),
               sx + round(r2 * math.cos(b)), sy + round(r2 * math.sin(b)), (255, 255, 102))
    p.disc(sx, sy, 5, (255, 255, 102))
    if not colour:
        for y in range(h):
            for x in range(w):
                c = p.px[y][x]
                if c != MAGENTA:
                    g = round(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2])
                    p.px[y][x] = (g, g, g)
    return p


def open_file():
    """The file button's open glyph, 16 x 16: an opening yellow folder."""
    p = Picture(16, 16, MAGENTA)
    dark, yellow, light = (128, 128, 0), (255, 255, 0), (255, 255, 160)
    p.rect(1, 4, 12, 13, yellow)
    p.frame(1, 4, 12, 13, dark)
    p.rect(2, 3, 6, 3, dark)
    for i in range(6):  # the open flap, leaning right
        p.line(3 + i // 2, 7 + i, 14 - (5 - i) // 2, 7 + i, light)
    p.line(3, 7, 14, 7, dark)
    p.line(14, 7, 12, 13, dark)
    p.line(3, 7, 1, 13, dark)
    p.line(9, 1, 12, 1, (0, 0, 0))  # an arrow out of the folder
    p.line(12, 1, 12, 4, (0, 0, 0))
    p.put(13, 2, (0, 0, 0))
    return p


def save_file():
    """The file button's save glyph, 16 x 16: a blue diskette."""
    p = Picture(16, 16, MAGENTA)
    blue, dark, white, grey = (0, 64, 160), (0, 0, 64), (255, 255, 255), (192, 192, 192)
    p.rect(1, 1, 14, 14, blue)
    p.frame(1, 1, 14, 14, dark)
    p.rect(4, 2, 11, 7, white)  # the label
    p.line(5, 4, 10, 4, grey)
    p.line(5, 6, 10, 6, grey)
    p.rect(5, 10, 10, 14, grey)  # the shutter
    p.rect(8, 11, 9, 13, dark)
    return p


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    broken_image().save("brokenimage.bmp")
    wizard(True).save("wizardcolor.bmp")
    wizard(False).save("wizardgrey.bmp")
    open_file().save("openfile.bmp")
    save_file().save("savefile.bmp")
