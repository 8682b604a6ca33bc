#!/usr/bin/env python3
"""Writes the font seeds of fuzz_font: tiny TrueType fonts assembled by hand, with every structure
the glyph reader uses (simple glyphs on and off the curve, composite glyphs with each kind of
transform, short and long glyph offsets, character maps of formats 0, 4, 6 and 12, a 'kern' table
and GPOS pair adjustments of both formats), OpenType fonts with CFF outlines (hints and hint
masks, lines, curves and flex, global and local subroutines, a CID font with its font DICTs and
FDSelect), and a few damaged ones. Run once; the output is
committed (a few hundred bytes each)."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "fuzz_font")


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def checksum(data):
    data = pad4(data)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def sfnt(tables, version=0x00010000):
    """tables: {tag: bytes}; the directory sorted by tag, each table 4-byte aligned."""
    tags = sorted(tables)
    count = len(tags)
    power = 1
    while power * 2 <= count:
        power *= 2
    selector = power.bit_length() - 1
    out = struct.pack(">IHHHH", version, count, power * 16, selector, count * 16 - power * 16)
    offset = 12 + 16 * count
    body = b""
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag.encode(), checksum(data), offset + len(body), len(data))
        body += pad4(data)
    return out + body


def simple_glyph(contours):
    """contours: lists of (x, y, on_curve); coordinates written as absolute deltas of both sizes."""
    points = [p for c in contours for p in c]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    header = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    ends, total = [], 0
    for c in contours:
        total += len(c)
        ends.append(total - 1)
    data = header + struct.pack(">%dH" % len(ends), *ends) + struct.pack(">H", 0)
    flags, xdata, ydata = [], b"", b""
    px = py = 0
    for x, y, on in points:
        flag = 1 if on else 0
        dx, dy = x - px, y - py
        if dx == 0:
            flag |= 16  # same x
        elif -255 <= dx <= 255:
            flag |= 2 | (16 if dx > 0 else 0)
            xdata += bytes([abs(dx)])
        else:
            xdata += struct.pack(">h", dx)
        if dy == 0:
            flag |= 32
        elif -255 <= dy <= 255:
            flag |= 4 | (32 if dy > 0 else 0)
            ydata += bytes([abs(dy)])
        else:
            ydata += struct.pack(">h", dy)
        flags.append(flag)
        px, py = x, y
    # Repeat runs of equal flags, as real fonts do.
    packed = b""
    i = 0
    while i < len(flags):
        run = 1
        while i + run < len(flags) and flags[i + run] == flags[i] and run < 255:
            run += 1
        if run > 1:
            packed += bytes([flags[i] | 8, run - 1])
        else:
            packed += bytes([flags[i]])
        i += run
    return data + packed + xdata + ydata


def composite_glyph(parts, box):
    """parts: (glyph, dx, dy, transform) with transform None, a scale, (sx, sy) or a 2x2 tuple."""
    data = struct.pack(">hhhhh", -1, *box)
    for n, (glyph, dx, dy, transform) in enumerate(parts):
        flags = 2  # offsets are x and y values
        args = b""
        if -128 <= dx <= 127 and -128 <= dy <= 127:
            args = struct.pack(">bb", dx, dy)
        else:
            flags |= 1
            args = struct.pack(">hh", dx, dy)
        extra = b""
        if isinstance(transform, float):
            flags |= 8
            extra = struct.pack(">h", int(transform * 16384))
        elif isinstance(transform, tuple) and len(transform) == 2:
            flags |= 64
            extra = struct.pack(">hh", *(int(v * 16384) for v in transform))
        elif isinstance(transform, tuple):
            flags |= 128
            extra = struct.pack(">hhhh", *(int(v * 16384) for v in transform))
        if n + 1 < len(parts):
            flags |= 32  # more components
        data += struct.pack(">HH", flags, glyph) + args + extra
    return data


def glyphs():
    box = [(100, 0, 1), (100, 700, 1), (500, 700, 1), (500, 0, 1)]
    inner = [(200, 100, 1), (400, 100, 1), (400, 600, 1), (200, 600, 1)]
    ring = [(300, 0, 0), (600, 0, 0), (600, 500, 0), (300, 500, 0)]  # all off the curve
    mixed = [(50, 0, 1), (300, -20, 0), (550, 0, 1), (560, 300, 0), (300, 720, 1)]
    return [
        simple_glyph([box, inner]),  # 0 .notdef
        b"",  # 1 space
        simple_glyph([box]),  # 2
        simple_glyph([ring]),  # 3
        simple_glyph([mixed, box]),  # 4
        composite_glyph([(2, 10, 0, None), (3, 300, -40, 0.5)], (0, -40, 900, 700)),  # 5
        composite_glyph([(4, 0, 0, (0.8, 1.2)), (3, -5, 5, (0.9, 0.1, -0.1, 0.9))],
                        (-80, -60, 700, 900)),  # 6
        composite_glyph([(5, 0, 0, None)], (0, -40, 900, 700)),  # 7: a composite of a composite
    ]


def glyph_tables(long_offsets):
    data, loca = b"", []
    for g in glyphs():
        loca.append(len(data))
        data += g + b"\0" * (len(g) % 2)  # short offsets count in words
    loca.append(len(data))
    if long_offsets:
        loca_data = struct.pack(">%dI" % len(loca), *loca)
    else:
        loca_data = struct.pack(">%dH" % len(loca), *(o // 2 for o in loca))
    return data, loca_data


# The characters the seeds map: space, the digits, A to H, 'o' and one character outside the BMP
# (format 12 only).
def mapping(count):
    chars = {0x20: 1}
    for c in range(0x30, 0x3A):
        chars[c] = 2 + (c % (count - 2))
    for i, c in enumerate(range(0x41, 0x49)):
        chars[c] = 2 + (i % (count - 2))
    chars[0x6F] = 3
    return chars


def cmap_format4(chars):
    # One segment per character run, some with idDelta and some through the glyph array, and the
    # closing 0xFFFF segment.
    codes = sorted(chars)
    segments = []
    for c in codes:
        if segments and segments[-1][1] == c - 1:
            segments[-1][1] = c
        else:
            segments.append([c, c])
    segments.append([0xFFFF, 0xFFFF])
    n = len(segments)
    power = 1
    while power * 2 <= n:
        power *= 2
    ends = [s[1] for s in segments]
    starts = [s[0] for s in segments]
    deltas, ranges, array = [], [], []
    for i, (a, b) in enumerate(segments):
        if a == 0xFFFF:
            deltas.append(1)
            ranges.append(0)
        elif i % 2 == 0:
            deltas.append((chars[a] - a) & 0xFFFF)
            ranges.append(0)
        else:
            deltas.append(0)
            ranges.append(2 * (n - i) + 2 * len(array))
            array += [chars[c] for c in range(a, b + 1)]
    body = struct.pack(">HHHH", n * 2, power * 2, power.bit_length() - 1, n * 2 - power * 2)
    body += struct.pack(">%dH" % n, *ends) + b"\0\0" + struct.pack(">%dH" % n, *starts)
    body += struct.pack(">%dH" % n, *deltas) + struct.pack(">%dH" % n, *ranges)
    body += struct.pack(">%dH" % len(array), *array)
    return struct.pack(">HHH", 4, 6 + len(body), 0) + body


def cmap_format12(chars):
    groups = [(c, c, g) for c, g in sorted(chars.items())] + [(0x1F600, 0x1F601, 2)]
    body = b"".join(struct.pack(">III", *g) for g in groups)
    return struct.pack(">HHIII", 12, 0, 16 + len(body), 0, len(groups)) + body


def cmap_format0(chars):
    table = bytes(chars.get(c, 0) for c in range(256))
    return struct.pack(">HHH", 0, 6 + 256, 0) + table


def cmap_format6(chars):
    first = 0x20
    entries = [chars.get(c, 0) for c in range(first, 0x70)]
    return struct.pack(">HHHHH", 6, 10 + 2 * len(entries), 0, first, len(entries)) + struct.pack(
        ">%dH" % len(entries), *entries)


def cmap(subtables):
    """subtables: (platform, encoding, bytes)."""
    out = struct.pack(">HH", 0, len(subtables))
    offset = 4 + 8 * len(subtables)
    data = b""
    for platform, encoding, table in subtables:
        out += struct.pack(">HHI", platform, encoding, offset + len(data))
        data += table
    return out + data


def kern(pairs):
    body = b"".join(struct.pack(">HHh", *p) for p in sorted(pairs))
    sub = struct.pack(">HHHHHHH", 0, 14 + len(body), 1, len(pairs), 6, 0, 0) + body
    return struct.pack(">HH", 0, 1) + sub


def gpos():
    # Pair adjustments: format 1 (glyph 2 then 3: -50) and format 2 (classes of 4..7 and 2..3).
    coverage1 = struct.pack(">HHH", 1, 1, 2)
    pair_set = struct.pack(">HHh", 1, 3, -50)
    fmt1 = struct.pack(">HHHHHH", 1, 12, 4, 0, 1, 12 + len(coverage1))
    fmt1 += coverage1 + pair_set
    coverage2 = struct.pack(">HHHHH", 2, 1, 4, 7, 0)
    class1 = struct.pack(">HHH4H", 1, 4, 4, 1, 1, 0, 1)
    class2 = struct.pack(">HHHHH", 2, 1, 2, 3, 1)
    records = struct.pack(">4h", 0, -20, 0, 35)
    head = 16 + len(records)
    fmt2 = struct.pack(">HHHHHHHH", 2, head, 4, 0, head + len(coverage2),
                       head + len(coverage2) + len(class1), 2, 2) + records
    fmt2 += coverage2 + class1 + class2
    lookup = struct.pack(">HHHHH", 2, 0, 2, 10, 10 + len(fmt1)) + fmt1 + fmt2
    lookups = struct.pack(">HH", 1, 4) + lookup
    empty = struct.pack(">H", 0)
    return struct.pack(">HHHHH", 1, 0, 10, 12, 14) + empty + empty + lookups


def font(long_offsets=True, cmaps=None, with_kern=True, with_gpos=True):
    glyf, loca = glyph_tables(long_offsets)
    count = len(glyphs())
    chars = mapping(count)
    if cmaps is None:
        cmaps = [(3, 1, cmap_format4(chars))]
    metrics = [(600, 50)] * (count - 2)  # the last two glyphs share the last advance
    tables = {
        "head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000,
                            0, 0, -80, -60, 900, 900, 0, 8, 2, 1 if long_offsets else 0, 0),
        "hhea": struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, 900, -200, 90, 600, 0, 0, 900, 1, 0,
                            0, 0, 0, 0, 0, 0, len(metrics)),
        "maxp": struct.pack(">IH", 0x00005000, count),
        "hmtx": b"".join(struct.pack(">Hh", *m) for m in metrics) + struct.pack(">hh", 40, 30),
        "loca": loca,
        "glyf": glyf,
        "cmap": cmap(cmaps),
    }
    if with_kern:
        tables["kern"] = kern([(2, 3, -40), (4, 2, 25), (5, 5, -10)])
    if with_gpos:
        tables["GPOS"] = gpos()
    return sfnt(tables)


def cff_index(items):
    if not items:
        return struct.pack(">H", 0)
    offsets = [1]
    for item in items:
        offsets.append(offsets[-1] + len(item))
    size = 1 if offsets[-1] < 0x100 else 2
    fmt = ">%d%s" % (len(offsets), "B" if size == 1 else "H")
    return struct.pack(">HB", len(items), size) + struct.pack(fmt, *offsets) + b"".join(items)


def dict_int(value):
    return b"\x1d" + struct.pack(">i", value)


def cs(*parts):
    """A charstring: ints become 2-byte numbers, bytes pass through as operators."""
    out = b""
    for p in parts:
        out += b"\x1c" + struct.pack(">h", p) if isinstance(p, int) else p
    return out


HSTEM, VSTEM, HINTMASK, RMOVETO, RLINETO = b"\x01", b"\x03", b"\x13", b"\x15", b"\x05"
HLINETO, VLINETO, RRCURVETO, HHCURVETO, VVCURVETO = b"\x06", b"\x07", b"\x08", b"\x1b", b"\x1a"
HVCURVETO, RCURVELINE, CALLSUBR, CALLGSUBR = b"\x1f", b"\x18", b"\x0a", b"\x1d"
RETURN, ENDCHAR, FLEX = b"\x0b", b"\x0e", b"\x0c\x23"


def cff_glyphs(global_loops=False):
    box = cs(0, 700, HSTEM, 100, 400, VSTEM, HINTMASK) + b"\xc0" + cs(
        100, 0, RMOVETO, 0, 700, 400, 0, 0, -700, RLINETO, ENDCHAR)
    curves = cs(50, 0, RMOVETO, 100, 200, 100, 200, 100, -200, RRCURVETO, 20, 40, 60, 80,
                HHCURVETO, 30, 40, 50, 60, VVCURVETO, 10, 20, 30, 40, HVCURVETO, 10, 10, 20, 20,
                30, 30, 40, 40, RCURVELINE, 100, HLINETO, -100, VLINETO, 10, 10, 10, 10, 10, 10,
                10, -10, 10, -10, 10, -10, 50, FLEX, ENDCHAR)
    return [
        cs(ENDCHAR),  # .notdef
        cs(ENDCHAR),  # space
        box,
        cs(-107, CALLGSUBR, ENDCHAR),  # through the global subroutine
        cs(-107, CALLSUBR, 0, 300, RLINETO, ENDCHAR),  # through the local one
        curves,
    ]


def cff_table(cid=False, global_loops=False):
    charstrings = cff_glyphs()
    # The global subroutine draws a triangle; looping, it calls itself to the reader's limit.
    gsubr = cs(200, 0, RMOVETO, 300, 0, -150, 500, RLINETO, RETURN)
    if global_loops:
        gsubr = cs(-107, CALLGSUBR, -107, CALLGSUBR, RETURN)
        charstrings[3] = cs(-107, CALLGSUBR, -107, CALLGSUBR, ENDCHAR)
    lsubr = cs(150, 150, RMOVETO, 300, 0, RLINETO, RETURN)
    names = cff_index([b"Seed"])
    strings = cff_index([])
    gsubrs = cff_index([gsubr])

    def top_dict(charstrings_at, private_at, fdarray_at=0, fdselect_at=0):
        out = b""
        if cid:
            out += dict_int(391) + dict_int(392) + dict_int(0) + b"\x0c\x1e"  # ROS
            out += dict_int(fdarray_at) + b"\x0c\x24" + dict_int(fdselect_at) + b"\x0c\x25"
        out += dict_int(charstrings_at) + b"\x11"
        if not cid:
            out += dict_int(6) + dict_int(private_at) + b"\x12"
        return out

    fixed = 4 + len(names) + len(cff_index([top_dict(0, 0)])) + len(strings) + len(gsubrs)
    charstrings_index = cff_index(charstrings)
    private_at = fixed + len(charstrings_index)
    private = dict_int(6) + b"\x13"  # local subroutines right after this 6-byte DICT
    rest = private + cff_index([lsubr])
    if not cid:
        top = top_dict(fixed, private_at)
        return b"\x01\x00\x04\x01" + names + cff_index([top]) + strings + gsubrs + \
            charstrings_index + rest
    # A CID font: one font DICT whose Private DICT has the local subroutines; FDSelect of
    # format 3 gives every glyph that DICT.
    font_dict_len = len(dict_int(0) * 2 + b"\x12")
    fdarray_at = private_at + len(rest)
    fdarray = cff_index([dict_int(6) + dict_int(private_at) + b"\x12"])
    assert len(fdarray) == 3 + 2 + font_dict_len
    fdselect_at = fdarray_at + len(fdarray)
    fdselect = struct.pack(">BHHBH", 3, 1, 0, 0, len(charstrings))
    top = top_dict(fixed, private_at, fdarray_at, fdselect_at)
    return b"\x01\x00\x04\x01" + names + cff_index([top]) + strings + gsubrs + \
        charstrings_index + rest + fdarray + fdselect


def cff_font(cid=False, global_loops=False):
    count = len(cff_glyphs())
    chars = mapping(count)
    metrics = [(600, 50)] * count
    tables = {
        "head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000,
                            0, 0, -80, -60, 900, 900, 0, 8, 2, 0, 0),
        "hhea": struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, 900, -200, 90, 600, 0, 0, 900, 1, 0,
                            0, 0, 0, 0, 0, 0, len(metrics)),
        "maxp": struct.pack(">IH", 0x00005000, count),
        "hmtx": b"".join(struct.pack(">Hh", *m) for m in metrics),
        "cmap": cmap([(3, 1, cmap_format4(chars))]),
        "CFF ": cff_table(cid, global_loops),
    }
    return sfnt(tables, 0x4F54544F)


def main():
    os.makedirs(OUT, exist_ok=True)
    chars = mapping(len(glyphs()))
    seeds = {
        "long_cmap4_kern_gpos.ttf": font(),
        "short_cmap12_kern.ttf": font(False, [(3, 10, cmap_format12(chars))], with_gpos=False),
        "short_cmap0_unicode6.ttf": font(False, [(1, 0, cmap_format0(chars)),
                                                 (0, 3, cmap_format6(chars))], with_kern=False),
        "long_cmap6_gpos.ttf": font(True, [(3, 1, cmap_format6(chars))], with_kern=False),
    }
    good = seeds["long_cmap4_kern_gpos.ttf"]
    seeds["broken_truncated.ttf"] = good[: len(good) // 2]
    seeds["broken_collection.ttf"] = b"ttcf" + good[4:]
    seeds["cff_hints_curves_subrs.otf"] = cff_font()
    seeds["cff_cid_fdselect.otf"] = cff_font(cid=True)
    seeds["cff_subrs_to_the_limit.otf"] = cff_font(global_loops=True)
    cut = cff_font()
    seeds["broken_cff_truncated.otf"] = cut[: len(cut) - 40]
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
