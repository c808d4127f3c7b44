#!/usr/bin/env python3
"""Draws the find and replace tool's speed-button glyphs into
bitmaps/quarrex_*.bmp (16 x 16, 24-bit BMP), transparent where they show the
colour of their bottom-left pixel (magenta).

Run it again after changing a picture here; the files are committed so the
build needs no Python.
"""
from picturekit import BLACK, BLUE, BROWN, DARK, GREEN, KEY, RED, SKY, WHITE, YELLOW, Picture, save_keyed_glyphs

GREY = (160, 160, 160)


def page(p, x0=3, y0=1, x1=12, y1=14):
    p.rect(x0, y0, x1, y1, WHITE)
    p.frame(x0, y0, x1, y1, DARK)
    for y in range(y0 + 3, y1 - 1, 2):
        p.line(x0 + 2, y, x1 - 2, y, GREY)


def plus(p, cx, cy, c=GREEN):
    p.rect(cx - 3, cy - 1, cx + 3, cy + 1, c)
    p.rect(cx - 1, cy - 3, cx + 1, cy + 3, c)


def cross(p, cx, cy, c=RED):
    for d in range(-3, 4):
        p.rect(cx + d, cy + d, cx + d + 1, cy + d, c)
        p.rect(cx + d, cy - d, cx + d + 1, cy - d, c)


def add():
    p = Picture(16, 16, KEY)
    page(p)
    plus(p, 11, 11)
    return p


def delete():
    p = Picture(16, 16, KEY)
    page(p)
    cross(p, 10, 10)
    return p


def delete_all():
    p = Picture(16, 16, KEY)
    page(p, 1, 0, 9, 11)
    page(p, 5, 3, 13, 14)
    cross(p, 10, 10)
    return p


def arrow(p, right, colour):
    for y in range(4, 12):
        d = abs(y - 8)
        if right:
            p.line(5 + d, y, 10 - d // 2, y, colour)
        else:
            p.line(5 + d // 2, y, 10 - d, y, colour)


def scheme(out):
    def draw():
        p = Picture(16, 16, KEY)
        p.rect(1, 2, 8, 13, SKY)
        p.frame(1, 2, 8, 13, BLUE)
        for y in (5, 8, 11):
            p.line(3, y, 6, y, BLUE)
        for y in range(4, 12):
            d = abs(y - 8)
            if out:
                p.line(10, y, 14 - d, y, BLACK)
            else:
                p.line(10 + d, y, 14, y, BLACK)
        return p
    return draw


def special(out):
    def draw():
        p = Picture(16, 16, KEY)
        p.rect(1, 4, 9, 11, YELLOW)
        p.frame(1, 4, 9, 11, BROWN)
        p.line(3, 7, 7, 7, BROWN)
        p.line(3, 9, 5, 9, BROWN)
        for y in range(4, 12):
            d = abs(y - 8)
            if out:
                p.line(11, y, 15 - d, y, BLACK)
            else:
                p.line(11 + d, y, 15, y, BLACK)
        return p
    return draw


def find():
    p = Picture(16, 16, KEY)
    p.disc(6, 6, 5, DARK)
    p.disc(6, 6, 3, SKY)
    p.put(5, 4, WHITE)
    for i in range(5):
        p.rect(9 + i, 9 + i, 10 + i, 10 + i, BROWN)
    return p


def replace():
    p = Picture(16, 16, KEY)
    p.rect(1, 1, 7, 6, SKY)
    p.frame(1, 1, 7, 6, BLUE)
    p.rect(8, 9, 14, 14, YELLOW)
    p.frame(8, 9, 14, 14, BROWN)
    p.line(4, 8, 4, 11, GREEN)
    p.line(4, 11, 6, 11, GREEN)
    p.line(5, 10, 6, 11, GREEN)
    p.line(5, 12, 6, 11, GREEN)
    return p


def add_file():
    p = Picture(16, 16, KEY)
    p.rect(1, 4, 10, 13, YELLOW)
    p.frame(1, 4, 10, 13, BROWN)
    p.rect(1, 2, 5, 4, YELLOW)
    p.frame(1, 2, 5, 4, BROWN)
    plus(p, 11, 11)
    return p


def browse():
    p = Picture(16, 16, KEY)
    p.rect(1, 5, 14, 13, YELLOW)
    p.frame(1, 5, 14, 13, BROWN)
    p.rect(1, 3, 6, 5, YELLOW)
    p.frame(1, 3, 6, 5, BROWN)
    for x in (4, 7, 10):
        p.put(x, 10, BLACK)
    return p


def exit_():
    p = Picture(16, 16, KEY)
    p.rect(6, 1, 14, 14, BROWN)
    p.frame(6, 1, 14, 14, DARK)
    p.put(12, 8, YELLOW)
    for d in (-1, 0, 1):
        p.line(1, 8 + d, 8, 8 + d, RED)
    for i in range(3):
        p.line(1 + i, 8 - i, 1 + i, 8 + i, RED)
    return p


GLYPHS = {
    "quarrex_add.bmp": add,
    "quarrex_delete.bmp": delete,
    "quarrex_deleteall.bmp": delete_all,
    "quarrex_schemeout.bmp": scheme(True),
    "quarrex_schemein.bmp": scheme(False),
    "quarrex_extrasout.bmp": special(True),
    "quarrex_extrasin.bmp": special(False),
    "quarrex_find.bmp": find,
    "quarrex_replace.bmp": replace,
    "quarrex_addfile.bmp": add_file,
    "quarrex_browse.bmp": browse,
    "quarrex_exit.bmp": exit_,
}

if __name__ == "__main__":
    save_keyed_glyphs(GLYPHS)
