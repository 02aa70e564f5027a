#!/usr/bin/env python3
"""Renders one SVG of ours to an 8-bit RGBA PNG of exactly the given pixel size.

rsvg-convert writes RGB without alpha when a picture is fully opaque; the skins expect
every picture to carry alpha, so such output is rewritten as RGBA. Standard library only.

    render_art.py RSVG_CONVERT SOURCE.svg WIDTH HEIGHT OUT.png
"""
import struct
import subprocess
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_chunks(data):
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG")
    pos = len(SIGNATURE)
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            corner = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xff
            elif kind == 2:
                line[i] = (line[i] + up) & 0xff
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xff
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xff
            elif kind != 0:
                raise ValueError("unknown PNG filter")
        rows.append(line)
        prev = line
    return rows


def to_rgba(png, width, height):
    header, idat, others = None, b"", []
    for kind, body in read_chunks(png):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        elif kind != b"IEND":
            others.append((kind, body))
    w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (w, h) != (width, height):
        raise ValueError("rendered %dx%d, wanted %dx%d" % (w, h, width, height))
    if depth != 8 or interlace != 0 or colour not in (2, 6):
        raise ValueError("unexpected PNG form (depth %d, colour type %d)" % (depth, colour))
    if colour == 6:
        return png
    rows = unfilter(zlib.decompress(idat), w, h, 3)
    out = bytearray()
    for line in rows:
        out.append(0)
        for i in range(0, len(line), 3):
            out += line[i:i + 3] + b"\xff"
    body = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", body) + chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b"")


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    rsvg, source, width, height, target = argv[1], argv[2], int(argv[3]), int(argv[4]), argv[5]
    rendered = subprocess.run([rsvg, "-w", str(width), "-h", str(height), source],
                              check=True, stdout=subprocess.PIPE).stdout
    try:
        png = to_rgba(rendered, width, height)
    except ValueError as problem:
        sys.stderr.write("%s: %s\n" % (source, problem))
        return 1
    with open(target, "wb") as f:
        f.write(png)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
