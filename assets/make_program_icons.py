#!/usr/bin/env python3
"""Draws each program's own icon (32 x 32, RGBA PNG) into icons/<program>.png:
the icon the window system shows for its windows and the one drawn in the
gradient caption bars. Magenta (KEY) is left transparent.

Run it again after changing a picture here; the files are committed so the
build needs no Python.
"""
import os

from picturekit import (BLACK, BLUE, BROWN, DARK, GOLD, GREEN, HERE, KEY, RED, SHADOW, SKY, WHITE, YELLOW,
                        Picture, save_png)

SIZE = 32
LIGHT = (224, 224, 224)
FACE = (192, 192, 192)


def page(p, x0, y0, x1, y1):
    """A sheet of paper with a dark outline."""
    p.rect(x0, y0, x1, y1, WHITE)
    p.frame(x0, y0, x1, y1, DARK)


def tabrune():
    p = Picture(SIZE, SIZE, KEY)
    p.rect(2, 4, 29, 27, WHITE)
    p.rect(2, 4, 29, 10, BLUE)            # the heading row
    for x in (2, 11, 20, 29):
        p.line(x, 4, x, 27, DARK)
    for y in (4, 10, 16, 22, 27):
        p.line(2, y, 29, y, DARK)
    p.rect(12, 17, 19, 21, YELLOW)        # a selected cell
    return p


def zoetra():
    p = Picture(SIZE, SIZE, KEY)
    p.rect(1, 5, 30, 26, DARK)            # a strip of film
    for x in range(3, 30, 5):
        p.rect(x, 7, x + 1, 8, WHITE)
        p.rect(x, 23, x + 1, 24, WHITE)
    for x0 in (3, 17):
        p.rect(x0, 11, x0 + 11, 20, SKY)
    for i in range(5):                    # a play mark across the frames
        p.line(13 + i, 12 + i, 13 + i, 19 - i, RED)
    return p


def glyphery():
    p = Picture(SIZE, SIZE, KEY)
    for i in range(11):                   # a large letter A
        p.rect(15 - i, 4 + 2 * i, 16 - i, 5 + 2 * i, RED)
        p.rect(15 + i, 4 + 2 * i, 16 + i, 5 + 2 * i, RED)
    p.rect(10, 16, 21, 17, RED)
    for x in range(2, 30):                # a wave below it
        y = 28 + (1 if (x // 3) % 2 else -1)
        p.rect(x, y, x, y + 1, BLUE)
    return p


def zonara():
    p = Picture(SIZE, SIZE, KEY)
    p.rect(1, 3, 30, 28, SKY)             # a picture: sky, sun and a hill
    p.disc(23, 9, 3, YELLOW)
    for x in range(1, 31):
        top = 20 + abs(x - 12) // 3
        p.rect(x, min(top, 28), x, 28, GREEN)
    p.frame(1, 3, 30, 28, DARK)
    for x in range(4, 16, 2):             # a dashed region round part of it
        p.put(x, 6, BLACK)
        p.put(x, 17, BLACK)
    for y in range(6, 18, 2):
        p.put(4, y, BLACK)
        p.put(15, y, BLACK)
    return p


def quarrex():
    p = Picture(SIZE, SIZE, KEY)
    page(p, 3, 1, 22, 26)
    for y in range(5, 24, 4):
        p.rect(6, y, 19, y, SHADOW)
    p.disc(19, 17, 7, DARK)               # a magnifying glass
    p.disc(19, 17, 5, SKY)
    for i in range(6):
        p.rect(24 + i, 22 + i, 26 + i, 24 + i, BROWN)
    return p


def push():
    p = Picture(SIZE, SIZE, KEY)
    p.rect(14, 4, 29, 22, DARK)           # a screen
    p.rect(16, 6, 27, 20, WHITE)
    p.rect(19, 23, 24, 27, DARK)
    p.rect(15, 27, 28, 28, DARK)
    p.rect(2, 12, 14, 14, GREEN)          # an arrow pushed into it
    for i in range(6):
        p.line(14 - i, 13 - i, 14 - i, 13 + i, GREEN)
    p.rect(18, 9, 25, 10, BLUE)
    p.rect(18, 14, 23, 15, BLUE)
    return p


def bevlo():
    p = Picture(SIZE, SIZE, KEY)
    p.rect(2, 7, 29, 24, FACE)            # a raised button
    p.rect(2, 7, 29, 8, WHITE)
    p.rect(2, 7, 3, 24, WHITE)
    p.rect(2, 23, 29, 24, DARK)
    p.rect(28, 7, 29, 24, DARK)
    p.rect(4, 21, 27, 22, SHADOW)
    p.rect(26, 9, 27, 22, SHADOW)
    p.disc(15, 15, 4, RED)
    return p


def skellet():
    p = Picture(SIZE, SIZE, KEY)
    page(p, 2, 2, 19, 21)                 # a picture ...
    p.rect(4, 4, 17, 19, SKY)
    p.rect(4, 14, 17, 19, GREEN)
    p.rect(20, 18, 30, 29, DARK)          # ... and a weight
    p.rect(23, 15, 27, 17, DARK)
    p.rect(24, 16, 26, 16, KEY)
    p.rect(22, 21, 28, 22, GOLD)
    for i in range(4):                    # made lighter
        p.line(10 - i, 24 + i, 10 + i, 24 + i, RED)
    p.rect(9, 22, 11, 23, RED)
    return p


def brannic_host():
    p = Picture(SIZE, SIZE, KEY)
    page(p, 4, 1, 27, 30)
    for i in range(5):                    # "<" and ">"
        p.rect(12 - i, 10 + i, 13 - i, 10 + i, BLUE)
        p.rect(8 + i, 15 + i, 9 + i, 15 + i, BLUE)
        p.rect(19 + i, 10 + i, 20 + i, 10 + i, BLUE)
        p.rect(23 - i, 15 + i, 24 - i, 15 + i, BLUE)
    p.line(17, 9, 14, 20, DARK)           # "/"
    for y in (24, 27):
        p.rect(8, y, 23, y, SHADOW)
    return p


ICONS = {
    "tabrune": tabrune, "zoetra": zoetra, "glyphery": glyphery, "zonara": zonara, "quarrex": quarrex,
    "push": push, "bevlo": bevlo, "skellet": skellet, "brannic-host": brannic_host,
}


def main():
    for name, draw in ICONS.items():
        picture = draw()
        rows = [[(0, 0, 0, 0) if c == KEY else c + (255,) for c in row] for row in picture.px]
        save_png(os.path.join(HERE, "icons", name + ".png"), SIZE, SIZE, rows)


if __name__ == "__main__":
    main()
