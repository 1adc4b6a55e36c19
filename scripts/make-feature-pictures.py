#!/usr/bin/env python3
"""Draws the in-meeting features' small pictures (the information popup's copy
button, the content-tool menu's button and check mark, the interpretation
dialog's speakers, check marks, language flags and switch arrows, the tool
window's answered mark) under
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


def small_speaker(x, y):
    # The small level picture, 51 x 51 for a 17 x 17 label: the speaker alone.
    body = 10 <= x <= 20 and 19 <= y <= 32
    cone = 20 <= x <= 32 and abs(y - 25.5) <= (x - 20) * 1.0 + 6.5
    return (68, 181, 255, 255 if (body or cone) else 0)


def choice_mark(checked, faded):
    # A round choice mark, 36 x 36 for a 12 x 12 label: an empty grey ring, or
    # a filled blue disc with a white tick (paler when the row is disabled).
    def pixel(x, y):
        r = math.hypot(x - 18, y - 18)
        if not checked:
            return (191, 191, 199, int(255 * coverage(abs(r - 15.5) - 1.5)))
        blue = (167, 200, 255) if faded else (56, 118, 255)
        disc = coverage(r - 17)
        tick = coverage(min(segment(x, y, 10, 18.5, 15.5, 24), segment(x, y, 15.5, 24, 26, 12.5)) - 2.2)
        if tick > 0 and disc > 0:
            mix = tick
            return tuple(int(blue[i] * (1 - mix) + 255 * mix) for i in range(3)) + (int(255 * disc),)
        return blue + (int(255 * disc),)
    return pixel


def arrows(colour, left, right):
    # Switch arrows on a 48 x 48 square (scaled down by its label): the upper
    # one points right, the lower one left; each drawn only where asked.
    def pixel(x, y):
        d = 99.0
        if right:
            d = min(d, segment(x, y, 8, 16, 40, 16), segment(x, y, 40, 16, 31, 7), segment(x, y, 40, 16, 31, 25))
        if left:
            d = min(d, segment(x, y, 8, 32, 40, 32), segment(x, y, 8, 32, 17, 23), segment(x, y, 8, 32, 17, 41))
        return colour + (int(255 * coverage(d - 2.5)),)
    return pixel


def star(x, y, cx, cy, outer):
    # Inside a five-pointed star with one point up.
    corners = []
    for i in range(10):
        radius = outer if i % 2 == 0 else outer * 0.382
        angle = math.radians(-90 + 36 * i)
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    inside = False
    for i in range(10):
        (ax, ay), (bx, by) = corners[i], corners[(i + 1) % 10]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


RED, WHITE, BLUE, GREEN = (222, 41, 16), (255, 255, 255), (0, 57, 166), (0, 122, 61)


def bands(colours, across):
    # Equal stripes, horizontal or (across) vertical, over the flag's 54 x 36.
    def field(fx, fy):
        at = fx / 54.0 if across else fy / 36.0
        return colours[min(len(colours) - 1, int(at * len(colours)))]
    return field


def china(fx, fy):
    if star(fx, fy, 9, 9, 6) or any(star(fx, fy, sx, sy, 2) for sx, sy in ((18, 3.6), (21.6, 7.2), (21.6, 12.6), (18, 16.2))):
        return (255, 222, 0)
    return RED


def usa(fx, fy):
    if fx < 23 and fy < 19.4:
        on_dot = (int(fx / 4.6) + int(fy / 3.9)) % 2 == 0 and (fx % 4.6) > 1.3 and (fy % 3.9) > 1.1
        return WHITE if on_dot else (60, 59, 110)
    return RED if int(fy / (36 / 13.0)) % 2 == 0 else WHITE


def japan(fx, fy):
    return RED if math.hypot(fx - 27, fy - 18) < 10.8 else WHITE


def arab(fx, fy):
    # Green with a white band of writing and a sword under it.
    if 12 <= fy <= 17 and 10 <= fx <= 44 and int(fx / 3) % 2 == 0:
        return WHITE
    if 23 <= fy <= 25 and 12 <= fx <= 42:
        return WHITE
    return GREEN


def korea(fx, fy):
    r = math.hypot(fx - 27, fy - 18)
    if r < 9:
        return RED if fy < 18 + 3 * math.sin((fx - 27) / 9 * math.pi) else BLUE
    for cx, cy in ((11, 7), (43, 7), (11, 29), (43, 29)):
        if abs(fx - cx) < 5 and abs(fy - cy) < 4:
            return (0, 0, 0)
    return WHITE


def spain(fx, fy):
    return (241, 191, 0) if 9 <= fy < 27 else (170, 21, 27)


FLAGS = {
    "china1": china,
    "us1": usa,
    "janpan1": japan,
    "arab2": arab,
    "france1": bands([BLUE, WHITE, RED], True),
    "korea1": korea,
    "germany": bands([(0, 0, 0), RED, (255, 206, 0)], False),
    "italy1": bands([GREEN, WHITE, RED], True),
    "russia2": bands([WHITE, BLUE, RED], False),
    "spanish3": spain,
}


def flag(field):
    # A 3:2 flag centred on a 54 x 54 square (the labels are square and
    # scale it), with a thin grey edge so that white parts show on white.
    def pixel(x, y):
        fx, fy = x, y - 9
        if not (0 <= fy <= 36):
            return (0, 0, 0, 0)
        if fx < 1 or fx > 53 or fy < 1 or fy > 35:
            return (200, 200, 206, 255)
        return field(fx, fy) + (255,)
    return pixel


def title_minimise(x, y):
    # The hand-raise list's title buttons on its white card, 36 x 36 for a
    # 12 x 12 icon: a bar, and a cross.
    return (102, 102, 102, int(255 * coverage(segment(x, y, 6, 18, 30, 18) - 1.8)))


def title_close(x, y):
    d = min(segment(x, y, 7, 7, 29, 29), segment(x, y, 29, 7, 7, 29))
    return (102, 102, 102, int(255 * coverage(d - 1.8)))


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
    write_png(os.path.join(OUT, "tranlate", "icon -voicesmall@3x.png"), (51, 51), small_speaker)
    write_png(os.path.join(OUT, "tranlate", "weizhuanzhong1.png"), (36, 36), choice_mark(False, False))
    write_png(os.path.join(OUT, "tranlate", "xuanzhong2.png"), (36, 36), choice_mark(True, False))
    write_png(os.path.join(OUT, "tranlate", "xuanzhong_dis1.png"), (36, 36), choice_mark(True, True))
    # The dialog's mark between the pair, on white; the floating switch's
    # arrow, on its dark face, towards the side now spoken into.
    write_png(os.path.join(OUT, "tranlate", "switch1.png"), (48, 48), arrows((56, 118, 255), True, True))
    write_png(os.path.join(OUT, "tranlate", "switch7.png"), (48, 48), arrows((255, 255, 255), True, False))
    write_png(os.path.join(OUT, "tranlate", "switch9.png"), (48, 48), arrows((255, 255, 255), False, True))
    write_png(os.path.join(OUT, "apply_min.png"), (36, 36), title_minimise)
    write_png(os.path.join(OUT, "apply_close.png"), (36, 36), title_close)
    for name, field in FLAGS.items():
        write_png(os.path.join(OUT, "tranlate", name + ".png"), (54, 54), flag(field))
    with open(os.path.join(OUT, "answer_finished.svg"), "w") as svg:
        svg.write(ANSWERED)


if __name__ == "__main__":
    main()
