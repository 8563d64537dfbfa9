#!/usr/bin/env python3
"""Writes the drawn size of every sprite (the width and height of its SVG's root element, in
canvas units, as the painters draw it) and where its button's words go (label_size and
label_span in assets/sprites.ini) as a C++ table, for what the backends work out from a sprite's
drawn bounds: the keyboard's focus ring, the fit of the words (backends/common/canvas/sprite_sizes.h).

Usage: sprite_sizes.py OUT.cpp SPRITES.INI SVG...   (frame 0 of each sprite: NAME.svg)
"""
import configparser
import os
import re
import sys


def size(path):
    with open(path, encoding="utf-8") as f:
        root = re.search(r"<svg\b[^>]*>", f.read()).group(0)
    number = lambda name: float(re.search(rf'\b{name}="([0-9.]+)(px)?"', root).group(1))
    return number("width"), number("height")


def label(ini, name, width, height):
    """The words' size and the span they may take, from the sprite's left edge; 0 for none."""
    if not ini.has_section(name) or "label_size" not in ini[name]:
        return 0, 0, 0
    span = ini[name].get("label_span")
    start, end = map(float, span.split()) if span else (height / 2, width - height / 2)
    return float(ini[name]["label_size"]), start, end


def main():
    out, ini_path, svgs = sys.argv[1], sys.argv[2], sys.argv[3:]
    ini = configparser.ConfigParser()
    ini.read(ini_path, encoding="utf-8")
    rows = sorted((os.path.basename(p)[:-4], *size(p)) for p in svgs
                  if re.fullmatch(r"[a-z0-9_]+\.svg", os.path.basename(p)))
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Generated from assets/sprites by scripts/build/sprite_sizes.py; do not edit.\n")
        f.write('#include "common/canvas/sprite_sizes.h"\n\nnamespace korvana::common {\nnamespace {\n\n')
        f.write("constexpr SpriteSize kSizes[] = {\n")
        for name, w, h in rows:
            size_, start, end = label(ini, name, w, h)
            f.write(f'    {{"{name}", {w:g}, {h:g}, {size_:g}, {start:g}, {end:g}}},\n')
        f.write("};\n\n}  // namespace\n\n")
        f.write("const std::span<const SpriteSize> kSpriteSizes{kSizes};\n\n")
        f.write("}  // namespace korvana::common\n")


if __name__ == "__main__":
    main()
