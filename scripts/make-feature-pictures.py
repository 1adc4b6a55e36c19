#!/usr/bin/env python3
"""Draws the in-meeting features' small pictures (the information popup's copy
button, the content-tool menu's button and check mark, the interpretation
dialog's speaker, the tool window's answered mark) under
resources/packs/ZaZozevuvazu/res/meeting/. Run from the repository root; needs
nothing beyond the standard library."""

import math
import os

from pngdraw import coverage, segment, write_png

OUT = "resources/packs/ZaZozevuvazu/res/meeting"


def copy_icon(x, y):
    # Two sheets, the front one hiding the back one's corner.
    def border(left, top):
        inside = left <= x <= left + 10 and top <= y <= top + 11
        return inside and (x < left + 1.5 or x > left + 8.5 or y < top + 1.5 or y > top + 9.5), inside
    front_border, in_front = border(2, 5)
    back_border, _ = border(6, 1)
    if front_border or (back_border and not in_front):
        return (68, 181, 255, 255)
    return (0, 0, 0, 0)


def menu_icon(x, y):
    # Three short bars.
    for row in (4, 8, 12):
        if 3 <= x <= 13 and row <= y < row + 2:
            return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def check_mark(x, y):
    d = min(segment(x, y, 2, 6, 5, 9), segment(x, y, 5, 9, 10, 3))
    return (68, 181, 255, int(255 * coverage(d - 1.0)))


def speaker(x, y):
    # A speaker with two sound arcs, 72 x 72 for the dialog's large picture.
    px, py = x, y
    body = 14 <= px <= 26 and 28 <= py <= 44
    cone = 26 <= px <= 38 and abs(py - 36) <= (px - 26) * 1.0 + 8
    alpha = 1.0 if (body or cone) else 0.0
    r = math.hypot(px - 38, py - 36)
    angle = abs(math.degrees(math.atan2(py - 36, px - 38)))
    if angle < 50:
        for radius in (12, 22):
            alpha = max(alpha, coverage(abs(r - radius) - 1.8))
    return (68, 181, 255, int(255 * min(1.0, alpha)))


ANSWERED = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="30" fill="#2BB673"/>
  <path d="M18 33 L28 43 L47 22" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


def main():
    os.makedirs(os.path.join(OUT, "tranlate"), exist_ok=True)
    write_png(os.path.join(OUT, "bt_link_copy.png"), (18, 18), copy_icon)
    write_png(os.path.join(OUT, "contentMenu.png"), (16, 16), menu_icon)
    write_png(os.path.join(OUT, "icon_contentMenuSelected.png"), (12, 12), check_mark)
    write_png(os.path.join(OUT, "tranlate", "icon-voicebig@3x.png"), (72, 72), speaker)
    with open(os.path.join(OUT, "answer_finished.svg"), "w") as svg:
        svg.write(ANSWERED)


if __name__ == "__main__":
    main()
