#!/usr/bin/env python3
"""Draws the video-effects pack (ZkVirtualBackground): the built-in virtual
backgrounds (full size and tile), the beauty and filter tiles and the small
icons of the effect grids, under resources/packs/ZkVirtualBackground/res/aiicons/.
Run from the repository root; needs ImageMagick's `convert` for the JPEG files."""

import math
import os
import subprocess
import tempfile

from pngdraw import coverage, segment, write_png

OUT = "resources/packs/ZkVirtualBackground/res/aiicons"

# Built-in backgrounds: name -> (top colour, bottom colour, shape colour).
BACKGROUNDS = {
    "beach": ((120, 190, 240), (240, 220, 160), (250, 250, 250)),
    "forest": ((70, 120, 80), (30, 70, 40), (140, 190, 110)),
    "library": ((150, 110, 80), (90, 60, 40), (210, 180, 140)),
    "office": ((220, 225, 235), (170, 180, 195), (90, 130, 200)),
    "sunset": ((250, 150, 90), (120, 60, 120), (255, 220, 120)),
    "night": ((20, 30, 70), (5, 10, 30), (230, 230, 180)),
}

FILTERS = ["Concise", "Natural", "Exquisite", "Peaceful", "Soft", "LightLuxury", "Youth", "Rain", "Campus",
           "Warmth", "Refreshing", "Galaxy", "Pure", "Dawn", "Dream", "Highlight", "Elegant", "Nostalgia", "Dark",
           "Retro"]


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def scene(top, bottom, shape, width, height):
    def pixel(x, y):
        colour = mix(top, bottom, y / height)
        # A disc (sun or lamp) and a band of hills make each scene tell apart.
        d = math.hypot(x - width * 0.72, y - height * 0.3) - height * 0.12
        colour = mix(colour, shape, coverage(d / (height / 360.0)))
        hill = height * (0.72 + 0.06 * math.sin(x / width * 6.0))
        if y > hill:
            colour = mix(colour, (0, 0, 0), 0.25)
        return colour + (255,)
    return pixel


def to_jpeg(png, jpg, size=None):
    command = ["convert", png]
    if size:
        command += ["-resize", "%dx%d!" % size]
    command += ["-quality", "90", jpg]
    subprocess.run(command, check=True)


def tile_icon(colour, glyph, size=84):
    def pixel(x, y):
        c = size / 2
        alpha = coverage(math.hypot(x - c, y - c) - (c - 1))
        if glyph(x / size, y / size):
            return (255, 255, 255, int(255 * alpha))
        return colour + (int(255 * alpha),)
    return pixel


def cross(width):
    def glyph(u, v):
        return segment(u, v, 0.3, 0.3, 0.7, 0.7) < width or segment(u, v, 0.7, 0.3, 0.3, 0.7) < width
    return glyph


def plus(u, v):
    return (abs(u - 0.5) < 0.08 and abs(v - 0.5) < 0.4) or (abs(v - 0.5) < 0.08 and abs(u - 0.5) < 0.4)


def slash_circle(colour):
    def pixel(x, y):
        d = abs(math.hypot(x - 24, y - 24) - 18)
        s = segment(x, y, 12, 36, 36, 12)
        alpha = max(coverage(d - 2), coverage(s - 2))
        return colour + (int(255 * alpha),)
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, (top, bottom, shape) in BACKGROUNDS.items():
            png = os.path.join(work, name + ".png")
            write_png(png, (640, 360), scene(top, bottom, shape, 640, 360))
            to_jpeg(png, os.path.join(OUT, name + "_hd.jpg"), (1280, 720))
            to_jpeg(png, os.path.join(OUT, name + ".jpg"), (336, 189))
        # The blur tile: a soft grey scene the tile's text is written over.
        write_png(os.path.join(OUT, "blur.png"), (224, 126),
                  scene((150, 160, 175), (95, 105, 120), (185, 190, 200), 224, 126))
        for i, name in enumerate(FILTERS):
            hue = i / len(FILTERS) * 2 * math.pi
            tint = tuple(int(128 + 100 * math.sin(hue + k * 2.1)) for k in range(3))
            png = os.path.join(work, name + ".png")
            write_png(png, (128, 128), scene(tint, mix(tint, (0, 0, 0), 0.5), (250, 250, 250), 128, 128))
            to_jpeg(png, os.path.join(OUT, "filter_" + name.lower() + ".jpg"))
    beauty = {"Smooth": lambda u, v: abs(math.hypot(u - 0.5, v - 0.5) - 0.25) < 0.05,
              "Whiten": lambda u, v: math.hypot(u - 0.5, v - 0.5) < 0.2,
              "Blush": lambda u, v: math.hypot(u - 0.35, v - 0.55) < 0.1 or math.hypot(u - 0.65, v - 0.55) < 0.1}
    for name, glyph in beauty.items():
        write_png(os.path.join(OUT, "beauty_" + name.lower() + ".png"), (84, 84), tile_icon((160, 165, 180), glyph))
        write_png(os.path.join(OUT, "beauty_" + name.lower() + "_s.png"), (84, 84), tile_icon((56, 118, 255), glyph))
    write_png(os.path.join(OUT, "clear.png"), (48, 48), slash_circle((140, 145, 160)))
    write_png(os.path.join(OUT, "clear_s.png"), (48, 48), slash_circle((56, 118, 255)))
    write_png(os.path.join(OUT, "add.png"), (24, 24),
              lambda x, y: (140, 145, 160, 255) if plus(x / 24, y / 24) else (0, 0, 0, 0))
    write_png(os.path.join(OUT, "add_hover.png"), (24, 24),
              lambda x, y: (96, 146, 255, 255) if plus(x / 24, y / 24) else (0, 0, 0, 0))
    write_png(os.path.join(OUT, "close.png"), (28, 28), tile_icon((90, 90, 100), cross(0.07), 28))


if __name__ == "__main__":
    main()
