#!/usr/bin/env python3
"""Fails when a translation has a character that the web app's font (the subset of DejaVu Sans
the web build cuts, build/web/fonts) lacks: the browser would draw it in another font.

Usage: font_covers_catalogues.py FONT_DIR MO_DIR   (the compiled catalogues, LANG.mo)"""

import gettext
import os
import sys

from fontTools.ttLib import TTFont


def main():
    font_dir, mo_dir = sys.argv[1:3]
    fonts = sorted(f for f in os.listdir(font_dir) if f.endswith(".woff2"))
    catalogues = sorted(f for f in os.listdir(mo_dir) if f.endswith(".mo") and not f.startswith("x_"))
    if len(fonts) < 2 or len(catalogues) < 6:
        sys.exit("expected the regular and bold fonts and six catalogues, found %s and %s" % (fonts, catalogues))
    faults = []
    for font in fonts:
        cmap = TTFont(os.path.join(font_dir, font)).getBestCmap()
        for mo in catalogues:
            with open(os.path.join(mo_dir, mo), "rb") as f:
                translations = gettext.GNUTranslations(f)._catalog.values()
            missing = sorted({c for text in translations for c in text if c >= " " and ord(c) not in cmap})
            if missing:
                faults.append("%s lacks %s used in %s" % (font, " ".join("U+%04X %s" % (ord(c), c) for c in missing), mo))
    if faults:
        sys.exit("\n".join(faults))
    print("the web font has every character of %d catalogues" % len(catalogues))


if __name__ == "__main__":
    main()
