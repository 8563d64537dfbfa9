#!/usr/bin/env bash
# Checks the sprite art against the names the app draws: every sprite of src/core/sprites.h has
# its SVG and frames, every SVG is well-formed and uses only what every renderer draws, and
# sprites.ini names only known sprites. Prints one line per fault; exits 1 if there is any.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec python3 - "$root" <<'EOF'
import configparser, pathlib, re, sys
import xml.etree.ElementTree as ET

root = pathlib.Path(sys.argv[1])
art = root / "assets" / "sprites"
header = (root / "src" / "core" / "sprites.h").read_text()
names = re.findall(r'"(spr_[a-z0-9_]+)"', header.split("kSpriteNames", 1)[1].split("};", 1)[0])
frames = {n: 1 for n in names}
frames["spr_icon"] = int(re.search(r"kIconFrames = (\d+)", header).group(1))
frames["spr_theme"] = int(re.search(r"kThemeFrames = (\d+)", header).group(1))
for n in ["spr_easy", "spr_normal", "spr_hard"] + [f"spr_{k}" for k in range(1, 9)]:
    frames[n] = 2  # frame 0 marked, frame 1 unmarked

SVG = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}
faults = []
expected = set()
for n, count in frames.items():
    for k in range(count):
        expected.add(f"{n}.svg" if k == 0 else f"{n}.{k}.svg")
present = {p.name for p in art.glob("*.svg")}
faults += [f"missing {f}" for f in sorted(expected - present)]
faults += [f"unknown sprite file {f}" for f in sorted(present - expected)]

for f in sorted(present & expected):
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

ini = configparser.ConfigParser(inline_comment_prefixes=(";",))
ini.read(root / "assets" / "sprites.ini")
THEMES = ("theme", "theme.dark")
for theme in THEMES:
    for key in ("background", "text", "white"):
        if not re.fullmatch(r"#[0-9A-Fa-f]{6}", ini.get(theme, key, fallback="")):
            faults.append(f"sprites.ini: [{theme}] {key} is not #RRGGBB")
if not re.fullmatch(r"(#[0-9A-Fa-f]{6}>#[0-9A-Fa-f]{6}\s*)*", ini.get("theme.dark", "art", fallback="")):
    faults.append("sprites.ini: [theme.dark] art is not a list of #RRGGBB>#RRGGBB")
for sec in ini.sections():
    if sec not in THEMES and sec not in frames:
        faults.append(f"sprites.ini: [{sec}] is no sprite")
    elif sec not in THEMES:
        if not re.fullmatch(r"#[0-9A-Fa-f]{6}", ini[sec].get("label_colour", "")):
            faults.append(f"sprites.ini: [{sec}] label_colour is not #RRGGBB")
        if not ini[sec].get("label_size", "").isdigit():
            faults.append(f"sprites.ini: [{sec}] label_size is not a whole number")
        span = ini[sec].get("label_span")
        if span is not None and not (re.fullmatch(r"\d+ \d+", span) and int(span.split()[0]) < int(span.split()[1])):
            faults.append(f"sprites.ini: [{sec}] label_span is not FROM TO, two whole numbers rising")

for line in faults:
    print(line)
print(f"{len(expected)} sprite files expected, {len(faults)} faults")
sys.exit(1 if faults else 0)
EOF
