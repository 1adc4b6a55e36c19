#!/usr/bin/env python3
"""Draws the sharing toolbar's pictures (resources/packs/ZkShareToolbar/icons/)
and the floating share window's missing pictures in the meeting pack, with the
glyphs of make-meeting-pictures.py. Run from the repository root; needs nothing
beyond the standard library."""

import importlib.util
import math
import os

from pngdraw import coverage, segment, write_png

_spec = importlib.util.spec_from_file_location(
    "meeting_pictures", os.path.join(os.path.dirname(__file__), "make-meeting-pictures.py"))
mp = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(mp)

OUT = "resources/packs/ZkShareToolbar/icons"
MEETING = "resources/packs/ZaZozevuvazu/res/meeting"
WHITE, BLUE, GREY, RED = mp.WHITE, mp.BLUE, mp.GREY, mp.RED
PRESSED = (45, 140, 220)
LIGHT_RED = (255, 102, 102)


def toolbar_icon(name, draw, colour):
    # The toolbar shows its pictures at a third of their size (30 x 23): drawn
    # on the 60 x 46 glyph grid, scaled by 1.5.
    picture = mp.line_picture(draw, colour)
    write_png(f"{OUT}/{name}.png", (90, 69), lambda x, y: picture(x / 1.5, y / 1.5))


def states(prefix, draw, pressed_suffix="click", disable=True):
    toolbar_icon(f"{prefix}_normal", draw, WHITE)
    toolbar_icon(f"{prefix}_hover", draw, BLUE)
    toolbar_icon(f"{prefix}_{pressed_suffix}", draw, PRESSED)
    if disable:
        toolbar_icon(f"{prefix}_disable", draw, GREY)


def glyph_pen(x, y):
    return min(segment(x, y, 20, 36, 40, 12), segment(x, y, 24, 38, 44, 14), segment(x, y, 17, 40, 20, 36))


def glyph_end_speaker(x, y):
    mic = mp.glyph_mic(x, y)[0]
    return min(mic, segment(x, y, 42, 12, 50, 20), segment(x, y, 50, 12, 42, 20))


def mic_plain(x, y):
    return mp.glyph_mic(x, y)[0]


def small(name, size, pixel):
    write_png(f"{OUT}/{name}.png", size, pixel)


def net_bars(level):
    # 36 x 36, shown at 12 x 12: four rising bars, the lit ones white.
    def pixel(x, y):
        for i in range(4):
            left = 3 + i * 8
            top = 30 - (i + 1) * 6
            if left <= x < left + 6 and top <= y < 32:
                return (255, 255, 255, 255 if i < level else 90)
        return (0, 0, 0, 0)
    return pixel


def lock(x, y):
    return mp.line_picture(mp.glyph_lock, WHITE)(x / 1.8, y / 1.8)


def pause_glyph(x, y):
    on = (8 <= x < 15 or 21 <= x < 28) and 6 <= y < 30
    return (255, 255, 255, 255 if on else 0)


def resume_glyph(x, y):
    # A triangle pointing right.
    inside = x >= 9 and abs(y - 18) <= (29 - x) * 0.6
    return (255, 255, 255, 255 if inside else 0)


def stop_glyph(x, y):
    return (255, 255, 255, 255 if 8 <= x < 28 and 8 <= y < 28 else 0)


def collapse(x, y):
    # 36 x 36 chevron pointing up: the bar's collapse handle.
    d = min(segment(x, y, 8, 24, 18, 12), segment(x, y, 18, 12, 28, 24))
    return (255, 255, 255, int(255 * coverage(d - 2)))


def meeting_pack():
    def corner_arrow(inward):
        def draw(x, y):
            box = mp.box(x, y, 12, 9, 48, 37)
            if inward:
                arrow = min(segment(x, y, 44, 13, 30, 27), segment(x, y, 30, 27, 30, 19), segment(x, y, 30, 27, 38, 27))
            else:
                arrow = min(segment(x, y, 30, 27, 44, 13), segment(x, y, 44, 13, 36, 13), segment(x, y, 44, 13, 44, 21))
            return min(box, arrow)
        return draw
    hide = corner_arrow(True)
    restore = corner_arrow(False)
    write_png(f"{MEETING}/hide_smallwindow_normal.png", (60, 46), mp.line_picture(hide, WHITE))
    write_png(f"{MEETING}/hide_smallwindow_hover.png", (60, 46), mp.line_picture(hide, BLUE))
    write_png(f"{MEETING}/exit_smallwindow_normal.png", (60, 46), mp.line_picture(restore, WHITE))
    write_png(f"{MEETING}/exit_smallwindow_hover.png", (60, 46), mp.line_picture(restore, BLUE))
    write_png(f"{MEETING}/camera_disabled.png", (60, 46), mp.line_picture(mp.glyph_camera, GREY))
    write_png(f"{MEETING}/mic_normal.png", (60, 46), mp.line_picture(mic_plain, WHITE))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    states("more", mp.glyph_more, "pressed", disable=False)
    states("ano", glyph_pen)
    states("icon_part", mp.glyph_people)
    states("share", mp.glyph_share)
    states("start_record", mp.glyph_record(False))
    toolbar_icon("stop_record_normal", mp.glyph_record(True), RED)
    toolbar_icon("stop_record_hover", mp.glyph_record(True), LIGHT_RED)
    toolbar_icon("stop_record_click", mp.glyph_record(True), PRESSED)
    toolbar_icon("stop_record_disable", mp.glyph_record(True), GREY)
    states("camera", mp.glyph_camera, disable=False)
    toolbar_icon("open_camera_click", mp.slashed(mp.glyph_camera), RED)
    toolbar_icon("open_camera_hover", mp.slashed(mp.glyph_camera), LIGHT_RED)
    toolbar_icon("micbase", mic_plain, WHITE)
    toolbar_icon("mic_hover", mic_plain, BLUE)
    toolbar_icon("mic_click", mic_plain, PRESSED)
    toolbar_icon("open_mic_click", mp.slashed(mic_plain), RED)
    toolbar_icon("open_mic_hover", mp.slashed(mic_plain), LIGHT_RED)
    states("hands_up", mp.glyph_hand(True))
    states("hands_down", mp.glyph_hand(False))
    states("end_speaker", glyph_end_speaker, disable=False)
    for level in range(1, 5):
        small(f"contentbar_net_{level}", (36, 36), net_bars(level))
    small("contentbar_lock", (36, 36), lock)
    small("pauseShare", (36, 36), pause_glyph)
    small("resumeShare", (36, 36), resume_glyph)
    small("stopShare", (36, 36), stop_glyph)
    small("collapse", (36, 36), collapse)
    meeting_pack()
