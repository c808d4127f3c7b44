#!/usr/bin/env python3
"""Draws the text-effects builder's nine button glyphs into
bitmaps/glyphery_*.bmp (20 x 20, 24-bit BMP), transparent where they show the
colour of their bottom-left pixel (magenta).

Run it again after changing a picture here; the files are committed so the
build needs no Python.
"""
from picturekit import (BLACK, BLUE, BROWN, DARK, GOLD, GREEN, KEY, RED, SHADOW, SKY, WHITE, YELLOW,
                        Picture, save_keyed_glyphs)


def bold():
    p = Picture(20, 20, KEY)
    p.rect(5, 3, 8, 16, BLACK)           # the stem
    for y0, y1, right in ((3, 9, 13), (10, 16, 14)):
        p.rect(8, y0, right - 1, y0 + 1, BLACK)
        p.rect(8, y1 - 1, right - 1, y1, BLACK)
        p.rect(right - 1, y0 + 1, right + 1, y1 - 1, BLACK)
    return p


def italic():
    p = Picture(20, 20, KEY)
    p.rect(8, 3, 14, 4, BLACK)
    p.rect(5, 15, 11, 16, BLACK)
    for y in range(5, 15):
        x = 11 - (y - 5) * 3 // 10
        p.rect(x - 1, y, x, y, BLACK)
    return p


def preview():
    p = Picture(20, 20, KEY)
    p.disc(8, 8, 6, DARK)                # a magnifying glass
    p.disc(8, 8, 4, SKY)
    p.put(6, 6, WHITE)
    p.put(7, 6, WHITE)
    for i in range(6):
        p.rect(12 + i, 12 + i, 13 + i, 13 + i, BROWN)
    return p


def new():
    p = Picture(20, 20, KEY)
    p.rect(4, 2, 15, 18, WHITE)          # a blank page
    p.frame(4, 2, 15, 18, DARK)
    p.line(12, 2, 15, 5, DARK)
    for x, y in ((15, 2), (16, 3), (16, 2)):
        p.put(x, y, KEY)
    for d in (-2, -1, 0, 1, 2):          # a star: new
        p.put(15 + d, 15, GOLD)
        p.put(15, 15 + d, GOLD)
    p.put(15, 15, YELLOW)
    return p


def compile_():
    p = Picture(20, 20, KEY)
    p.rect(8, 2, 18, 18, WHITE)          # the host's page
    p.frame(8, 2, 18, 18, DARK)
    for y in (5, 8, 14, 16):
        p.line(10, y, 16, y, SHADOW)
    for d in (-1, 0, 1):                 # an arrow into it
        p.line(1, 11 + d, 9, 11 + d, GREEN)
    for i in range(4):
        p.line(8 + i, 7 + i, 8 + i, 15 - i, GREEN)
    return p


def letter_a(p, c):
    for y in range(2, 13):
        half = (y - 2) * 5 // 10
        p.put(9 - half, y, c)
        p.put(10 - half, y, c)
        p.put(10 + half, y, c)
        p.put(11 + half, y, c)
    p.line(8, 9, 12, 9, c)


def text_colour():
    p = Picture(20, 20, KEY)
    letter_a(p, BLACK)
    p.rect(2, 15, 17, 18, RED)           # the colour under the letter
    return p


def back_colour():
    p = Picture(20, 20, KEY)
    p.rect(2, 2, 17, 17, SKY)            # a coloured ground behind the letter
    p.frame(2, 2, 17, 17, DARK)
    letter_a(p, WHITE)
    return p


def size():
    p = Picture(20, 20, KEY)
    p.frame(3, 5, 16, 14, DARK)          # the applet's box with arrows across it
    p.line(5, 9, 14, 9, BLUE)
    p.line(5, 10, 14, 10, BLUE)
    for i in range(3):
        p.line(5 + i, 9 - i, 5 + i, 10 + i, BLUE)
        p.line(14 - i, 9 - i, 14 - i, 10 + i, BLUE)
    p.line(9, 1, 9, 18, RED)
    p.line(10, 1, 10, 18, RED)
    for i in range(3):
        p.line(9 - i, 1 + i, 10 + i, 1 + i, RED)
        p.line(9 - i, 18 - i, 10 + i, 18 - i, RED)
    return p


def exit_():
    p = Picture(20, 20, KEY)
    p.rect(7, 2, 17, 18, BROWN)          # a door
    p.frame(7, 2, 17, 18, DARK)
    p.rect(9, 4, 15, 16, (160, 100, 40))
    p.put(14, 10, YELLOW)
    for d in (-1, 0, 1):                 # an arrow out of it
        p.line(1, 10 + d, 10, 10 + d, RED)
    for i in range(4):
        p.line(1 + i, 10 - i, 1 + i, 10 + i, RED)
    return p


GLYPHS = {
    "glyphery_bold.bmp": bold,
    "glyphery_italic.bmp": italic,
    "glyphery_preview.bmp": preview,
    "glyphery_new.bmp": new,
    "glyphery_compile.bmp": compile_,
    "glyphery_textcolour.bmp": text_colour,
    "glyphery_backcolour.bmp": back_colour,
    "glyphery_size.bmp": size,
    "glyphery_exit.bmp": exit_,
}

if __name__ == "__main__":
    save_keyed_glyphs(GLYPHS)
