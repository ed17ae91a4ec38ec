#!/usr/bin/env python3
"""Reads a window dump from xwd (TrueColor, 24 or 32 bits a pixel), with nothing but the standard library.

  xwd_picture.py png DUMP OUT.png        writes it as a PNG
  xwd_picture.py count DUMP R,G,B        prints how many pixels have that colour
  xwd_picture.py spots DUMP R,G,B        prints the centre "x y" of each blob of that colour,
                                         left to right
"""
import struct
import sys
import zlib


def read(path):
    data = open(path, "rb").read()
    f = struct.unpack(">25I", data[:100])
    header_size, width, height = f[0], f[4], f[5]
    byte_order, bpp, bytes_per_line = f[7], f[11], f[12]
    masks = f[14:17]
    ncolors = f[19]
    if bpp not in (24, 32):
        sys.exit(f"xwd_picture: {bpp} bits per pixel is not handled")
    pixels = data[header_size + 12 * ncolors:]
    step = bpp // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + step * width]
        values = (int.from_bytes(line[i:i + step], order) for i in range(0, step * width, step))
        rows.append([tuple((v & m) >> s for m, s in zip(masks, shifts)) for v in values])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def spots(width, height, rows, colour, near=6):
    seen = set()
    found = []
    for y in range(height):
        for x in range(width):
            if rows[y][x] != colour or (x, y) in seen:
                continue
            stack, blob = [(x, y)], []
            seen.add((x, y))
            while stack:
                px, py = stack.pop()
                blob.append((px, py))
                for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen and rows[ny][nx] == colour:
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            xs = [p[0] for p in blob]
            ys = [p[1] for p in blob]
            found.append([min(xs), min(ys), max(xs), max(ys)])
    # A ring crossed by lines of another colour falls apart into pieces: join near pieces.
    merged = []
    for box in found:
        for m in merged:
            if box[0] <= m[2] + near and m[0] <= box[2] + near and box[1] <= m[3] + near and m[1] <= box[3] + near:
                m[:] = [min(m[0], box[0]), min(m[1], box[1]), max(m[2], box[2]), max(m[3], box[3])]
                break
        else:
            merged.append(box)
    return sorted(((b[0] + b[2]) // 2, (b[1] + b[3]) // 2) for b in merged)


def main():
    command, dump, arg = sys.argv[1:4]
    width, height, rows = read(dump)
    if command == "png":
        write_png(arg, width, height, rows)
        return
    colour = tuple(int(c) for c in arg.split(","))
    if command == "count":
        print(sum(row.count(colour) for row in rows))
    elif command == "spots":
        for x, y in spots(width, height, rows, colour):
            print(x, y)


main()
