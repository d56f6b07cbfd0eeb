# SPDX-License-Identifier: GPL-3.0-or-later
"""Converts the information pictures' uncompressed BMP files (24 bits, or 4 bits with a palette)
into PNG, losslessly, so browsers show them without the size of a raw bitmap."""
import struct
import zlib


def read_bmp(data):
    """(width, height, rows of RGB bytes top down) of an uncompressed 24- or 4-bit BMP."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    header = struct.unpack_from("<I", data, 14)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if compression != 0 or bits not in (24, 4) or width <= 0 or height == 0:
        raise ValueError(f"unsupported BMP: {bits} bits, compression {compression}")
    palette = []
    if bits == 4:
        colours = struct.unpack_from("<I", data, 46)[0] or 16
        start = 14 + header
        palette = [bytes((data[start + 4 * i + 2], data[start + 4 * i + 1], data[start + 4 * i]))
                   for i in range(colours)]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for r in range(abs(height)):
        line = data[offset + r * stride: offset + (r + 1) * stride]
        if bits == 24:
            out = bytearray(width * 3)
            out[0::3], out[1::3], out[2::3] = line[2:width * 3:3], line[1:width * 3:3], line[0:width * 3:3]
        else:
            out = bytearray()
            for x in range(width):
                byte = line[x // 2]
                out += palette[(byte >> 4) if x % 2 == 0 else (byte & 0x0F)]
        rows.append(bytes(out))
    if height > 0:
        rows.reverse()  # stored bottom up
    return width, abs(height), rows


def png(width, height, rows):
    def chunk(kind, payload):
        return (struct.pack(">I", len(payload)) + kind + payload
                + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def bmp_to_png(data):
    return png(*read_bmp(data))
