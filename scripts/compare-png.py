#!/usr/bin/env python3
"""Compares two renderings of one picture: both PNG files are read (8-bit,
not interlaced, as librsvg and Chromium write them), turned to grey,
averaged over BLOCK x BLOCK squares and compared square by square.

Exit status 0 when they agree within the tolerance, 1 when not, 2 when a
file cannot be read. Standard library only, so the check needs no imaging
package."""

import struct
import sys
import zlib

BLOCK = 8
MEAN_LIMIT = 1.0  # mean difference of the squares, grey levels 0..255
MAX_LIMIT = 60.0  # the largest difference of any one square (a missing label is some 70)
# Squares that differ by more than OFF_BY: glyphs placed a little differently
# (hinting, kerning) touch a handful, labels moved by a few pixels dozens.
OFF_BY = 20.0
MAX_OFF = 24
INK_MIN = 0.005  # a picture must be this dark on average at least (a plot is some 0.02): blank != blank


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit grey/RGB(A) PNG without interlacing is read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        prev = line
    grey = []
    for line in rows:
        out = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if channels >= 3:
                v = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2]
            else:
                v = px[0]
            if channels in (2, 4):  # over white
                alpha = px[-1] / 255
                v = v * alpha + 255 * (1 - alpha)
            out.append(v)
        grey.append(out)
    return width, height, grey


def blocks(width, height, grey):
    out = []
    for by in range(0, height - height % BLOCK, BLOCK):
        row = []
        for bx in range(0, width - width % BLOCK, BLOCK):
            s = sum(grey[y][x] for y in range(by, by + BLOCK) for x in range(bx, bx + BLOCK))
            row.append(s / (BLOCK * BLOCK))
        out.append(row)
    return out


def main():
    if len(sys.argv) != 3:
        print("usage: compare-png.py A.png B.png", file=sys.stderr)
        return 2
    try:
        a = read_png(sys.argv[1])
        b = read_png(sys.argv[2])
    except (OSError, ValueError, zlib.error, TypeError, struct.error) as e:
        print(e, file=sys.stderr)
        return 2
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 1
    ba, bb = blocks(*a), blocks(*b)
    diffs = [abs(p - q) for ra, rb in zip(ba, bb) for p, q in zip(ra, rb)]
    mean, worst = sum(diffs) / len(diffs), max(diffs)
    off = sum(d > OFF_BY for d in diffs)
    ink = [1 - sum(sum(r) for r in bl) / (255 * len(diffs)) for bl in (ba, bb)]
    print(f"{a[0]}x{a[1]} in {BLOCK}x{BLOCK} squares: mean difference {mean:.2f} (at most {MEAN_LIMIT}), "
          f"largest {worst:.1f} (at most {MAX_LIMIT}), {off} squares off by more than {OFF_BY:g} (at most {MAX_OFF}), "
          f"ink {ink[0]:.3f} / {ink[1]:.3f} (at least {INK_MIN})")
    ok = mean <= MEAN_LIMIT and worst <= MAX_LIMIT and off <= MAX_OFF and min(ink) >= INK_MIN
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
