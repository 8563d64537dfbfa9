#!/usr/bin/env python3
"""Checks the catalogues as a translator's tools would: translate-toolkit's pofilter finds
nothing, no entry is fuzzy or untranslated, and the plural rules compiled into the program
(as printed by catalogue_plurals) pick the same form as gettext's ngettext for every n up to
100,000.

Usage: check_catalogues.py PO_DIR MO_DIR CATALOGUE_PLURALS"""

import gettext
import glob
import os
import subprocess
import sys
import tempfile

# pofilter's checks that speak about our texts; the ones left out ask for things our English
# does on purpose (its capitals, "!" and spacing) or that the catalogues decide (accelerators).
# "unchanged" (English copied as the translation) passes an entry whose translator comment says
# the words are the same in the language ("# Same in German."), and a date pattern. Any other
# check passes an entry whose translator comment names it and says why the translation is right
# ("# Checked: brackets, the counts stand after their words.").
TESTS = ["printf", "variables", "escapes", "newlines", "endwhitespace", "startwhitespace",
         "doublespacing", "doublewords", "nplurals", "untranslated", "brackets", "numbers",
         "xmltags", "urls", "emails", "filepaths", "options", "validchars", "unchanged"]

failures = []


def fail(message):
    failures.append(message)
    print(message, file=sys.stderr)


def check_entries(po):
    for flag, what in (("--only-fuzzy", "fuzzy"), ("--untranslated", "untranslated")):
        out = subprocess.run(["msgattrib", flag, "--no-obsolete", po], capture_output=True, text=True, check=True).stdout
        entries = [b for b in out.split("\n\n") if "msgid " in b and 'msgid ""\nmsgstr ""' not in b.replace('\r', '')]
        if entries:
            fail("%s: %d %s entries, the first:\n%s" % (po, len(entries), what, entries[0]))


def same_on_purpose(entry):
    lines = entry.splitlines()
    reasons = [l[len("# (pofilter) "):].split(":")[0] for l in lines if l.startswith("# (pofilter)")]
    comments = [l for l in lines if l.startswith("# ") and not l.startswith("# (pofilter)")]
    same = any("same" in l.lower() for l in comments)
    same = same or 'msgctxt "short date"' in lines  # a date pattern may well be the English one
    checked = {c.strip() for l in comments if l.startswith("# Checked:")
               for c in l[len("# Checked:"):].split(",")[0].split()}
    return all((r == "unchanged" and same) or r in checked for r in reasons)


def check_pofilter(po):
    with tempfile.TemporaryDirectory() as out_dir:
        out = os.path.join(out_dir, "found.po")
        args = ["pofilter", "--progress=none", "--nofuzzy"] + ["--test=" + t for t in TESTS] + [po, out]
        subprocess.run(args, check=True, capture_output=True)
        found = open(out, encoding="utf-8").read() if os.path.exists(out) else ""
        entries = [b for b in found.split("\n\n") if "(pofilter)" in b and not same_on_purpose(b)]
        if entries:
            fail("%s: pofilter finds %d entries:\n%s" % (po, len(entries), "\n\n".join(entries[:5])))


def check_plurals(po_dir, mo_dir, program):
    printed = {}
    for line in subprocess.run([program], capture_output=True, text=True, check=True).stdout.splitlines():
        name, n, form = line.split()
        printed.setdefault(name, []).append((int(n), int(form)))
    for po in sorted(glob.glob(os.path.join(po_dir, "*.po"))):
        name = os.path.splitext(os.path.basename(po))[0]
        with open(os.path.join(mo_dir, name + ".mo"), "rb") as f:
            t = gettext.GNUTranslations(f)
        plurals = sorted(k[0] for k in t._catalog if isinstance(k, tuple) and k[1] == 1)
        runs, last = [], None
        for n in range(100001):
            form = t.plural(n)
            if plurals:
                # ngettext itself, on a message of the catalogue: its answer is the form's text.
                forms = [t._catalog[(plurals[0], i)] for i in range(form + 1)]
                if t.ngettext(plurals[0], "", n) != forms[form]:
                    fail("%s: ngettext disagrees with the header's rule at n = %d" % (name, n))
                    break
            if form != last:
                runs.append((n, form))
            last = form
        if printed.get(name) != runs:
            got = printed.get(name, [])
            first = next((i for i, (a, b) in enumerate(zip(got, runs)) if a != b), min(len(got), len(runs)))
            fail("%s: the compiled plural rule differs from gettext's near run %d: %s against %s"
                 % (name, first, got[first:first + 3], runs[first:first + 3]))


def main():
    po_dir, mo_dir, program = sys.argv[1:4]
    for po in sorted(glob.glob(os.path.join(po_dir, "*.po"))):
        check_entries(po)
        check_pofilter(po)
    check_plurals(po_dir, mo_dir, program)
    if failures:
        sys.exit(1)
    print("catalogues: %d checked" % len(glob.glob(os.path.join(po_dir, "*.po"))))


if __name__ == "__main__":
    main()
