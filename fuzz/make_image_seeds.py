#!/usr/bin/env python3
"""Writes the image seeds of fuzz_image: tiny PNGs of every colour type, bit depth, filter and
interlacing the decoder handles, a few broken ones, and one baseline JPEG assembled by hand
(which the decoder refuses: it reads PNG only). Run once; the output is committed (a few hundred
bytes each)."""
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "fuzz_image")


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, bit_depth, colour_type, rows, interlace=0, extra=b"", idat_split=None):
    """rows: the raw scanlines, each already starting with its filter byte."""
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, interlace)
    data = zlib.compress(b"".join(rows), 9)
    parts = [data] if idat_split is None else [data[:idat_split], b"", data[idat_split:]]
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra
    for p in parts:
        out += chunk(b"IDAT", p)
    return out + chunk(b"IEND", b"")


def adam7_rows(width, height, channels):
    """The scanlines of the seven interlacing passes of an 8-bit picture, each unfiltered."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    rows = []
    for x0, y0, dx, dy in passes:
        xs, ys = range(x0, width, dx), range(y0, height, dy)
        if not xs or not ys:
            continue
        for y in ys:
            rows.append(b"\x00" + bytes((x * 40 + y * 7 + c * 90) % 256 for x in xs for c in range(channels)))
    return rows


def jpeg_gray_8x8():
    """One 8x8 block of mid grey: every coefficient zero, one-symbol Huffman tables."""
    soi, eoi = b"\xff\xd8", b"\xff\xd9"
    dqt = b"\xff\xdb" + struct.pack(">H", 67) + b"\x00" + bytes([1] * 64)
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 8, 8, 1) + b"\x01\x11\x00"
    # Class/id, then the count of codes of each length 1..16, then the symbols.
    dc = b"\x00" + bytes([1] + [0] * 15) + b"\x00"
    ac = b"\x10" + bytes([1] + [0] * 15) + b"\x00"
    dht = b"\xff\xc4" + struct.pack(">H", 2 + len(dc) + len(ac)) + dc + ac
    sos = b"\xff\xda" + struct.pack(">HB", 8, 1) + b"\x01\x00" + b"\x00\x3f\x00"
    scan = b"\x3f"   # DC size 0 ("0"), end of block ("0"), padded with ones
    return soi + dqt + sof + dht + sos + scan + eoi


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {}
    seeds["rgba_2x2.png"] = png(2, 2, 8, 6, [b"\x00" + bytes([255, 0, 0, 255, 0, 255, 0, 128]),
                                              b"\x00" + bytes([0, 0, 255, 0, 255, 255, 255, 255])])
    # One row per filter type: none, sub, up, average, Paeth.
    seeds["rgb_filters_3x5.png"] = png(3, 5, 8, 2, [bytes([f]) + bytes(range(10 * f, 10 * f + 9)) for f in range(5)])
    palette = chunk(b"PLTE", bytes([0, 0, 0, 255, 255, 255, 200, 30, 30, 30, 200, 30])) + \
        chunk(b"tRNS", bytes([0, 255, 128]))
    seeds["palette_2bit_4x4.png"] = png(4, 4, 2, 3, [b"\x00\x1b", b"\x00\xe4", b"\x01\x55", b"\x02\xaa"], extra=palette)
    seeds["gray_1bit_9x2.png"] = png(9, 2, 1, 0, [b"\x00\xaa\x80", b"\x00\x55\x00"])
    seeds["gray_trns_3x1.png"] = png(3, 1, 8, 0, [b"\x00\x00\x80\xff"], extra=chunk(b"tRNS", b"\x00\x80"))
    seeds["gray_alpha_16bit_2x2.png"] = png(2, 2, 16, 4, [b"\x00" + bytes(range(8)), b"\x04" + bytes(range(8, 16))])
    seeds["rgb_interlaced_5x5.png"] = png(5, 5, 8, 2, adam7_rows(5, 5, 3), interlace=1)
    seeds["rgba_split_data_2x2.png"] = png(2, 2, 8, 6, [b"\x00" + bytes(8), b"\x00" + bytes(range(8))], idat_split=5)
    good = seeds["rgba_2x2.png"]
    seeds["broken_truncated.png"] = good[:len(good) // 2]
    seeds["broken_huge_header.png"] = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 100000, 100000, 8, 6, 0, 0, 0)) + chunk(b"IEND", b"")
    seeds["refused_gray_8x8.jpg"] = jpeg_gray_8x8()
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
