#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the strip of four switch pictures (up, disabled, being pressed, latched down) as one PNG.

Usage: draw_switch_pictures.py OUTPUT.png
Each picture is 18 x 24 pixels: a dark plate with a slot and a round lever knob. The lever stands
at the top when the switch is up (off), at the bottom and lit green when it is down (on), and in
the middle while the mouse button holds it.
"""
import struct
import sys
import zlib

W, H, FRAMES = 18, 24, 4


def blank():
    return [[(0, 0, 0, 0)] * (W * FRAMES) for _ in range(H)]


def rect(img, frame, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][frame * W + x] = colour


def disc(img, frame, cx, cy, r, fill, edge):
    for y in range(H):
        for x in range(W):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= r * r:
                img[y][frame * W + x] = edge if d2 > (r - 1) ** 2 else fill


def plate(img, frame, body, rim, slot):
    rect(img, frame, 1, 1, 16, 22, rim)
    rect(img, frame, 2, 2, 15, 21, body)
    rect(img, frame, 7, 5, 10, 18, slot)


def draw():
    img = blank()
    dark, rim, slot = (80, 80, 80, 255), (20, 20, 20, 255), (0, 0, 0, 255)
    grey_knob, knob_edge = (200, 200, 200, 255), (60, 60, 60, 255)
    # 0: up (off)
    plate(img, 0, dark, rim, slot)
    disc(img, 0, 8.5, 6.5, 4.5, grey_knob, knob_edge)
    # 1: disabled
    plate(img, 1, (150, 150, 150, 255), (110, 110, 110, 255), (120, 120, 120, 255))
    disc(img, 1, 8.5, 6.5, 4.5, (190, 190, 190, 255), (130, 130, 130, 255))
    # 2: being pressed
    plate(img, 2, dark, rim, slot)
    disc(img, 2, 8.5, 11.5, 4.5, (160, 160, 160, 255), knob_edge)
    # 3: down (on)
    plate(img, 3, dark, rim, slot)
    disc(img, 3, 8.5, 16.5, 4.5, (60, 255, 60, 255), (0, 110, 0, 255))
    return img


def png(img):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", len(img[0]), len(img), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as f:
        f.write(png(draw()))
