#!/usr/bin/env python3
"""Writes the drawn size of every sprite (the width and height of its SVG's root element, in
canvas units, as the painters draw it) as a C++ table, for what the backends work out from a
sprite's drawn bounds, such as the keyboard's focus ring (backends/common/sprite_sizes.h).

Usage: sprite_sizes.py OUT.cpp SVG...   (frame 0 of each sprite: NAME.svg)
"""
import os
import re
import sys


def size(path):
    with open(path, encoding="utf-8") as f:
        root = re.search(r"<svg\b[^>]*>", f.read()).group(0)
    number = lambda name: float(re.search(rf'\b{name}="([0-9.]+)(px)?"', root).group(1))
    return number("width"), number("height")


def main():
    out, svgs = sys.argv[1], sys.argv[2:]
    rows = sorted((os.path.basename(p)[:-4], *size(p)) for p in svgs
                  if re.fullmatch(r"[a-z0-9_]+\.svg", os.path.basename(p)))
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Generated from assets/sprites by scripts/build/sprite_sizes.py; do not edit.\n")
        f.write('#include "common/sprite_sizes.h"\n\nnamespace korvana::common {\nnamespace {\n\n')
        f.write("constexpr SpriteSize kSizes[] = {\n")
        for name, w, h in rows:
            f.write(f'    {{"{name}", {w:g}, {h:g}}},\n')
        f.write("};\n\n}  // namespace\n\n")
        f.write("const std::span<const SpriteSize> kSpriteSizes{kSizes};\n\n")
        f.write("}  // namespace korvana::common\n")


if __name__ == "__main__":
    main()
