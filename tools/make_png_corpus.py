#!/usr/bin/env python3
"""Writes the seed inputs of the PNG fuzz target: tiny pictures in distinct storage formats, and a
truncated one. Standard library only, so it runs anywhere.

    python3 tools/make_png_corpus.py [output-dir]   (default: tests/fuzz/corpus/fuzz_png)
"""
import os
import struct
import sys
import zlib

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def pack_row(samples, depth):
    """Samples of one row (channels interleaved) as PNG bytes: MSB first below 8 bits, big endian at 16."""
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    per_byte = 8 // depth
    out = bytearray((len(samples) + per_byte - 1) // per_byte)
    for i, s in enumerate(samples):
        out[i // per_byte] |= s << (8 - depth * (i % per_byte + 1))
    return bytes(out)


def scanlines(pixels, depth, interlaced):
    """Filter-type-0 scanlines, in Adam7 pass order when interlaced."""
    height, width = len(pixels), len(pixels[0])
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    raw = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = [s for x in range(x0, width, dx) for s in pixels[y][x]]
            if row:
                raw += b"\0" + pack_row(row, depth)
    return raw


def png(pixels, colour_type, depth, interlaced=False, extra=()):
    height, width = len(pixels), len(pixels[0])
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlaced else 0)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    for kind, data in extra:
        out += chunk(kind, data)
    out += chunk(b"IDAT", zlib.compress(scanlines(pixels, depth, interlaced), 9))
    return out + chunk(b"IEND", b"")


def declaring(data, width, height):
    """The file with its header changed to declare width x height pixels (CRC and all)."""
    header = struct.pack(">II", width, height) + data[24:33 - 4]
    return data[:8] + chunk(b"IHDR", header) + data[33:]


def grid(width, height, f):
    return [[f(x, y) for x in range(width)] for y in range(height)]


def seeds():
    yield "rgba8_2x2.png", png(grid(2, 2, lambda x, y: (255 * x, 255 * y, 128, 64 + 128 * x)), 6, 8)
    yield "rgb8_interlaced_9x9.png", png(grid(9, 9, lambda x, y: (x * 28, y * 28, (x ^ y) * 16)), 2, 8, True)
    palette = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
    yield "palette4_trns_3x2.png", png(grid(3, 2, lambda x, y: ((x + y) % 4,)), 3, 4,
                                       extra=[(b"PLTE", palette), (b"tRNS", bytes([0, 128]))])
    yield "grey1_5x3.png", png(grid(5, 3, lambda x, y: ((x + y) % 2,)), 0, 1)
    yield "grey_alpha16_2x2.png", png(grid(2, 2, lambda x, y: (0x1234 * (x + 1), 0xFFFF - 0x4000 * y)), 4, 16)
    yield "rgba16_interlaced_3x3.png", png(grid(3, 3, lambda x, y: (x * 30000, y * 30000, 0x8080, 0xFFFF)), 6, 16, True)
    whole = png(grid(6, 6, lambda x, y: (x * 40, y * 40, 0, 255)), 6, 8)
    yield "truncated_rgba8.png", whole[: len(whole) - 20]
    # Headers declaring 8192 x 8192 pixels over the data of eight pixels or of one row (69 and 109
    # bytes): refused from the header, before anything is allocated.
    yield "declares_8192x8192_rgba16_interlaced_holds_8_pixels.png", declaring(
        png(grid(8, 1, lambda x, y: (0, 0, 0, 0)), 6, 16, True), 8192, 8192)
    yield "declares_8192x8192_rgba8_holds_one_row.png", declaring(
        png(grid(8192, 1, lambda x, y: (0, 0, 0, 0)), 6, 8), 8192, 8192)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "fuzz", "corpus", "fuzz_png")
    os.makedirs(out_dir, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
