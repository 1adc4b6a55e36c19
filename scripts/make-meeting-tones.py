#!/usr/bin/env python3
"""Writes the meeting window's ring and entry tones (resources/sounds/*.wav):
short sine chirps, 16-bit mono at 16 kHz. Run from the repository root."""

import math
import struct
import wave


def tone(path, parts, rate=16000):
    frames = bytearray()
    for freq, ms, volume in parts:
        count = int(rate * ms / 1000)
        for i in range(count):
            fade = min(1.0, i / 200.0, (count - i) / 200.0)
            value = volume * fade * math.sin(2 * math.pi * freq * i / rate) if freq else 0.0
            frames += struct.pack("<h", int(value * 32767))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    # Two rising notes and a pause: the ring repeats until the call is answered.
    tone("resources/sounds/ring.wav", [(880, 400, 0.35), (0, 150, 0), (660, 400, 0.35), (0, 1050, 0)])
    tone("resources/sounds/enter.wav", [(660, 120, 0.3), (990, 180, 0.3)])
