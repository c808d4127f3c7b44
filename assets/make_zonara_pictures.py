#!/usr/bin/env python3
"""Draws the image map editor's own pictures into assets/zonara/ as RGBA PNG
files: the seven region cursors (32 x 32, hot spot noted beside each) and the
tool bar glyphs (24 x 24).

Run it again after changing a picture here; the files are committed so the
build needs no Python.
"""
import math
import os

from picturekit import HERE, Picture, save_png

OUT = os.path.join(HERE, "zonara")

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
BLUE = (0, 64, 200, 255)
SKY = (120, 170, 235, 255)
RED = (200, 0, 0, 255)
GREEN = (0, 140, 0, 255)
YELLOW = (250, 215, 40, 255)
BROWN = (150, 100, 30, 255)


class Canvas(Picture):
    """A square RGBA picture, clear to start with, saved as PNG into zonara/."""

    def __init__(self, size):
        super().__init__(size, size, CLEAR)
        self.size = size

    def circle(self, cx, cy, r, c):
        for i in range(360):
            a = math.radians(i)
            self.put(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), c)

    def outlined(self):
        """Gives every drawn pixel a white rim so a cursor shows on dark pictures."""
        out = [row[:] for row in self.px]
        for y in range(self.size):
            for x in range(self.size):
                if self.px[y][x] != CLEAR:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.size and 0 <= ny < self.size and self.px[ny][nx] == BLACK:
                        out[y][x] = WHITE
                        break
        self.px = out
        return self

    def save(self, name):
        save_png(os.path.join(OUT, name), self.size, self.size, self.px)


def crosshair(c):
    """A cross with its hot spot at (8, 8); the shape sits right of and below it."""
    c.line(8, 1, 8, 15, BLACK)
    c.line(1, 8, 15, 8, BLACK)
    return c


def arrows(c, cx, cy, n):
    c.line(cx - n, cy, cx + n, cy, BLACK)
    c.line(cx, cy - n, cx, cy + n, BLACK)
    for s in (-1, 1):
        c.line(cx + s * n, cy, cx + s * (n - 3), cy - 3, BLACK)
        c.line(cx + s * n, cy, cx + s * (n - 3), cy + 3, BLACK)
        c.line(cx, cy + s * n, cx - 3, cy + s * (n - 3), BLACK)
        c.line(cx, cy + s * n, cx + 3, cy + s * (n - 3), BLACK)


def move_region():
    c = Canvas(32)
    arrows(c, 15, 15, 12)
    return c.outlined()


def draw_rect():
    c = crosshair(Canvas(32))
    c.frame(14, 14, 28, 24, BLACK)
    return c.outlined()


def draw_circle():
    c = crosshair(Canvas(32))
    c.circle(22, 22, 7, BLACK)
    return c.outlined()


def draw_poly():
    c = crosshair(Canvas(32))
    pts = [(14, 26), (20, 13), (29, 19), (25, 28)]
    for a, b in zip(pts, pts[1:] + pts[:1]):
        c.line(a[0], a[1], b[0], b[1], BLACK)
    return c.outlined()


def resize_rect():
    c = Canvas(32)
    c.frame(6, 6, 25, 25, BLACK)
    c.line(12, 12, 20, 20, BLACK)
    c.line(20, 20, 16, 20, BLACK)
    c.line(20, 20, 20, 16, BLACK)
    return c.outlined()


def resize_circle():
    c = Canvas(32)
    c.circle(15, 15, 10, BLACK)
    c.line(15, 15, 28, 15, BLACK)
    c.line(28, 15, 25, 12, BLACK)
    c.line(28, 15, 25, 18, BLACK)
    return c.outlined()


def resize_poly():
    c = Canvas(32)
    c.rect(13, 13, 17, 17, BLACK)
    arrows(c, 15, 15, 10)
    return c.outlined()


# Hot spots, as the cursors are drawn (the region code keeps the same table).
CURSORS = {
    "cur_moveregion.png": move_region,     # 15, 15
    "cur_drawrect.png": draw_rect,         # 8, 8
    "cur_drawcircle.png": draw_circle,     # 8, 8
    "cur_drawpoly.png": draw_poly,         # 8, 8
    "cur_resizerect.png": resize_rect,     # 15, 15
    "cur_resizecircle.png": resize_circle, # 15, 15
    "cur_resizepoly.png": resize_poly,     # 15, 15
}


def page(c):
    c.rect(5, 2, 18, 21, WHITE)
    c.frame(5, 2, 18, 21, BLACK)
    c.line(15, 2, 18, 5, BLACK)


def glyph_new():
    c = Canvas(24)
    page(c)
    c.disc(15, 15, 3, YELLOW)
    return c


def glyph_load():
    c = Canvas(24)
    c.rect(2, 8, 19, 19, YELLOW)
    c.frame(2, 8, 19, 19, BROWN)
    c.rect(5, 12, 22, 20, (255, 235, 120, 255))
    c.frame(5, 12, 22, 20, BROWN)
    c.line(14, 3, 20, 3, BLACK)
    c.line(20, 3, 20, 8, BLACK)
    return c


def glyph_save():
    c = Canvas(24)
    c.rect(3, 3, 20, 20, BLUE)
    c.rect(6, 3, 17, 9, WHITE)
    c.rect(7, 13, 16, 20, LIGHT)
    c.frame(3, 3, 20, 20, BLACK)
    return c


def glyph_rect():
    c = Canvas(24)
    c.rect(3, 5, 20, 18, SKY)
    c.frame(3, 5, 20, 18, BLACK)
    return c


def glyph_circle():
    c = Canvas(24)
    c.disc(11, 11, 8, SKY)
    c.circle(11, 11, 8, BLACK)
    return c


def glyph_poly():
    c = Canvas(24)
    pts = [(3, 18), (8, 3), (20, 8), (17, 20)]
    for a, b in zip(pts, pts[1:] + pts[:1]):
        c.line(a[0], a[1], b[0], b[1], BLACK)
    for x, y in pts:
        c.rect(x - 1, y - 1, x + 1, y + 1, BLUE)
    return c


def glyph_delete():
    c = Canvas(24)
    for d in range(-1, 2):
        c.line(4 + d, 4, 19 + d, 19, RED)
        c.line(19 + d, 4, 4 + d, 19, RED)
    return c


def glyph_compile():
    c = Canvas(24)
    page(c)
    for i, ch in enumerate((6, 9, 12)):
        c.line(8, ch + 3, 15, ch + 3, GREY)
    c.line(2, 12, 8, 12, GREEN)
    c.line(8, 12, 5, 9, GREEN)
    c.line(8, 12, 5, 15, GREEN)
    return c


def glyph_exit():
    c = Canvas(24)
    c.rect(4, 2, 15, 21, BROWN)
    c.frame(4, 2, 15, 21, BLACK)
    c.rect(12, 11, 13, 12, YELLOW)
    c.line(16, 11, 22, 11, RED)
    c.line(22, 11, 19, 8, RED)
    c.line(22, 11, 19, 14, RED)
    return c


GLYPHS = {
    "btn_new.png": glyph_new,
    "btn_load.png": glyph_load,
    "btn_save.png": glyph_save,
    "btn_rect.png": glyph_rect,
    "btn_circle.png": glyph_circle,
    "btn_poly.png": glyph_poly,
    "btn_delete.png": glyph_delete,
    "btn_compile.png": glyph_compile,
    "btn_exit.png": glyph_exit,
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, draw in {**CURSORS, **GLYPHS}.items():
        draw().save(name)
