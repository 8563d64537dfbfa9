#!/usr/bin/env python3
"""A pseudo-translation of one message, for msgfilter: letters accented, the text about 40 %
longer, the whole in brackets, so that a screen shows at once which texts were never marked
for translation (they stay plain) and which places are too small for a longer language.
printf places (%s, %2$d, %%) and line breaks are kept as they are."""

import re
import sys

ACCENTS = str.maketrans("aeiouycnszlAEIOUYCNSZL", "áéíóúýçñšžłÁÉÍÓÚÝÇÑŠŽŁ")
PLACE = re.compile(r"%(?:\d+\$)?[sd]|%%|\r\n|\n")


def pseudo(text):
    parts = PLACE.split(text)
    places = PLACE.findall(text)
    out = []
    for i, part in enumerate(parts):
        letters = sum(c.isalpha() for c in part)
        out.append(part.translate(ACCENTS) + ("~" * round(letters * 0.4) if letters else ""))
        if i < len(places):
            out.append(places[i])
    return "[" + "".join(out) + "]" if text else text


sys.stdout.write(pseudo(sys.stdin.read()))
