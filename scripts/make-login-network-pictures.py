#!/usr/bin/env python3
"""Draws the login window's network corner pictures under resources/login/:
a pill that tells the office network (a building, blue) from the internet
(a globe, green). The corner shows them at 50 x 22; they are drawn twice that
size for scaled screens. Run from the repository root; needs nothing beyond
the standard library."""

import math

from pngdraw import coverage, ring, segment, write_png

OUT = "resources/login"
WIDTH, HEIGHT = 100, 44
WHITE = (255, 255, 255)
STROKE = 1.6


def pill(px, py):
    # Signed distance to the picture's rounded outline.
    r = HEIGHT / 2 - 1
    cx = min(max(px, 1 + r), WIDTH - 1 - r)
    return math.hypot(px - cx, py - HEIGHT / 2) - r


def building(x, y):
    # An office block with windows and a door, left of centre.
    lines = [segment(x, y, 20, 34, 20, 12), segment(x, y, 20, 12, 36, 12), segment(x, y, 36, 12, 36, 34),
             segment(x, y, 14, 34, 42, 34), segment(x, y, 26, 34, 26, 28), segment(x, y, 30, 34, 30, 28),
             segment(x, y, 26, 28, 30, 28)]
    for wy in (17, 22):
        lines += [segment(x, y, 24, wy, 25, wy), segment(x, y, 31, wy, 32, wy)]
    return min(lines)


def globe(x, y):
    # A globe with its equator and a meridian ellipse.
    cx, cy, r = 28, 22, 11
    lines = [ring(x, y, cx, cy, r), segment(x, y, cx - r, cy, cx + r, cy),
             abs(math.hypot((x - cx) / 0.45, y - cy) - r) * 0.45]
    return min(lines)


def bars(x, y):
    # Signal bars right of the glyph: the same for both networks.
    return min(segment(x, y, 58 + 8 * i, 31, 58 + 8 * i, 27 - 5 * i) for i in range(4))


def picture(glyph, colour):
    def pixel(px, py):
        body = coverage(pill(px, py))
        if body <= 0:
            return (0, 0, 0, 0)
        mark = max(coverage(glyph(px, py) - STROKE), coverage(bars(px, py) - 2.2))
        r, g, b = (round(c + (w - c) * mark) for c, w in zip(colour, WHITE))
        return (r, g, b, round(255 * body))
    return pixel


def main():
    write_png(f"{OUT}/network_office.png", (WIDTH, HEIGHT), picture(building, (56, 118, 255)))
    write_png(f"{OUT}/network_internet.png", (WIDTH, HEIGHT), picture(globe, (0, 168, 112)))


if __name__ == "__main__":
    main()
