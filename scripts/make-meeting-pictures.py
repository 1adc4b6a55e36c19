#!/usr/bin/env python3
"""Draws the meeting pack's simple pictures (call buttons, avatar ring, network
bars) as PNG files under resources/packs/ZaZozevuvazu/res/meeting/.
Run from the repository root; needs nothing beyond the standard library."""

import math
import os
import struct
import zlib

OUT = "resources/packs/ZaZozevuvazu/res/meeting"


def write_png(path, size, pixel):
    width, height = size
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(pixel(x + 0.5, y + 0.5))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                  + chunk(b"IEND", b""))


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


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


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(f"{OUT}/incoming_accept_normal.png", (240, 64), pill((0, 180, 42), handset))
    write_png(f"{OUT}/incoming_refuse_normal.png", (240, 64), pill((245, 63, 63), handset))
    write_png(f"{OUT}/drop_call_normal.png", (64, 64), disc((245, 63, 63), handset))
    write_png(f"{OUT}/incomming_connect@2x.png", (90, 90), ring)
    for level in range(1, 5):
        write_png(f"{OUT}/meeting_net_{level}.png", (20, 20), bars(level))
        write_png(f"{OUT}/meeting_net_{level}_hover.png", (20, 20), bars(level))
