#!/usr/bin/env python3
"""Writes an all-zero PNG: a few KiB of file that claims a huge picture (a "picture bomb").

Usage: tools/make_picture_bomb.py OUT WIDTH HEIGHT [DEPTH] [COLOUR_TYPE]
DEPTH is 1, 2, 4, 8 or 16 bits (default 8); COLOUR_TYPE 0 grey, 2 RGB, 4 grey and alpha,
6 RGBA (default). The rows are streamed through zlib, so even 8192 x 8192 RGBA costs little.
"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def zero_png(width, height, depth=8, colour=6):
    row = bytes(1 + (width * CHANNELS[colour] * depth + 7) // 8)  # filter byte 0, then zeros
    z = zlib.compressobj(9)
    data = b"".join(z.compress(row) for _ in range(height)) + z.flush()
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5, 6):
        sys.exit(__doc__)
    out, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    depth = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    colour = int(sys.argv[5]) if len(sys.argv) > 5 else 6
    with open(out, "wb") as f:
        f.write(zero_png(w, h, depth, colour))
