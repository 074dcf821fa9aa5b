#!/usr/bin/env python3
# Draws the sample promotion pictures (a road at dusk with a car), in two colourings, as PNG.
import math, struct, sys, zlib

W, H = 512, 264


def png(path, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def draw(sky_top, sky_low, body):
    rows = []
    horizon = int(H * 0.58)
    for y in range(H):
        row = []
        for x in range(W):
            if y < horizon:
                c = mix(sky_top, sky_low, y / horizon)
                d = math.hypot(x - W * 0.72, y - horizon * 0.62)
                if d < 34: c = (255, 228, 150)
                hill = horizon - 30 * (0.5 + 0.5 * math.sin(x / 53.0)) - 14 * math.sin(x / 17.0 + 1)
                if y > hill: c = mix((58, 92, 84), (40, 66, 62), (y - hill) / 60)
            else:
                c = (59, 63, 69)
                if abs(y - (horizon + H) / 2) < 3 and (x // 36) % 2 == 0: c = (244, 196, 48)
            # the car: a body, a glasshouse and two wheels
            cx, cy = W * 0.36, H * 0.74
            if abs(x - cx) < 92 and abs(y - cy) < 20: c = body
            if abs(x - cx + 8) < 54 - (cy - 20 - y) * 0.9 and cy - 52 < y <= cy - 20: c = (30, 36, 46)
            for wx in (cx - 56, cx + 56):
                r = math.hypot(x - wx, y - (cy + 20))
                if r < 22: c = (30, 30, 30) if r > 10 else (170, 176, 184)
            row.extend(c)
        rows.append(row)
    return rows


if __name__ == "__main__":
    png("promo_a.png", draw((43, 58, 82), (229, 140, 90), (229, 72, 77)))
    png("promo_b.png", draw((20, 40, 70), (127, 184, 230), (46, 155, 255)))
