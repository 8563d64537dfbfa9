#!/usr/bin/env python3
"""Writes the app font's metrics as a C++ table: each character's advance and the kerning
pairs, in font units, for the regular and the bold face. The app decides how each text fits its
place from this table (backends/common/canvas/text_fit.h), so both painters draw what was decided.

Usage: font_metrics.py REGULAR.ttf BOLD.ttf OUT.cpp
"""
import sys

from fontTools.ttLib import TTFont

# The characters the table covers: Latin with its extensions, Greek, Cyrillic, and the general
# punctuation, currency, arrow and technical blocks (the keypad's erase key, U+232B). A
# character outside them is measured as '?' is.
RANGES = [(0x20, 0x24F), (0x370, 0x3FF), (0x400, 0x4FF), (0x2000, 0x206F), (0x20A0, 0x20CF),
          (0x2190, 0x21FF), (0x2300, 0x23FF)]


def face(path, name):
    font = TTFont(path)
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    chars = [c for lo, hi in RANGES for c in range(lo, hi + 1) if c in cmap]
    glyph_of = {c: cmap[c] for c in chars}
    glyphs = set(glyph_of.values())
    pairs = []
    if "kern" in font:
        for table in font["kern"].kernTables:
            for (left, right), value in table.kernTable.items():
                if value and left in glyphs and right in glyphs:
                    pairs.append((left, right, value))
    by_glyph = {}
    for c in chars:
        by_glyph.setdefault(glyph_of[c], []).append(c)
    kerns = sorted({(l, r, v) for gl, gr, v in pairs for l in by_glyph[gl] for r in by_glyph[gr]})
    lines = [f"constexpr Advance k{name}Advances[] = {{"]
    lines += [f"    {{{c}, {hmtx[glyph_of[c]][0]}}}," for c in chars]
    lines.append("};")
    lines.append(f"constexpr Kern k{name}Kerns[] = {{")
    lines += [f"    {{{l}, {r}, {v}}}," for l, r, v in kerns]
    lines.append("};")
    return font["head"].unitsPerEm, "\n".join(lines)


def main():
    regular, bold, out = sys.argv[1:4]
    units, regular_table = face(regular, "Regular")
    bold_units, bold_table = face(bold, "Bold")
    assert units == bold_units
    with open(out, "w", encoding="utf-8") as f:
        f.write(f"""// Generated from {regular} and {bold} by scripts/build/font_metrics.py; do not edit.
#include "common/canvas/font_metrics.h"

namespace korvana::common {{
namespace {{

{regular_table}

{bold_table}

}}  // namespace

const FaceMetrics kRegularFace{{{units}, kRegularAdvances, kRegularKerns}};
const FaceMetrics kBoldFace{{{units}, kBoldAdvances, kBoldKerns}};

}}  // namespace korvana::common
""")


if __name__ == "__main__":
    main()
