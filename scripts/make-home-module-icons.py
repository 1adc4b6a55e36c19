#!/usr/bin/env python3
"""Draws the module bar's notice and cloud-folder icons, plain and with the
red unread dot, as 48x48 PNG files under resources/home/images/. Run from the
repository root; needs nothing beyond the standard library."""

import math

from pngdraw import coverage, write_png

OUT = "resources/home/images"
SIDE = 48
WHITE = (255, 255, 255)
RED = (245, 63, 63)


def bell(x, y):
    # A dome over a flared body, a rim and a clapper below it.
    if 10 <= y <= 34:
        half = 7 + (y - 10) * 0.45
        body = coverage(abs(x - 24) - half)
        dome = coverage(math.hypot(x - 24, y - 17) - 9) if y < 17 else 0.0
        return max(body if y >= 17 else 0.0, dome)
    if 34 < y <= 37:
        return coverage(abs(x - 24) - 19)
    return coverage(math.hypot(x - 24, y - 40) - 3.5)


def folder(x, y):
    tab = 8 <= x <= 22 and 10 <= y <= 15
    body = 8 <= x <= 40 and 14 <= y <= 38
    return 1.0 if tab or body else 0.0


def dot(x, y):
    return coverage(math.hypot(x - 40, y - 9) - 6)


def icon(shape, unread):
    def pixel(x, y):
        if unread and dot(x, y) > 0:
            return (*RED, int(255 * dot(x, y)))
        return (*WHITE, int(255 * shape(x, y)))
    return pixel


for name, shape in (("menu_notice", bell), ("menu_share_center", folder)):
    write_png(f"{OUT}/{name}_normal.png", (SIDE, SIDE), icon(shape, False))
    write_png(f"{OUT}/{name}_unread.png", (SIDE, SIDE), icon(shape, True))
