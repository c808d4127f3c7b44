#!/usr/bin/env python3
"""Draws the animation builder's button glyphs into bitmaps/zoetra_*.bmp
(20 x 20, 24-bit BMP), transparent where they show the colour of their
bottom-left pixel (magenta). Preview, Compile and Exit share the text-effects
builder's drawings.

Run it again after changing a picture here; the files are committed so the
build needs no Python.
"""
from make_bitmaps import Picture
import make_glyphery_pictures as g

KEY = g.KEY
DARK, WHITE, RED, GREEN, BLUE, SKY, GOLD = g.DARK, g.WHITE, g.RED, g.GREEN, g.BLUE, g.SKY, g.GOLD


def film(p):
    p.rect(2, 4, 13, 15, DARK)           # a frame of film
    p.rect(4, 6, 11, 13, SKY)
    for x in (3, 6, 9, 12):
        p.put(x, 4, WHITE)
        p.put(x, 15, WHITE)


def add():
    p = Picture(20, 20, KEY)
    film(p)
    p.rect(15, 8, 16, 17, GREEN)         # a plus
    p.rect(11, 12, 19, 13, GREEN)
    return p


def delete():
    p = Picture(20, 20, KEY)
    film(p)
    for i in range(6):                   # a cross
        p.rect(12 + i, 11 + i, 13 + i, 12 + i, RED)
        p.rect(17 - i, 11 + i, 18 - i, 12 + i, RED)
    return p


def delete_all():
    p = Picture(20, 20, KEY)
    for dx in (0, 4):
        p.rect(1 + dx, 2 + dx, 10 + dx, 11 + dx, DARK)
        p.rect(3 + dx, 4 + dx, 8 + dx, 9 + dx, SKY)
    for i in range(8):
        p.rect(10 + i, 10 + i, 11 + i, 11 + i, RED)
        p.rect(17 - i, 10 + i, 18 - i, 11 + i, RED)
    return p


def stretch():
    p = Picture(20, 20, KEY)
    p.frame(2, 2, 17, 17, DARK)          # a box with arrows to its corners
    for i in range(4, 15):
        p.put(i, i, BLUE)
        p.put(i + 1, i, BLUE)
    for i in range(3):
        p.line(4, 4 + i, 7, 4 + i, BLUE)
        p.line(12, 15 - i, 15, 15 - i, BLUE)
    return p


def copy_image():
    p = Picture(20, 20, KEY)
    for dx, c in ((0, WHITE), (6, GOLD)):  # two pages, one copied onto the other
        p.rect(1 + dx, 2 + dx, 11 + dx, 14 + dx, c)
        p.frame(1 + dx, 2 + dx, 11 + dx, 14 + dx, DARK)
    p.line(9, 11, 15, 11, GREEN)
    return p


def main():
    pictures = {
        "zoetra_add.bmp": add(),
        "zoetra_delete.bmp": delete(),
        "zoetra_deleteall.bmp": delete_all(),
        "zoetra_stretch.bmp": stretch(),
        "zoetra_copyimage.bmp": copy_image(),
        "zoetra_preview.bmp": g.preview(),
        "zoetra_compile.bmp": g.compile_(),
        "zoetra_exit.bmp": g.exit_(),
    }
    for name, picture in pictures.items():
        picture.save(name)


if __name__ == "__main__":
    main()
