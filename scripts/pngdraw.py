"""The picture scripts' shared drawing: an RGBA PNG writer and the edge
coverage they anti-alias with. Standard library only."""

import math
import struct
import zlib


def write_png(path, size, pixel):
    """Writes a width x height RGBA picture; pixel(x, y) is asked at each
    pixel's centre and returns (r, g, b, a)."""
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
    """How much of a pixel lies inside a shape, from its centre's signed
    distance to the edge (negative inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


# Distances from a point to simple strokes, for the glyph scripts.
def segment(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / float(vx * vx + vy * vy or 1)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def ring(px, py, cx, cy, r):
    return abs(math.hypot(px - cx, py - cy) - r)


def arc(px, py, cx, cy, r, start, end):
    """The part of a circle between two angles in degrees, y pointing down."""
    angle = (math.degrees(math.atan2(py - cy, px - cx)) + 360) % 360
    if start <= angle <= end:
        return ring(px, py, cx, cy, r)
    ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (start, end)]
    return min(math.hypot(px - ex, py - ey) for ex, ey in ends)
