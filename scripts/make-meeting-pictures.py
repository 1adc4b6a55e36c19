#!/usr/bin/env python3
"""Draws the meeting pack's simple pictures (call buttons, avatar ring, network
bars, toolbar buttons) as PNG files under resources/packs/ZaZozevuvazu/res/meeting/,
and the avatar editor's placeholder under resources/avatars/meeting/.
Run from the repository root; needs nothing beyond the standard library."""

import math
import os

from pngdraw import coverage, segment, write_png

OUT = "resources/packs/ZaZozevuvazu/res/meeting"


def disc(colour, glyph=None):
    r, g, b = colour
    def pixel(x, y):
        dx, dy = x - 32, y - 32
        alpha = coverage(math.hypot(dx, dy) - 31)
        if glyph and glyph(dx, dy):
            return (255, 255, 255, int(255 * alpha))
        return (r, g, b, int(255 * alpha))
    return pixel


def pill(colour, glyph):
    r, g, b = colour
    def pixel(x, y):
        # 240 x 64: a rounded bar whose ends are half circles.
        cx = min(max(x, 32), 208)
        alpha = coverage(math.hypot(x - cx, y - 32) - 31)
        if glyph(x - 120, y - 32):
            return (255, 255, 255, int(255 * alpha))
        return (r, g, b, int(255 * alpha))
    return pixel


def handset(dx, dy):
    # A tilted bar with rounded ends: the telephone receiver.
    angle = math.radians(-30)
    u = dx * math.cos(angle) - dy * math.sin(angle)
    v = dx * math.sin(angle) + dy * math.cos(angle)
    return abs(u) < 15 and abs(v) < 4 or math.hypot(abs(u) - 15, v) < 6


def ring(x, y):
    distance = math.hypot(x - 45, y - 45)
    alpha = coverage(abs(distance - 42) - 1.5)
    # A brighter arc shows the turn.
    angle = (math.degrees(math.atan2(y - 45, x - 45)) + 360) % 360
    strength = 0.35 + 0.65 * (angle / 360.0)
    return (68, 181, 255, int(255 * alpha * strength))


def bars(level):
    def pixel(x, y):
        for i in range(4):
            left = 2 + i * 5
            top = 18 - (i + 1) * 4
            if left <= x < left + 3 and top <= y < 19:
                on = i < level
                colour = (0, 200, 120) if level > 2 else (255, 170, 0) if level == 2 else (245, 63, 63)
                return colour + (255,) if on else (255, 255, 255, 90)
        return (0, 0, 0, 0)
    return pixel


# Toolbar pictures: 60 x 46 (twice the buttons' 30 x 23 icon size), white
# line drawings; hover blue, disabled grey, "click" states red.
WHITE, BLUE, GREY, RED, GREEN = (255, 255, 255), (68, 181, 255), (110, 114, 128), (245, 63, 63), (0, 200, 120)


def box(px, py, left, top, right, bottom):
    # Distance to the outline of a rectangle.
    dx = max(left - px, 0, px - right)
    dy = max(top - py, 0, py - bottom)
    outside = math.hypot(dx, dy)
    if outside > 0:
        return outside
    return min(px - left, right - px, py - top, bottom - py)


def inside_box(px, py, left, top, right, bottom):
    return left <= px <= right and top <= py <= bottom


def glyph_mic(x, y, level=None):
    body = segment(x, y, 30, 10, 30, 22) - 5
    fill = None
    if level is not None and abs(x - 30) < 5 and 5 < y < 27 and y > 27 - 22 * level / 10.0:
        fill = GREEN
    arc = abs(math.hypot(x - 30, y - 20) - 10) if y > 20 else 99
    stem = min(segment(x, y, 30, 30, 30, 36), segment(x, y, 24, 37, 36, 37))
    return min(abs(body) if body > -1.5 else 99, arc, stem), fill


def glyph_camera(x, y):
    lens = min(segment(x, y, 40, 23, 50, 15), segment(x, y, 50, 15, 50, 31), segment(x, y, 50, 31, 40, 23))
    return min(box(x, y, 10, 14, 38, 32), lens)


def glyph_share(x, y):
    screen = box(x, y, 12, 9, 48, 33)
    arrow = min(segment(x, y, 30, 16, 30, 28), segment(x, y, 30, 16, 25, 21), segment(x, y, 30, 16, 35, 21))
    stand = segment(x, y, 22, 38, 38, 38)
    return min(screen, arrow, stand)


def glyph_layout(x, y):
    return min(box(x, y, 15, 8, 28, 21), box(x, y, 32, 8, 45, 21), box(x, y, 15, 25, 28, 38), box(x, y, 32, 25, 45, 38))


def glyph_record(stop):
    def draw(x, y):
        ring_line = abs(math.hypot(x - 30, y - 23) - 13)
        if stop:
            core = 0 if inside_box(x, y, 25, 18, 35, 28) else 99
        else:
            core = 0 if math.hypot(x - 30, y - 23) < 6 else 99
        return min(ring_line, core)
    return draw


def glyph_more(x, y):
    return min(math.hypot(x - cx, y - 23) - 2.5 for cx in (19, 30, 41))


def glyph_full(inward):
    def draw(x, y):
        parts = []
        for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            cx, cy = 30 + sx * 16, 23 + sy * 13
            if inward:
                cx, cy = 30 + sx * 6, 23 + sy * 4
                ex, ey = cx + sx * 9, cy + sy * 9
                parts.append(segment(x, y, cx, cy, ex, cy))
                parts.append(segment(x, y, cx, cy, cx, ey))
            else:
                parts.append(segment(x, y, cx, cy, cx - sx * 9, cy))
                parts.append(segment(x, y, cx, cy, cx, cy - sy * 9))
        return min(parts)
    return draw


def glyph_people(x, y):
    head = abs(math.hypot(x - 30, y - 15) - 6)
    shoulders = abs(math.hypot(x - 30, y - 38) - 13) if y < 38 else 99
    return min(head, shoulders)


def glyph_hand(up):
    def draw(x, y):
        tip, tail = (10, 36) if up else (36, 10)
        wing = 17 if up else 29
        return min(segment(x, y, 30, tip, 30, tail), segment(x, y, 30, tip, 22, wing), segment(x, y, 30, tip, 38, wing))
    return draw


def slashed(draw):
    def with_slash(x, y):
        return min(draw(x, y), segment(x, y, 14, 6, 46, 40))
    return with_slash


def line_picture(draw, colour):
    def pixel(x, y):
        fill = None
        result = draw(x, y)
        if isinstance(result, tuple):
            result, fill = result
        if fill and result > 0.5:
            return fill + (255,)
        alpha = coverage(result - 1.2)
        if fill and alpha < 1:
            return fill + (255,)
        return colour + (int(255 * alpha),)
    return pixel


def glyph_lock(x, y):
    # 20 x 20: a padlock for the title bar's encryption button.
    shackle = abs(math.hypot(x - 10, y - 8) - 4) if y < 9 else (min(abs(x - 6), abs(x - 14)) if y < 10 else 99)
    body = 0 if inside_box(x, y, 4, 9, 16, 17) else 99
    return min(shackle / 1.5, body)


def toolbar_pictures():
    def plain(name, draw, disable=True):
        write_png(f"{OUT}/{name}_normal.png", (60, 46), line_picture(draw, WHITE))
        write_png(f"{OUT}/{name}_hover.png", (60, 46), line_picture(draw, BLUE))
        if disable:
            write_png(f"{OUT}/{name}_disable.png", (60, 46), line_picture(draw, GREY))
    plain("more", glyph_more, False)
    plain("full_screen", glyph_full(False), False)
    plain("quit_full_screen", glyph_full(True), False)
    plain("meeting", glyph_people)
    plain("share", glyph_share)
    plain("switch_layout", glyph_layout)
    plain("start_record", glyph_record(False))
    write_png(f"{OUT}/stop_record_normal.png", (60, 46), line_picture(glyph_record(True), RED))
    write_png(f"{OUT}/stop_record_click.png", (60, 46), line_picture(glyph_record(True), BLUE))
    write_png(f"{OUT}/stop_record_disable.png", (60, 46), line_picture(glyph_record(True), GREY))
    plain("camera", glyph_camera, False)
    write_png(f"{OUT}/open_camera_click.png", (60, 46), line_picture(slashed(glyph_camera), RED))
    for level in range(0, 11):
        write_png(f"{OUT}/mic_normal_lev{level}@2x.png", (60, 46),
                  line_picture(lambda x, y, level=level: glyph_mic(x, y, level), WHITE))
    write_png(f"{OUT}/mic_hover.png", (60, 46), line_picture(lambda x, y: glyph_mic(x, y)[0], BLUE))
    write_png(f"{OUT}/open_mic_click.png", (60, 46), line_picture(slashed(lambda x, y: glyph_mic(x, y)[0]), RED))
    write_png(f"{OUT}/meeting_lock.png", (20, 20), line_picture(glyph_lock, (0, 200, 120)))
    plain("hands_up", glyph_hand(True), False)
    plain("hands_down", glyph_hand(False), False)


def page_pictures():
    # 48 x 48 (twice the page buttons' 24 x 24 icon): a white chevron, "next"
    # pointing right and "previous" left.
    def chevron(right):
        def draw(x, y):
            u = x if right else 48 - x
            return min(segment(u, y, 19, 13, 30, 24), segment(u, y, 19, 35, 30, 24)) / 1.6
        return draw
    write_png(f"{OUT}/turning_page_next.png", (48, 48), line_picture(chevron(True), WHITE))
    write_png(f"{OUT}/turning_page_pre.png", (48, 48), line_picture(chevron(False), WHITE))


def avatar_placeholder(x, y):
    # 270 x 270, the avatar editor's square: a pale field with a grey person
    # outline, shown while the user has no picture of their own.
    head = abs(math.hypot(x - 135, y - 105) - 38)
    shoulders = abs(math.hypot(x - 135, y - 230) - 78) if y < 230 else 99
    alpha = coverage(min(head, shoulders) - 3)
    field, ink = (242, 243, 245), (168, 173, 182)
    return tuple(round(f + (i - f) * alpha) for f, i in zip(field, ink)) + (255,)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(f"{OUT}/incoming_accept_normal.png", (240, 64), pill((0, 180, 42), handset))
    write_png(f"{OUT}/incoming_refuse_normal.png", (240, 64), pill((245, 63, 63), handset))
    write_png(f"{OUT}/drop_call_normal.png", (64, 64), disc((245, 63, 63), handset))
    write_png(f"{OUT}/incomming_connect@2x.png", (90, 90), ring)
    for level in range(1, 5):
        write_png(f"{OUT}/meeting_net_{level}.png", (20, 20), bars(level))
        write_png(f"{OUT}/meeting_net_{level}_hover.png", (20, 20), bars(level))
    toolbar_pictures()
    page_pictures()
    write_png("resources/avatars/meeting/contact_edit_profile.png", (270, 270), avatar_placeholder)
