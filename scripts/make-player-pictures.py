#!/usr/bin/env python3
"""Draws the media player's pack (resources/packs/ZkPlayer/), loaded at run
time as ZkPlayer.rcc: the transport, volume, play-list and fold buttons, and
the record, tone arm and backdrop of the audio picture. Run from the
repository root; needs nothing beyond the standard library."""

import importlib.util
import math
import os

from pngdraw import arc, coverage, ring, segment, write_png

_spec = importlib.util.spec_from_file_location(
    "meeting_pictures", os.path.join(os.path.dirname(__file__), "make-meeting-pictures.py"))
mp = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(mp)

PACK = "resources/packs/ZkPlayer"
ICONS = f"{PACK}/icons"
WHITE, BLUE, GREY = mp.WHITE, mp.BLUE, mp.GREY
PRESSED = (45, 140, 220)
STATES = {"normal": WHITE, "hover": BLUE, "click": PRESSED, "disable": GREY}


def triangle(x, y, ax, ay, bx, by, cx, cy):
    # Signed distance to a filled triangle: negative inside.
    edges = [(ax, ay, bx, by), (bx, by, cx, cy), (cx, cy, ax, ay)]
    outside = [((bx_ - ax_) * (y - ay_) - (by_ - ay_) * (x - ax_)) for ax_, ay_, bx_, by_ in edges]
    inside = all(o >= 0 for o in outside) or all(o <= 0 for o in outside)
    d = min(segment(x, y, *e) for e in edges)
    return -d if inside else d


def bar(x, y, ax, ay, bx, by, half):
    return segment(x, y, ax, ay, bx, by) - half


def filled(draw, colour):
    def pixel(x, y):
        return colour + (int(255 * coverage(draw(x, y))),)
    return pixel


def stroked(draw, colour, width=1.2):
    def pixel(x, y):
        return colour + (int(255 * coverage(draw(x, y) - width)),)
    return pixel


# 32 x 32 glyphs.
def g_play(x, y): return triangle(x, y, 10, 6, 10, 26, 26, 16)
def g_pause(x, y): return min(bar(x, y, 11, 7, 11, 25, 2.5), bar(x, y, 21, 7, 21, 25, 2.5))
def g_pre(x, y): return min(triangle(x, y, 24, 7, 24, 25, 11, 16), bar(x, y, 9, 7, 9, 25, 1.5))
def g_next(x, y): return min(triangle(x, y, 8, 7, 8, 25, 21, 16), bar(x, y, 23, 7, 23, 25, 1.5))
def g_add(x, y): return min(segment(x, y, 16, 6, 16, 26), segment(x, y, 6, 16, 26, 16))
def g_delete(x, y):
    return min(segment(x, y, 7, 9, 25, 9), segment(x, y, 13, 5, 19, 5), segment(x, y, 10, 9, 11, 27),
               segment(x, y, 22, 9, 21, 27), segment(x, y, 11, 27, 21, 27))
def g_clear(x, y): return min(segment(x, y, 9, 9, 23, 23), segment(x, y, 23, 9, 9, 23))
def g_sequence(x, y):
    return min(segment(x, y, 6, 9, 22, 9), segment(x, y, 6, 16, 22, 16), segment(x, y, 6, 23, 16, 23),
               segment(x, y, 21, 20, 26, 23), segment(x, y, 21, 26, 26, 23))
def g_loop(x, y):
    return min(arc(x, y, 16, 16, 9, 200, 340), arc(x, y, 16, 16, 9, 20, 160),
               segment(x, y, 25, 13, 25, 18), segment(x, y, 7, 14, 7, 19))
def g_single(x, y): return min(g_loop(x, y), segment(x, y, 16, 12, 16, 20))
def g_random(x, y):
    return min(segment(x, y, 6, 10, 12, 10), segment(x, y, 12, 10, 20, 22), segment(x, y, 20, 22, 26, 22),
               segment(x, y, 6, 22, 12, 22), segment(x, y, 12, 22, 20, 10), segment(x, y, 20, 10, 26, 10))
def g_fold(x, y): return min(segment(x, y, 19, 8, 11, 16), segment(x, y, 11, 16, 19, 24))
def g_expand(x, y): return min(segment(x, y, 12, 8, 20, 16), segment(x, y, 20, 16, 12, 24))


def speaker(x, y):
    return min(segment(x, y, 6, 13, 6, 19), segment(x, y, 6, 13, 11, 13), segment(x, y, 6, 19, 11, 19),
               segment(x, y, 11, 13, 17, 7), segment(x, y, 11, 19, 17, 25), segment(x, y, 17, 7, 17, 25))


def mic(level):
    def draw(x, y):
        d = speaker(x, y)
        if level >= 1:
            d = min(d, arc(x, y, 17, 16, 5, 300, 360), arc(x, y, 17, 16, 5, 0, 60))
        if level >= 2:
            d = min(d, arc(x, y, 17, 16, 9, 300, 360), arc(x, y, 17, 16, 9, 0, 60))
        if level >= 3:
            d = min(d, arc(x, y, 17, 16, 13, 310, 360), arc(x, y, 17, 16, 13, 0, 50))
        if level < 0:
            d = min(d, segment(x, y, 21, 12, 28, 20), segment(x, y, 28, 12, 21, 20))
        return d
    return draw


def states(name, draw, fill=False, disable=False, size=32):
    for state, colour in STATES.items():
        if state == "disable" and not disable:
            continue
        pixel = filled(draw, colour) if fill else stroked(draw, colour)
        write_png(f"{ICONS}/{name}_{state}.png", (size, size), pixel)


def fold_button(name, draw):
    # 20 x 96 tabs, rounded on the right, with a chevron.
    for state, colour in (("normal", (255, 255, 255)), ("hover", BLUE), ("click", PRESSED)):
        def pixel(x, y, colour=colour):
            inside = x < 17 or math.hypot(x - 17, max(0, abs(y - 48) - 45)) < 3
            back = (40, 44, 52, 220) if inside else (0, 0, 0, 0)
            a = coverage(draw(x + 4, y - 32) - 1.2)
            if a > 0 and inside:
                return tuple(int(back[i] * (1 - a) + colour[i] * a) for i in range(3)) + (255,)
            return back
        write_png(f"{ICONS}/{name}_{state}.png", (20, 96), pixel)


def record_pictures():
    def vinyl(x, y):
        r = math.hypot(x - 200, y - 200)
        if r > 199:
            return (0, 0, 0, 0)
        if r < 60:
            # The label, with a mark that shows the turn.
            if r < 6:
                return (20, 20, 20, 255)
            mark = abs(x - 200) < 4 and y < 200
            return (240, 240, 240, 255) if mark else (83, 187, 255, 255)
        groove = 30 + int(12 * (1 + math.sin(r / 2.5)))
        return (groove, groove, groove + 4, 255)
    write_png(f"{ICONS}/vinyl.png", (400, 400), vinyl)

    def arm(x, y):
        d = min(segment(x, y, 150, 20, 150, 150), segment(x, y, 150, 150, 110, 250))
        a = coverage(d - 5)
        head = abs(x - 110) < 16 and abs(y - 258) < 18
        pivot = math.hypot(x - 150, y - 20) < 18
        if head or pivot:
            return (210, 210, 215, 255)
        return (190, 190, 196, int(255 * a))
    write_png(f"{ICONS}/arm.png", (180, 290), arm)

    def backdrop(x, y):
        t = y / 501.0
        return (int(23 + 12 * t), int(26 + 10 * t), int(30 + 22 * t), 255)
    write_png(f"{ICONS}/bg.png", (348, 250), lambda x, y: backdrop(x, y * 2))


def main():
    os.makedirs(ICONS, exist_ok=True)
    os.makedirs(f"{PACK}/res/meeting/MediaPlayer", exist_ok=True)
    for name, draw in (("play", g_play), ("pause", g_pause), ("pre", g_pre), ("next", g_next)):
        states(name, draw, fill=True, disable=True)
    for name, draw in (("addMedia", g_add), ("delete", g_delete), ("clear", g_clear), ("playMode", g_sequence),
                       ("loop_play", g_loop), ("signle_play", g_single), ("random_play", g_random)):
        states(name, draw)
    for name, level in (("mic_high", 3), ("mic_mid", 2), ("mic_low", 1), ("mic_mute", -1)):
        write_png(f"{ICONS}/{name}.png", (32, 32), stroked(mic(level), WHITE))
    write_png(f"{PACK}/res/meeting/MediaPlayer/mic_mid.png", (32, 32), stroked(mic(2), WHITE))
    fold_button("fold", g_fold)
    fold_button("expand", g_expand)
    record_pictures()
    files = sorted(os.path.relpath(os.path.join(d, f), PACK) for d, _, fs in os.walk(PACK) for f in fs
                   if f.endswith(".png"))
    with open(f"{PACK}/ZkPlayer.qrc", "w") as qrc:
        qrc.write("<!-- The media player's pack, loaded at run time as ZkPlayer.rcc\n"
                  "     (scripts/make-player-pictures.py draws the pictures). -->\n<RCC>\n    <qresource prefix=\"/\">\n")
        for f in files:
            qrc.write(f"        <file>{f}</file>\n")
        qrc.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
