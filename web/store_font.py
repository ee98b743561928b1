#!/usr/bin/env python3
"""Rewrites the game font (tools/fontgen's file) for the web download: its atlas stays a PNG, but one whose
image data is stored rather than deflated, with each row given as its difference from the row above. The
server compresses the whole file with brotli, which packs such rows far tighter than the PNG's own deflate
(about 55 KB on the wire instead of 96 KB); the game reads it as any PNG.

  store_font.py --in FONT.bin --out WEB-FONT.bin
"""
import argparse
import os
import struct
import sys
import zlib

MAGIC = b"VTFN"
HEADER_BYTES = 4 + 12 * 4       # the magic, then twelve 4-byte little-endian fields
PNG_BYTES_AT = 4 + 11 * 4       # the last field: the size of the PNG at the end of the file
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(png):
    at = len(PNG_SIGNATURE)
    while at + 8 <= len(png):
        size, kind = struct.unpack(">I4s", png[at:at + 8])
        yield kind, png[at + 8:at + 8 + size]
        at += 12 + size


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


# Bytes per pixel of the 8-bit PNG colour types: grey, RGB, grey and alpha, RGBA.
PNG_PIXEL_BYTES = {0: 1, 2: 3, 4: 2, 6: 4}


def png_rows(png):
    """The rows of an 8-bit PNG without interlacing or palette, as bytearrays: (width, height, colour type,
    rows)."""
    if not png.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG")
    header, data = None, b""
    for kind, body in chunks(png):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            data += body
    if not header:
        raise ValueError("the PNG has no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in PNG_PIXEL_BYTES or interlace != 0:
        raise ValueError("the PNG is not 8-bit grey or colour without interlacing")
    step = PNG_PIXEL_BYTES[colour]
    stride = width * step
    raw = zlib.decompress(data)
    if len(raw) != height * (stride + 1):
        raise ValueError("the PNG's data has the wrong size")
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - step] if x >= step else 0
            corner = above[x - step] if x >= step else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + above[x]) & 255
            elif kind == 3:
                row[x] = (row[x] + ((left + above[x]) >> 1)) & 255
            elif kind == 4:
                row[x] = (row[x] + paeth(left, above[x], corner)) & 255
            elif kind != 0:
                raise ValueError(f"the PNG has an unknown row filter {kind}")
        rows.append(row)
        above = row
    return width, height, colour, rows


def grey_pixels(png):
    """The rows of an 8-bit grey PNG without interlacing (what fontgen writes)."""
    width, height, colour, rows = png_rows(png)
    if colour != 0:
        raise ValueError("the atlas is not an 8-bit grey PNG")
    return width, height, rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def stored_png(width, height, rows):
    data = bytearray()
    above = bytearray(width)
    for row in rows:
        data.append(2)  # "up": each byte as its difference from the one above
        data += bytes((v - u) & 255 for v, u in zip(row, above))
        above = row
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(data), 0)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--in", dest="source", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with open(args.source, "rb") as f:
        font = f.read()
    try:
        if len(font) < HEADER_BYTES or font[:4] != MAGIC:
            raise ValueError("not a game font file")
        (png_bytes,) = struct.unpack("<I", font[PNG_BYTES_AT:PNG_BYTES_AT + 4])
        if png_bytes > len(font) - HEADER_BYTES:
            raise ValueError("the atlas size is out of range")
        records = font[HEADER_BYTES:len(font) - png_bytes]
        png = stored_png(*grey_pixels(font[len(font) - png_bytes:]))
    except (ValueError, zlib.error) as e:
        print(f"store_font: {args.source}: {e}", file=sys.stderr)
        return 1
    header = font[:PNG_BYTES_AT] + struct.pack("<I", len(png))
    tmp = args.out + ".tmp"
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(tmp, "wb") as f:
        f.write(header + records + png)
    os.replace(tmp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
