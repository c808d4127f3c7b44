#!/usr/bin/env python3
"""Draws the channel wizard's pictures into assets/bitmaps/ as 24-bit BMP files.

The tick and the cross of the client choice (transparent where the
bottom-left pixel's colour is) and the four page headers. Run it again after
changing a picture; the BMP files are committed.
"""
import math

from picturekit import MAGENTA, Picture

FACE = (239, 239, 239)  # the window's face colour behind the headers


def tick():
    """A green tick in a round white badge, 40 x 40."""
    p = Picture(40, 40, MAGENTA)
    p.disc(20, 20, 18, (0, 100, 0))
    p.disc(20, 20, 16, (255, 255, 255))
    green = (0, 160, 40)
    for d in range(-2, 3):
        p.line(10, 20 + d, 17, 27 + d, green)
        p.line(17, 27 + d, 30, 12 + d, green)
    return p


def cross():
    """A red cross in a round white badge, 40 x 40."""
    p = Picture(40, 40, MAGENTA)
    p.disc(20, 20, 18, (120, 0, 0))
    p.disc(20, 20, 16, (255, 255, 255))
    red = (204, 0, 0)
    for d in range(-2, 3):
        p.line(12 + d, 12, 28 + d, 28, red)
        p.line(28 + d, 12, 12 + d, 28, red)
    return p


def header(badge, draw):
    """A 48 x 48 page header: a rounded badge in a colour with a sign on it."""
    p = Picture(48, 48, FACE)
    r = 8
    for y in range(2, 46):
        for x in range(2, 46):
            dx = max(2 + r - x, x - (45 - r), 0)
            dy = max(2 + r - y, y - (45 - r), 0)
            if dx * dx + dy * dy <= r * r:
                t = (y - 2) / 43
                p.put(x, y, tuple(round(c * (1 - 0.35 * t)) for c in badge))
    draw(p)
    return p


def globe(p):
    white = (255, 255, 255)
    for a in range(0, 360, 2):
        x, y = 24 + 14 * math.cos(math.radians(a)), 24 + 14 * math.sin(math.radians(a))
        p.put(round(x), round(y), white)
        p.put(round(24 + 6 * math.cos(math.radians(a))), round(y), white)
    p.line(10, 24, 38, 24, white)
    p.line(24, 10, 24, 38, white)
    p.line(12, 17, 36, 17, white)
    p.line(12, 31, 36, 31, white)


def screen(p):
    white, dark = (255, 255, 255), (40, 40, 40)
    p.rect(10, 11, 37, 31, white)
    p.rect(12, 13, 35, 29, dark)
    for i, c in enumerate([(255, 204, 0), (0, 200, 255), (120, 255, 120)]):
        p.line(14, 16 + 4 * i, 24 + 4 * i, 16 + 4 * i, c)
    p.rect(21, 32, 26, 35, white)
    p.rect(15, 36, 32, 37, white)


def wheel(p):
    white = (255, 255, 255)
    for a in range(0, 360, 2):
        p.put(round(24 + 11 * math.cos(math.radians(a))), round(24 + 11 * math.sin(math.radians(a))), white)
        p.put(round(24 + 10 * math.cos(math.radians(a))), round(24 + 10 * math.sin(math.radians(a))), white)
    for k in range(8):
        a = math.pi / 4 * k
        p.line(24, 24, round(24 + 16 * math.cos(a)), round(24 + 16 * math.sin(a)), white)
    p.disc(24, 24, 3, white)


def tower(p):
    white = (255, 255, 255)
    p.line(24, 18, 16, 40, white)
    p.line(24, 18, 32, 40, white)
    p.line(19, 32, 29, 32, white)
    p.disc(24, 16, 3, white)
    for r in (7, 11, 15):  # waves going out on both sides
        for a in range(-50, 51, 3):
            for side in (-1, 1):
                p.put(round(24 + side * r * math.cos(math.radians(a))), round(16 + r * math.sin(math.radians(a))),
                      white)


if __name__ == "__main__":
    tick().save("push_tick.bmp")
    cross().save("push_cross.bmp")
    header((0, 90, 200), globe).save("push_ieup.bmp")
    header((0, 140, 110), screen).save("push_pcup.bmp")
    header((0, 110, 120), wheel).save("push_netscapeup.bmp")
    header((150, 60, 140), tower).save("push_commonup.bmp")
