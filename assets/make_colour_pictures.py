#!/usr/bin/env python3
"""Draws the colour picker's own pictures into assets/:

  palettes/websafe.pal     the web-safe JASC palette: the 216 colours whose
                           channels are 00, 33, 66, 99, CC and FF (red slowest,
                           blue fastest), then 40 black entries
  cursors/sample.png       the sampling cursor (an eyedropper), hot spot at its tip
  cursors/magnify.png      the magnifying cursor (a lens)
  bitmaps/mouseup.png      the magnifier's how-to pictures: a mouse with its
  bitmaps/mousedown.png    left button up, and pressed

Run it again after changing a picture; the files are committed.
"""
import math
import os

from picturekit import HERE, save_png


def canvas(w, h, fill=(0, 0, 0, 0)):
    return [[fill] * w for _ in range(h)]


def put(img, x, y, c):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = c


def websafe():
    steps = [0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF]
    lines = ["JASC-PAL", "0100", "256"]
    for r in steps:
        for g in steps:
            for b in steps:
                lines.append("%d %d %d" % (r, g, b))
    lines += ["0 0 0"] * 40
    os.makedirs(os.path.join(HERE, "palettes"), exist_ok=True)
    with open(os.path.join(HERE, "palettes", "websafe.pal"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


BLACK, WHITE, GREY = (0, 0, 0, 255), (255, 255, 255, 255), (160, 160, 160, 255)


def sample_cursor():
    # An eyedropper from the bottom-left tip (hot spot 0, 31) up to a bulb.
    img = canvas(32, 32)
    for i in range(0, 20):
        x, y = i, 31 - i
        for d in (-1, 0, 1):
            put(img, x + d, y, BLACK)
        put(img, x, y - 1, WHITE if i > 2 else BLACK)
    for y in range(4, 14):
        for x in range(18, 28):
            if (x - 23) ** 2 + (y - 9) ** 2 <= 20:
                put(img, x, y, BLACK)
            elif (x - 23) ** 2 + (y - 9) ** 2 <= 28:
                put(img, x, y, WHITE)
    save_png(os.path.join(HERE, "cursors", "sample.png"), 32, 32, img)


def magnify_cursor():
    # A lens ring centred at (12, 12) (the hot spot) with a handle to the bottom right.
    img = canvas(32, 32)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 12, y - 12)
            if 8 <= d < 10.5:
                put(img, x, y, BLACK)
            elif 10.5 <= d < 11.5 or 7 <= d < 8:
                put(img, x, y, WHITE)
            elif d < 7:
                put(img, x, y, (200, 230, 255, 90))
    for i in range(19, 30):
        for d in (-1, 0, 1):
            put(img, i + d, i, BLACK)
    save_png(os.path.join(HERE, "cursors", "magnify.png"), 32, 32, img)


def mouse(pressed):
    w, h = 40, 56
    img = canvas(w, h, (0, 0, 0, 0))
    for y in range(h):
        for x in range(w):
            # A rounded body: a rectangle with half-circle ends.
            cx, top, bottom, r = 20, 18, 37, 17
            if top <= y <= bottom:
                inside = abs(x - cx) <= r
                edge = abs(x - cx) >= r - 1
            else:
                cy = top if y < top else bottom
                d = math.hypot(x - cx, y - cy)
                inside, edge = d <= r, r - 1.5 <= d <= r
            if inside:
                put(img, x, y, BLACK if edge else (235, 235, 235, 255))
    for y in range(1, 22):
        put(img, 20, y, BLACK)  # between the buttons
    for x in range(4, 37):
        put(img, x, 21, BLACK)
    if pressed:
        for y in range(2, 21):
            for x in range(4, 20):
                if img[y][x][3] and img[y][x] != BLACK:
                    put(img, x, y, (90, 90, 90, 255))
    for y in range(53, 56):
        put(img, 20, y - 53 + 0, BLACK)
    return w, h, img


if __name__ == "__main__":
    websafe()
    sample_cursor()
    magnify_cursor()
    for name, pressed in (("mouseup", False), ("mousedown", True)):
        w, h, img = mouse(pressed)
        save_png(os.path.join(HERE, "bitmaps", name + ".png"), w, h, img)
