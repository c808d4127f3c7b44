#!/usr/bin/env python3
"""Draws the table editor's own pictures: the seven toolbar glyphs, the
fifteen object palette pictures (bitmaps/tabrune_*.bmp, 24-bit BMP) and the
open-hand cursor shown over the palette (cursors/handopen.png, with alpha).

Run it again after changing a picture here; the files are committed so the
build needs no Python. The glyphs and palette pictures are transparent where
they show the colour of their bottom-left pixel (magenta here).
"""
import os

from picturekit import (BLACK, BLUE, BROWN, DARK, GOLD, GREEN, HERE, KEY, RED, SHADOW, SKY, WHITE, YELLOW,
                        Picture, save_keyed_glyphs, save_png)

CURSORS = os.path.join(HERE, "cursors")

FACE = (192, 192, 192)
NAVY = (0, 0, 128)

# A small pixel font: each glyph is rows of "#" and ".", 5 rows high.
FONT = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "a": ["...", "##.", "..#", "#.#", ".##"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "e": ["...", "###", "###", "#..", "###"],
    "s": ["...", "###", "##.", "..#", "###"],
    "t": [".#.", "###", ".#.", ".#.", ".##"],
    "G": ["###", "#..", "#.#", "#.#", "###"],
    "o": ["...", "###", "#.#", "#.#", "###"],
    "<": ["..#", ".#.", "#..", ".#.", "..#"],
    ">": ["#..", ".#.", "..#", ".#.", "#.."],
    "?": ["##.", "..#", ".#.", "...", ".#."],
    "/": ["..#", "..#", ".#.", "#..", "#.."],
    "*": ["...", "#.#", ".#.", "#.#", "..."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
}


def text(p, x, y, s, c, scale=1):
    """Writes s with its top-left corner at (x, y); answers the width used."""
    x0 = x
    for ch in s:
        rows = FONT[ch]
        for j, row in enumerate(rows):
            for i, v in enumerate(row):
                if v == "#":
                    p.rect(x + i * scale, y + j * scale, x + i * scale + scale - 1, y + j * scale + scale - 1, c)
        x += (len(rows[0]) + 1) * scale
    return x - x0


def bevel(p, x0, y0, x1, y1, raised=True):
    """A 3-D edge: light top-left and dark bottom-right (the other way sunken)."""
    light, dark = (WHITE, SHADOW) if raised else (SHADOW, WHITE)
    p.line(x0, y0, x1, y0, light)
    p.line(x0, y0, x0, y1, light)
    p.line(x0, y1, x1, y1, dark)
    p.line(x1, y0, x1, y1, dark)


def star(p, cx, cy, r, c):
    for d in range(-r, r + 1):
        p.put(cx + d, cy, c)
        p.put(cx, cy + d, c)
    for d in range(-(r // 2), r // 2 + 1):
        p.put(cx + d, cy + d, c)
        p.put(cx + d, cy - d, c)


def grid(p, x0, y0, cols, rows, cw, ch, header=BLUE):
    p.rect(x0, y0, x0 + cols * cw, y0 + rows * ch, WHITE)
    if header:
        p.rect(x0, y0, x0 + cols * cw, y0 + ch, header)
    for i in range(cols + 1):
        p.line(x0 + i * cw, y0, x0 + i * cw, y0 + rows * ch, DARK)
    for j in range(rows + 1):
        p.line(x0, y0 + j * ch, x0 + cols * cw, y0 + j * ch, DARK)


# ---- toolbar glyphs, 24 x 24 ------------------------------------------------

def new_button():
    p = Picture(24, 24, KEY)
    grid(p, 2, 7, 3, 3, 6, 5)
    star(p, 19, 4, 3, GOLD)
    p.put(19, 4, YELLOW)
    return p


def wizard_button():
    p = Picture(24, 24, KEY)
    grid(p, 1, 9, 3, 3, 5, 4, header=GREEN)
    for d in (0, 1):
        p.line(9 + d, 22, 19 + d, 8, BROWN)
    p.line(18, 9, 20, 7, WHITE)
    star(p, 20, 5, 4, GOLD)
    p.put(20, 5, YELLOW)
    return p


def preview_button():
    p = Picture(24, 24, KEY)
    p.rect(1, 2, 20, 18, WHITE)
    p.rect(1, 2, 20, 5, NAVY)
    p.frame(1, 2, 20, 18, DARK)
    for y in (8, 11, 14):
        p.line(4, y, 12, y, SHADOW)
    # a magnifying glass over the page
    p.disc(14, 13, 5, DARK)
    p.disc(14, 13, 4, SKY)
    p.disc(13, 12, 1, WHITE)
    for d in range(3):
        p.line(18 + d, 17, 22, 21 - d, BROWN)
    return p


def open_button():
    p = Picture(24, 24, KEY)
    p.rect(2, 6, 9, 8, GOLD)            # tab
    p.rect(2, 8, 19, 19, GOLD)          # back of the folder
    p.frame(2, 6, 19, 19, BROWN)
    for y in range(11, 20):             # front flap, opened towards the viewer
        x0 = 5 - (y - 11) // 3
        p.line(x0, y, 22 - (y - 11) // 3, y, YELLOW)
    p.line(5, 11, 22, 11, BROWN)
    p.line(22, 11, 19, 19, BROWN)
    p.line(5, 11, 2, 19, BROWN)
    p.line(2, 19, 19, 19, BROWN)
    # an arrow coming out
    p.line(15, 5, 20, 1, GREEN)
    p.line(20, 1, 20, 4, GREEN)
    p.line(20, 1, 17, 1, GREEN)
    return p


def save_button():
    p = Picture(24, 24, KEY)
    p.rect(2, 2, 21, 21, BLUE)
    p.frame(2, 2, 21, 21, NAVY)
    p.rect(6, 3, 17, 9, WHITE)          # label
    p.line(7, 5, 15, 5, SHADOW)
    p.line(7, 7, 13, 7, SHADOW)
    p.rect(7, 14, 16, 21, FACE)         # shutter
    p.rect(13, 15, 15, 20, DARK)
    p.put(2, 2, KEY)
    return p


def compile_button():
    p = Picture(24, 24, KEY)
    p.rect(9, 2, 22, 21, WHITE)         # the host's document
    p.frame(9, 2, 22, 21, DARK)
    text(p, 11, 4, "</>", BLUE)
    for y in (12, 15, 18):
        p.line(12, y, 20, y, SHADOW)
    # a green arrow into it
    for d in range(-1, 2):
        p.line(1, 12 + d, 10, 12 + d, GREEN)
    for i in range(5):
        p.line(9 + i, 8 + i, 9 + i, 16 - i, GREEN)
    return p


def exit_button():
    p = Picture(24, 24, KEY)
    p.rect(8, 2, 20, 21, BROWN)         # a door, half open
    p.frame(8, 2, 20, 21, DARK)
    p.rect(10, 4, 18, 19, (160, 100, 40))
    p.put(17, 12, YELLOW)
    p.put(17, 13, YELLOW)
    for d in range(-1, 2):
        p.line(1, 12 + d, 11, 12 + d, RED)
    for i in range(4):
        p.line(1 + i, 12 - i, 1 + i, 12 + i, RED)
    return p


# ---- palette pictures, 32 x 32 ----------------------------------------------

def field(p, x0, y0, x1, y1, fill=WHITE):
    """A sunken entry field."""
    p.rect(x0, y0, x1, y1, fill)
    bevel(p, x0, y0, x1, y1, raised=False)
    bevel(p, x0 + 1, y0 + 1, x1 - 1, y1 - 1, raised=False)


def button_face(p, x0, y0, x1, y1):
    p.rect(x0, y0, x1, y1, FACE)
    p.frame(x0, y0, x1, y1, BLACK)
    bevel(p, x0 + 1, y0 + 1, x1 - 1, y1 - 1, raised=True)


def pal_text():
    p = Picture(32, 32, KEY)
    text(p, 3, 4, "A", NAVY, scale=3)
    text(p, 16, 10, "a", NAVY, scale=2)
    for y in (23, 27):
        p.line(3, y, 28, y, DARK)
    return p


def pal_url():
    p = Picture(32, 32, KEY)
    # two chain links
    for cx, cy in ((10, 11), (20, 11)):
        p.disc(cx, cy, 5, BLUE)
        p.disc(cx, cy, 3, KEY)
    p.line(3, 22, 28, 22, BLUE)
    p.line(3, 23, 28, 23, BLUE)
    p.line(3, 26, 20, 26, BLUE)
    p.line(3, 27, 20, 27, BLUE)
    return p


def pal_html_image():
    p = Picture(32, 32, KEY)
    p.rect(2, 4, 29, 27, SKY)
    p.frame(2, 4, 29, 27, DARK)
    p.disc(22, 10, 3, YELLOW)
    for i in range(11):                 # two hills
        p.line(3 + i, 26 - i, 25 - i, 26 - i, GREEN)
    for i in range(7):
        p.line(16 + i, 26 - i, 28 - i, 26 - i, (0, 110, 0))
    return p


def pal_unknown():
    p = Picture(32, 32, KEY)
    p.rect(2, 6, 29, 25, (255, 255, 225))
    p.frame(2, 6, 29, 25, DARK)
    text(p, 4, 11, "<?>", RED, scale=2)
    return p


def pal_table():
    p = Picture(32, 32, KEY)
    grid(p, 2, 4, 4, 4, 7, 6)
    return p


def pal_text_box():
    p = Picture(32, 32, KEY)
    field(p, 1, 10, 30, 21)
    p.line(6, 13, 6, 18, BLACK)         # the caret
    p.line(5, 13, 7, 13, BLACK)
    p.line(5, 18, 7, 18, BLACK)
    return p


def pal_list_box():
    p = Picture(32, 32, KEY)
    field(p, 1, 10, 30, 21)
    button_face(p, 20, 12, 28, 19)
    for i in range(3):
        p.line(22 + i, 14 + i, 26 - i, 14 + i, BLACK)
    p.line(5, 15, 15, 15, SHADOW)
    return p


def pal_radio():
    p = Picture(32, 32, KEY)
    p.disc(15, 15, 9, SHADOW)
    p.disc(15, 15, 8, WHITE)
    p.disc(15, 15, 4, BLACK)
    return p


def pal_check():
    p = Picture(32, 32, KEY)
    field(p, 6, 6, 25, 25)
    for d in range(3):                  # the tick
        p.line(10, 14 + d, 14, 18 + d, BLACK)
        p.line(14, 18 + d, 21, 11 + d, BLACK)
    return p


def pal_text_area():
    p = Picture(32, 32, KEY)
    field(p, 1, 3, 30, 28)
    p.rect(24, 5, 28, 26, FACE)         # scroll bar
    button_face(p, 24, 5, 28, 9)
    button_face(p, 24, 22, 28, 26)
    for y in (7, 11, 15, 19, 23):
        p.line(5, y, 20, y, SHADOW)
    return p


def pal_reset_button():
    p = Picture(32, 32, KEY)
    button_face(p, 1, 8, 30, 23)
    text(p, 6, 13, "Reset", BLACK)
    return p


def pal_submit_button():
    p = Picture(32, 32, KEY)
    button_face(p, 1, 8, 30, 23)
    text(p, 10, 13, "Go", BLACK)
    p.line(19, 15, 25, 15, GREEN)
    p.line(19, 16, 25, 16, GREEN)
    p.line(23, 13, 25, 15, GREEN)
    p.line(23, 18, 25, 16, GREEN)
    return p


def pal_password():
    p = Picture(32, 32, KEY)
    field(p, 1, 10, 30, 21)
    for x in (5, 12, 19):
        text(p, x, 13, "*", BLACK, scale=1)
        p.put(x + 1, 15, BLACK)
    return p


def pal_hidden():
    p = Picture(32, 32, KEY)
    # a dashed outline of a field
    for x in range(1, 31, 3):
        p.line(x, 10, x + 1, 10, SHADOW)
        p.line(x, 21, x + 1, 21, SHADOW)
    for y in range(10, 22, 3):
        p.line(1, y, 1, y + 1, SHADOW)
        p.line(30, y, 30, y + 1, SHADOW)
    # a closed eye
    for x in range(9, 23):
        dy = round(((x - 16) ** 2) / 14)
        p.put(x, 18 - dy, DARK)
    for x0, x1 in ((11, 10), (16, 16), (21, 22)):  # lashes
        p.line(x0, 19, x1, 21, DARK)
    return p


def pal_image():
    p = Picture(32, 32, KEY)
    button_face(p, 1, 4, 30, 27)
    p.rect(5, 8, 26, 23, SKY)
    p.disc(21, 12, 2, YELLOW)
    for i in range(8):
        p.line(6 + i, 22 - i, 20 - i, 22 - i, GREEN)
    return p


# ---- the open-hand cursor, 32 x 32 with alpha -------------------------------

HAND = [
    "      ##        ",
    "   ## #.###     ",
    "  #..##..#.#    ",
    "  #..##..#..#   ",
    "   #..#..#..#.# ",
    "   #..#..#..##.#",
    " ##.#........#.#",
    "#..##..........#",
    "#...#.........# ",
    " #............# ",
    "  #...........# ",
    "  #..........#  ",
    "   #.........#  ",
    "    #.......#   ",
    "     #......#   ",
    "     #......#   ",
]
HAND_HOTSPOT = (16, 16)  # in the 32 x 32 picture; also set where the cursor is made


def hand_cursor_rgba():
    size = 32
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for y, line in enumerate(HAND):
        for x, ch in enumerate(line):
            if ch == " ":
                continue
            colour = (0, 0, 0, 255) if ch == "#" else (255, 255, 255, 255)
            for dy in (0, 1):
                for dx in (0, 1):
                    rows[y * 2 + dy][x * 2 + dx] = colour
    return size, rows


GLYPHS = {
    "tabrune_preview.bmp": preview_button,
    "tabrune_new.bmp": new_button,
    "tabrune_wizard.bmp": wizard_button,
    "tabrune_open.bmp": open_button,
    "tabrune_save.bmp": save_button,
    "tabrune_compile.bmp": compile_button,
    "tabrune_exit.bmp": exit_button,
}

PALETTE = {
    "tabrune_imgtext.bmp": pal_text,
    "tabrune_imgurl.bmp": pal_url,
    "tabrune_imghtmlimage.bmp": pal_html_image,
    "tabrune_imgunknown.bmp": pal_unknown,
    "tabrune_imgtable.bmp": pal_table,
    "tabrune_imgtextbox.bmp": pal_text_box,
    "tabrune_imglistbox.bmp": pal_list_box,
    "tabrune_imgradio.bmp": pal_radio,
    "tabrune_imgcheck.bmp": pal_check,
    "tabrune_imgtextarea.bmp": pal_text_area,
    "tabrune_imgresetbutton.bmp": pal_reset_button,
    "tabrune_imgsubmitbutton.bmp": pal_submit_button,
    "tabrune_imgpassword.bmp": pal_password,
    "tabrune_imghidden.bmp": pal_hidden,
    "tabrune_imgimage.bmp": pal_image,
}

if __name__ == "__main__":
    save_keyed_glyphs({**GLYPHS, **PALETTE})
    size, rows = hand_cursor_rgba()
    save_png(os.path.join(CURSORS, "handopen.png"), size, size, rows)
