#!/usr/bin/env python3
"""Writes icons/kalvaro.png (32 x 32) from the pixel rows in src/app/icon.cpp.

The program draws its icon from those rows; the desktop takes the PNG (and
the hand-drawn icons/kalvaro.svg). Run from anywhere after changing the rows:
    python3 tools/make_icon.py
The icon test compares the PNG with the program's icon pixel by pixel.
"""

import pathlib
import re
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def read_rows():
    source = (ROOT / "src" / "app" / "icon.cpp").read_text(encoding="utf-8")
    block = source.split("// BEGIN ICON", 1)[1].split("// END ICON", 1)[0]
    rows = re.findall(r'"([#.]+)"', block)
    assert len(rows) == 32 and all(len(r) == 32 for r in rows), "the icon must be 32 x 32"
    return rows


def png(rows):
    raw = b"".join(b"\x00" + bytes(0 if c == "#" else 255 for c in row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    # 8-bit greyscale, no interlace.
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    target = ROOT / "icons" / "kalvaro.png"
    target.parent.mkdir(exist_ok=True)
    target.write_bytes(png(read_rows()))
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
