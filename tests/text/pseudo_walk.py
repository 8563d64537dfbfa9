#!/usr/bin/env python3
"""Walks every screen in the pseudo-language (`--language x-pseudo`: every marked text accented,
longer and in brackets) and fails on any text the user meets that is not bracketed: a text
never marked for translation. Texts without letters (numbers, "4×", "0 %"), the app's name,
the user's own words the save file holds (a folder's address, a user name) and the names and
folders of the user's files need no translation.

Usage: pseudo_walk.py KORVANA WALK_SCRIPT [SAVE_FILE]   (the walk starts from a copy of SAVE_FILE,
else from a first start)"""

import json
import re
import shutil
import subprocess
import sys
import tempfile

# The line kinds that carry texts the user meets, and which of their quoted fields do.
KINDS = {"text", "action", "announce", "message-box", "dialog-number", "dialog-ask", "dialog-form", "pick-list",
         "notify", "alarm"}
FIELD = re.compile(
    r'(?:^| )(?:(title|message|prompt|question|cancel|confirm|note|field|other|file|folder)=)?"((?:[^"\\]|\\.)*)"')
USERS_FILES = {"file", "folder"}
NEEDS_NONE = re.compile(r"^[^A-Za-z]*$|^Korvana$")


def main():
    korvana, script = sys.argv[1:3]
    own = set()
    if len(sys.argv) > 3:
        with open(sys.argv[3], encoding="utf-8") as save:
            own = {line.split("=", 1)[1].strip() for line in save if "=" in line}
    with tempfile.TemporaryDirectory() as data, open(script, encoding="utf-8") as walk:
        if len(sys.argv) > 3:
            shutil.copyfile(sys.argv[3], data + "/savedata.ini")
        run = subprocess.run([korvana, "--headless", "--data-dir", data, "--language", "x-pseudo"],
                             stdin=walk, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("the walk stopped: %s" % run.stderr)
    plain, seen = [], 0
    for line in run.stdout.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3 or parts[1] not in KINDS:
            continue
        for field, quoted in FIELD.findall(parts[2]):
            if (parts[1] in ("notify", "alarm") and not field) or field in USERS_FILES:
                continue
            text = json.loads('"%s"' % quoted)
            seen += 1
            if not (text.startswith("[") and text.endswith("]")) and not NEEDS_NONE.match(text) and text not in own:
                plain.append(line)
    if seen < 50:
        sys.exit("the walk met only %d texts: it no longer reaches every screen" % seen)
    if plain:
        sys.exit("texts never marked for translation:\n" + "\n".join(plain))
    print("pseudo-language walk: %d texts, every one marked" % seen)


if __name__ == "__main__":
    main()
