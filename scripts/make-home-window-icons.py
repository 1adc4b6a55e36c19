#!/usr/bin/env python3
"""Draws the home window's own pictures under resources/home/images/: the
title row's minimise and close buttons with their hover looks, the module
bar's meeting, contacts, folder and settings icons (normal and checked), the
side menus' entry icons, the red dot of the menu and the join page's icon.
Shapes are drawn on a 64-unit square and scaled to each picture's size (twice
the size the window shows, for scaled screens). Run from the repository root;
needs nothing beyond the standard library."""

import math

from pngdraw import arc, coverage, ring, segment, write_png

OUT = "resources/home/images"
WHITE = (255, 255, 255)
BLUE = (56, 118, 255)
RED = (245, 63, 63)
GREY = (102, 102, 110)
DARK = (57, 57, 70)

# Stroke half-width in units of the 64-unit square.
STROKE = 2.4


def outline(px, py, left, top, right, bottom, radius=0.0):
    # Distance to the outline of a rectangle with rounded corners.
    cx = min(max(px, left + radius), right - radius)
    cy = min(max(py, top + radius), bottom - radius)
    inside = left <= px <= right and top <= py <= bottom
    if radius > 0 and (cx != px or cy != py) and (px < left + radius or px > right - radius) \
            and (py < top + radius or py > bottom - radius):
        return abs(math.hypot(px - cx, py - cy) - radius)
    if inside:
        return min(px - left, right - px, py - top, bottom - py)
    dx = max(left - px, 0, px - right)
    dy = max(top - py, 0, py - bottom)
    return math.hypot(dx, dy)


def disc(px, py, cx, cy, r):
    # A dot: the stroke around a point grows it by the stroke width.
    return math.hypot(px - cx, py - cy) - r


def polygon_inside(px, py, points):
    inside = False
    for i in range(len(points)):
        (ax, ay), (bx, by) = points[i], points[i - 1]
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return inside


# ---- Glyphs: distance to the drawn lines, in 64 units --------------------------------------------

def camera(x, y):
    body = outline(x, y, 10, 20, 42, 44, 4)
    lens = min(segment(x, y, 42, 28, 54, 21), segment(x, y, 54, 21, 54, 43), segment(x, y, 54, 43, 42, 36))
    return min(body, lens)


def person(x, y):
    head = ring(x, y, 32, 22, 8)
    shoulders = arc(x, y, 32, 52, 17, 180, 360)
    return min(head, shoulders)


def gear(x, y):
    # A filled wheel with eight teeth and a hole; filled shapes give their
    # signed distance plus the stroke, so the stroke does not grow them.
    r = math.hypot(x - 32, y - 32)
    angle = math.atan2(y - 32, x - 32)
    tooth = max(-1.0, min(1.0, 3 * math.cos(8 * angle)))
    outer = 17 + 4 * tooth
    return max(r - outer, 7 - r) + STROKE


def folder(x, y):
    # Filled, as the module bar's unchecked folder (make-home-module-icons.py) is.
    tab = 10.7 <= x <= 29.3 and 13.3 <= y <= 20
    body = 10.7 <= x <= 53.3 and 18.7 <= y <= 50.7
    return STROKE - 1 if tab or body else STROKE + 1


def join(x, y):
    door = min(segment(x, y, 34, 14, 50, 14), segment(x, y, 50, 14, 50, 50), segment(x, y, 50, 50, 34, 50))
    arrow = min(segment(x, y, 12, 32, 40, 32), segment(x, y, 40, 32, 31, 23), segment(x, y, 40, 32, 31, 41))
    return min(door, arrow)


def share_screen(x, y):
    screen = outline(x, y, 10, 14, 54, 44, 3)
    arrow = min(segment(x, y, 32, 21, 32, 37), segment(x, y, 32, 21, 25, 28), segment(x, y, 32, 21, 39, 28))
    stand = segment(x, y, 22, 52, 42, 52)
    return min(screen, arrow, stand)


def start(x, y):
    return min(camera(x, y), segment(x, y, 26, 26, 26, 38), segment(x, y, 20, 32, 32, 32))


def host(x, y):
    star = []
    for i in range(10):
        r = 20 if i % 2 == 0 else 8.5
        a = math.radians(-90 + 36 * i)
        star.append((32 + r * math.cos(a), 34 + r * math.sin(a)))
    return min(segment(x, y, *star[i - 1], *star[i]) for i in range(10))


def live(x, y):
    play = [(27, 22), (27, 42), (43, 32)]
    triangle = -STROKE if polygon_inside(x, y, play) else 99
    return min(ring(x, y, 32, 32, 21), triangle)


def calendar(x, y):
    page = outline(x, y, 12, 16, 52, 52, 4)
    rings = min(segment(x, y, 23, 10, 23, 20), segment(x, y, 41, 10, 41, 20))
    line = segment(x, y, 12, 27, 52, 27)
    dots = min(disc(x, y, cx, cy, 0.4) for cx in (23, 32, 41) for cy in (36, 44))
    return min(page, rings, line, dots)


def book(x, y):
    left = min(segment(x, y, 32, 18, 32, 50), segment(x, y, 32, 18, 12, 14), segment(x, y, 12, 14, 12, 46),
               segment(x, y, 12, 46, 32, 50))
    right = min(segment(x, y, 32, 18, 52, 14), segment(x, y, 52, 14, 52, 46), segment(x, y, 52, 46, 32, 50))
    return min(left, right)


def sliders(x, y):
    lines = min(segment(x, y, 12, cy, 52, cy) for cy in (18, 32, 46))
    knobs = min(disc(x, y, cx, cy, 2.5) for cx, cy in ((40, 18), (22, 32), (36, 46)))
    return min(lines, knobs)


def cloud(x, y):
    shape = min(math.hypot(x - 24, y - 36) - 10, math.hypot(x - 36, y - 30) - 13, math.hypot(x - 44, y - 38) - 8)
    base = 0 if 24 <= x <= 44 and 36 <= y <= 46 else 99
    inside = shape < 0 or base == 0
    bottom = segment(x, y, 24, 46, 44, 46)
    if inside:
        return min(abs(shape) if y < 45 else 99, bottom)
    return min(abs(shape), bottom)


def record(x, y):
    return min(ring(x, y, 32, 32, 20), disc(x, y, 32, 32, 5))


def microphone(x, y):
    body = outline(x, y, 25, 10, 39, 38, 7)
    cup = arc(x, y, 32, 30, 15, 0, 180)
    stem = min(segment(x, y, 32, 45, 32, 53), segment(x, y, 24, 53, 40, 53))
    return min(body, cup, stem)


def background(x, y):
    frame = outline(x, y, 10, 12, 54, 52, 4)
    head = ring(x, y, 32, 27, 7)
    shoulders = arc(x, y, 32, 52, 14, 180, 360)
    return min(frame, head, shoulders)


def grid(x, y):
    return min(outline(x, y, 12, 12, 28, 28, 3), outline(x, y, 36, 12, 52, 28, 3), outline(x, y, 12, 36, 28, 52, 3),
               outline(x, y, 36, 36, 52, 52, 3))


def bubble(x, y):
    body = outline(x, y, 10, 14, 54, 44, 6)
    tail = min(segment(x, y, 20, 44, 18, 54), segment(x, y, 18, 54, 30, 44))
    dots = min(disc(x, y, cx, 29, 0.8) for cx in (22, 32, 42))
    return min(body, tail, dots)


def info(x, y):
    return min(ring(x, y, 32, 32, 21), segment(x, y, 32, 30, 32, 43), disc(x, y, 32, 21.5, 0.6))


def cross(x, y):
    return min(segment(x, y, 16, 16, 48, 48), segment(x, y, 48, 16, 16, 48))


def dash(x, y):
    return segment(x, y, 14, 32, 50, 32)


# ---- Pictures ----------------------------------------------------------------------------------

def line_picture(glyph, side, colour, alpha=1.0, stroke=STROKE, tile=None):
    """A glyph in one colour at `side` pixels; on a rounded tile when one is given."""
    scale = 64.0 / side

    def pixel(px, py):
        x, y = px * scale, py * scale
        ink = coverage((glyph(x, y) - stroke) / scale)
        if tile is None:
            return (*colour, int(255 * alpha * ink))
        r, g, b = tile
        # Rounded square filling the picture, corner radius 14 units.
        qx, qy = abs(x - 32) - 16, abs(y - 32) - 16
        edge = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - 14
        body = coverage(edge / scale)
        mixed = tuple(int(c + (w - c) * ink) for c, w in zip((r, g, b), colour))
        return (*mixed, int(255 * body))
    return pixel


def red_dot(side):
    def pixel(px, py):
        return (*RED, int(255 * coverage(math.hypot(px - side / 2, py - side / 2) - side / 2 + 0.5)))
    return pixel


def main():
    # Title row: 12x12 icons shown on white; hover darkens the minimise line and turns the cross red.
    write_png(f"{OUT}/home_min.png", (24, 24), line_picture(dash, 24, GREY, stroke=3.2))
    write_png(f"{OUT}/home_min_hover.png", (24, 24), line_picture(dash, 24, BLUE, stroke=3.2))
    write_png(f"{OUT}/home_close.png", (24, 24), line_picture(cross, 24, GREY, stroke=3.2))
    write_png(f"{OUT}/home_close_hover.png", (24, 24), line_picture(cross, 24, RED, stroke=3.2))

    # Module bar: 24x24 icons, white on the blue bar; the checked look is fully opaque, the hover look on a tile.
    for name, glyph in (("menu_meeting", camera), ("menu_contact", person), ("menu_setting", gear)):
        write_png(f"{OUT}/{name}_normal.png", (48, 48), line_picture(glyph, 48, WHITE, alpha=0.8))
        write_png(f"{OUT}/{name}_click.png", (48, 48), line_picture(glyph, 48, WHITE))
        # Under the pointer: the glyph on the checked look's darker blue.
        write_png(f"{OUT}/{name}_hover.png", (48, 48), line_picture(glyph, 48, WHITE, tile=(43, 97, 216)))
    write_png(f"{OUT}/menu_share_center_click.png", (48, 48), line_picture(folder, 48, WHITE))
    write_png(f"{OUT}/menu_share_center_hover.png", (48, 48), line_picture(folder, 48, WHITE, tile=(43, 97, 216)))

    # Side menus: 32x32 white glyphs on coloured tiles.
    entries = {
        "goto_conf": (join, BLUE),
        "share_screen": (share_screen, (0, 180, 120)),
        "sponsor_conf": (start, (255, 142, 36)),
        "host_meeting": (host, (124, 92, 255)),
        "my_live": (live, RED),
        "my_conf": (calendar, (22, 170, 200)),
        "main_course": (book, (90, 110, 230)),
        "setting_general": (sliders, BLUE),
        "setting_cloud_room": (cloud, (22, 170, 200)),
        "setting_recording": (record, RED),
        "setting_audio": (microphone, (0, 180, 120)),
        "setting_video": (camera, (255, 142, 36)),
        "setting_background": (background, (124, 92, 255)),
        "setting_manager": (grid, (90, 110, 230)),
        "setting_feedback": (bubble, (0, 180, 120)),
        "setting_about": (info, BLUE),
    }
    for name, (glyph, tile) in entries.items():
        write_png(f"{OUT}/entry_{name}.png", (64, 64), line_picture(glyph, 64, WHITE, tile=tile))
    write_png(f"{OUT}/join_meeting.png", (68, 68), line_picture(join, 68, WHITE, tile=BLUE))
    write_png(f"{OUT}/redpoint.png", (14, 14), red_dot(14))


if __name__ == "__main__":
    main()
