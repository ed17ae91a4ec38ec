#!/usr/bin/env python3
"""Draws the program icon (a pressure curve on a graph) and writes resources/stylarix.ico
and resources/stylarix.png. Only the standard library: PNG images inside an ICO container."""
import os
import struct
import zlib


def render(size):
    s = size / 48.0
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def blend(x, y, rgb, a):
        if 0 <= x < size and 0 <= y < size and a > 0:
            r, g, b, pa = px[y][x]
            na = a + pa * (1 - a)
            mix = lambda c, pc: int((c * a + pc * pa * (1 - a)) / na) if na else 0
            px[y][x] = (mix(rgb[0], r), mix(rgb[1], g), mix(rgb[2], b), na)

    def coverage(x, y, inside, n=4):
        hits = sum(inside(x + (i + .5) / n, y + (j + .5) / n) for i in range(n) for j in range(n))
        return hits / (n * n)

    def rounded(fx, fy, x0, y0, x1, y1, r):
        cx = min(max(fx, x0 + r), x1 - r)
        cy = min(max(fy, y0 + r), y1 - r)
        return x0 <= fx <= x1 and y0 <= fy <= y1 and (fx - cx) ** 2 + (fy - cy) ** 2 <= r * r

    # Card with a dark frame.
    for y in range(size):
        for x in range(size):
            a = coverage(x, y, lambda fx, fy: rounded(fx, fy, 2 * s, 2 * s, 46 * s, 46 * s, 7 * s))
            blend(x, y, (38, 70, 120), a)
            a = coverage(x, y, lambda fx, fy: rounded(fx, fy, 4.5 * s, 4.5 * s, 43.5 * s, 43.5 * s, 5 * s))
            blend(x, y, (250, 250, 252), a)

    # Grid.
    for k in range(1, 4):
        g = (8 + k * 8) * s
        for t in range(size):
            for y in (int(g),):
                if 6 * s < t < 42 * s:
                    blend(t, y, (200, 205, 215), 1)
                    blend(y, t, (200, 205, 215), 1)

    # The curve: a quadratic Bezier from the lower left to the upper right, bent upwards.
    p0, p1, p2 = (8 * s, 40 * s), (14 * s, 12 * s), (40 * s, 8 * s)
    pts = []
    for i in range(201):
        t = i / 200
        pts.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
                    (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]))
    width = max(1.2, 2.6 * s)

    def near_curve(fx, fy):
        return min((fx - x) ** 2 + (fy - y) ** 2 for x, y in pts[::2]) <= (width / 2) ** 2

    for y in range(size):
        for x in range(size):
            a = coverage(x, y, near_curve, 3)
            blend(x, y, (220, 60, 50), a)

    # Handles.
    for (hx, hy) in (p0, (19 * s, 19.5 * s), p2):
        for y in range(size):
            for x in range(size):
                a = coverage(x, y, lambda fx, fy: (fx - hx) ** 2 + (fy - hy) ** 2 <= (3.2 * s) ** 2)
                blend(x, y, (38, 70, 120), a)
    return px


def png(px):
    size = len(px)
    raw = b"".join(b"\0" + bytes(v for p in row for v in (p[0], p[1], p[2], int(p[3] * 255 + .5))) for row in px)
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    sizes = [16, 32, 48, 256]
    images = [png(render(n)) for n in sizes]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for n, data in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(here, "stylarix.ico"), "wb") as f:
        f.write(header + entries + b"".join(images))
    with open(os.path.join(here, "stylarix.png"), "wb") as f:
        f.write(images[-1])


if __name__ == "__main__":
    main()
