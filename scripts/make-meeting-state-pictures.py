#!/usr/bin/env python3
"""Draws the meeting pack's remaining pictures that the meeting window, the
video tiles and the waiting room name: the call-centre page's background, the
info, reminder and page-turn buttons, the name strip's microphone, the
listening-forbidden notice's speaker, the tile avatars for shared content,
shared audio and telephone participants, and the waiting room's microphone,
camera and message buttons. PNG files under
resources/packs/ZaZozevuvazu/res/. Run from the repository root; needs
nothing beyond the standard library."""

import math

from pngdraw import arc, coverage, ring, segment, write_png

OUT = "resources/packs/ZaZozevuvazu/res"
WHITE = (255, 255, 255)
BLUE = (68, 181, 255)
RED = (245, 63, 63)
GREEN = (0, 180, 120)
GREY = (110, 114, 128)
STROKE = 2.6


def rounded(px, py, left, top, right, bottom, radius):
    # Distance to the outline of a rounded rectangle.
    cx, cy = (left + right) / 2, (top + bottom) / 2
    qx = abs(px - cx) - ((right - left) / 2 - radius)
    qy = abs(py - cy) - ((bottom - top) / 2 - radius)
    return abs(math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius)


# ---- Glyphs on a 64-unit square -----------------------------------------------------------------

def microphone(x, y):
    body = rounded(x, y, 25, 10, 39, 38, 7)
    cup = arc(x, y, 32, 30, 15, 0, 180)
    stem = min(segment(x, y, 32, 45, 32, 53), segment(x, y, 24, 53, 40, 53))
    return min(body, cup, stem)


def camera(x, y):
    body = rounded(x, y, 10, 20, 42, 44, 4)
    lens = min(segment(x, y, 42, 28, 54, 21), segment(x, y, 54, 21, 54, 43), segment(x, y, 54, 43, 42, 36))
    return min(body, lens)


def slashed(glyph):
    return lambda x, y: min(glyph(x, y), segment(x, y, 12, 10, 52, 54))


def bubble(x, y):
    body = rounded(x, y, 10, 14, 54, 44, 6)
    tail = min(segment(x, y, 20, 44, 18, 54), segment(x, y, 18, 54, 30, 44))
    dots = min(math.hypot(x - cx, y - 29) - 0.8 for cx in (22, 32, 42))
    return min(body, tail, dots)


def info(x, y):
    return min(ring(x, y, 32, 32, 21), segment(x, y, 32, 30, 32, 43), math.hypot(x - 32, y - 21.5) - 0.6)


def chevron(up):
    def draw(x, y):
        tip, tail = (24, 40) if up else (40, 24)
        return min(segment(x, y, 18, tail, 32, tip), segment(x, y, 32, tip, 46, tail))
    return draw


def screen(x, y):
    frame = rounded(x, y, 12, 16, 52, 42, 3)
    stand = min(segment(x, y, 32, 42, 32, 50), segment(x, y, 22, 50, 42, 50))
    return min(frame, stand)


def speaker(x, y):
    cone = min(segment(x, y, 14, 26, 22, 26), segment(x, y, 22, 26, 32, 16), segment(x, y, 32, 16, 32, 48),
               segment(x, y, 32, 48, 22, 38), segment(x, y, 22, 38, 14, 38), segment(x, y, 14, 38, 14, 26))
    waves = min(arc(x, y, 32, 32, 10, 300, 360), arc(x, y, 32, 32, 10, 0, 60), arc(x, y, 32, 32, 18, 305, 360),
                arc(x, y, 32, 32, 18, 0, 55))
    return min(cone, waves)


def handset(x, y):
    angle = math.radians(-35)
    u = (x - 32) * math.cos(angle) - (y - 32) * math.sin(angle)
    v = (x - 32) * math.sin(angle) + (y - 32) * math.cos(angle)
    bar = abs(v) - 3 if abs(u) < 14 else 99
    ends = math.hypot(abs(u) - 14, v) - 6
    return min(bar, ends) + STROKE


# ---- Pictures -----------------------------------------------------------------------------------

def glyph_picture(glyph, side, colour, disc=None):
    """A glyph in one colour, on a round disc when a disc colour is given."""
    scale = 64.0 / side

    def pixel(px, py):
        x, y = px * scale, py * scale
        ink = coverage((glyph(x, y) - STROKE) / scale)
        if disc is None:
            return (*colour, int(255 * ink))
        body = coverage((math.hypot(x - 32, y - 32) - 31) / scale)
        mixed = tuple(int(d + (c - d) * ink) for d, c in zip(disc, colour))
        return (*mixed, int(255 * body))
    return pixel


def backdrop(size, top, bottom):
    width, height = size

    def pixel(x, y):
        t = y / height
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    return pixel


def framed(size, fill, edge):
    width, height = size

    def pixel(x, y):
        on_edge = x < 1 or y < 1 or x > width - 1 or y > height - 1
        return (*(edge if on_edge else fill), 255)
    return pixel


def main():
    meeting = f"{OUT}/meeting"
    waiting = f"{OUT}/watingroom"
    write_png(f"{meeting}/CCC_background.png", (640, 360), backdrop((640, 360), (36, 44, 66), (18, 22, 34)))
    write_png(f"{meeting}/layout_item_background.png", (240, 135), framed((240, 135), (40, 42, 50), (70, 74, 86)))
    write_png(f"{meeting}/icon_info_normal.png", (32, 32), glyph_picture(info, 32, WHITE))
    write_png(f"{meeting}/icon_info_hover.png", (32, 32), glyph_picture(info, 32, BLUE))
    write_png(f"{meeting}/inoutHideIcon.png", (24, 24), glyph_picture(chevron(True), 24, WHITE))
    write_png(f"{meeting}/inoutShowIcon.png", (24, 24), glyph_picture(chevron(False), 24, WHITE))
    write_png(f"{meeting}/meeting_audio_unmute.png", (32, 32), glyph_picture(microphone, 32, WHITE))
    write_png(f"{meeting}/meeting_audio_mute.png", (32, 32), glyph_picture(slashed(microphone), 32, RED))
    write_png(f"{meeting}/meeting_avatar_request_content.png", (128, 128), glyph_picture(screen, 128, WHITE, BLUE))
    write_png(f"{meeting}/meeting_avatar_share_audio.png", (128, 128), glyph_picture(speaker, 128, WHITE, BLUE))
    write_png(f"{meeting}/meeting_videoCell_telphone.png", (128, 128), glyph_picture(handset, 128, WHITE, GREEN))
    write_png(f"{meeting}/volume_mute_speaker.png", (32, 32), glyph_picture(slashed(speaker), 32, WHITE))
    write_png(f"{waiting}/waitingroom_audio_mute.png", (64, 64), glyph_picture(microphone, 64, WHITE, GREY))
    write_png(f"{waiting}/waitingroom_audio_mute_check.png", (64, 64),
              glyph_picture(slashed(microphone), 64, WHITE, RED))
    write_png(f"{waiting}/watingroom_video_mute.png", (64, 64), glyph_picture(camera, 64, WHITE, GREY))
    write_png(f"{waiting}/waitingroom_video_mute_check.png", (64, 64), glyph_picture(slashed(camera), 64, WHITE, RED))
    write_png(f"{waiting}/waitingroom_message.png", (64, 64), glyph_picture(bubble, 64, WHITE, GREY))


if __name__ == "__main__":
    main()
