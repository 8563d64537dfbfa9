#!/usr/bin/env bash
# Checks that every SVG of the art is well-formed and uses only what every renderer draws. Which
# files the sprites need and whether sprites.ini is sound is the one reader's to say
# (korvana_sprite_table --check, the test assets.description). Prints one line per fault; exits 1
# if there is any.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec python3 - "$root" <<'EOF'
import pathlib, sys
import xml.etree.ElementTree as ET

root = pathlib.Path(sys.argv[1])
art = root / "assets" / "sprites"
SVG = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}
faults = []
present = sorted(p.name for p in art.glob("*.svg"))
for f in present:
    try:
        top = ET.parse(art / f).getroot()
    except ET.ParseError as e:
        faults.append(f"{f}: not well-formed XML ({e})")
        continue
    if top.tag != SVG + "svg":
        faults.append(f"{f}: root is not an SVG element")
    for attr in ("width", "height", "viewBox"):
        if attr not in top.attrib:
            faults.append(f"{f}: no {attr}")
    for el in top.iter():
        tag = el.tag.replace(SVG, "")
        if tag not in ALLOWED:
            faults.append(f"{f}: uses <{tag}>")
        if any(a.endswith("href") or a in ("style", "class", "filter", "mask", "clip-path")
               for a in el.attrib):
            faults.append(f"{f}: <{tag}> has an attribute some renderer ignores")
    if (art / f).stat().st_size > 8192:
        faults.append(f"{f}: larger than 8 KB")

for line in faults:
    print(line)
print(f"{len(present)} sprite files, {len(faults)} faults")
sys.exit(1 if faults else 0)
EOF
