#!/usr/bin/env python3
"""Fails when the "Feature -> files" table of a document names a path that does not exist.

Usage: check_doc_paths.py SOURCE_DIR DOCUMENT

Every `quoted` word with a "/" in the section (from its heading to the next heading of the same
level) is a path from SOURCE_DIR; the check prints each missing one with its line.
"""
import re
import sys
from pathlib import Path

HEADING = "## Feature -> files"
QUOTED = re.compile(r"`([^`\s]+/[^`\s]*)`")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, doc = Path(argv[1]), Path(argv[2])
    lines = doc.read_text(encoding="utf-8").splitlines()
    try:
        start = lines.index(HEADING)
    except ValueError:
        print(f'{doc}: no section "{HEADING}"', file=sys.stderr)
        return 1
    faults, checked = [], 0
    for number, line in enumerate(lines[start + 1:], start + 2):
        if line.startswith("## ") or line.startswith("# "):
            break
        for path in QUOTED.findall(line):
            checked += 1
            if not (root / path).exists():
                faults.append(f"{doc.name}:{number}: {path} does not exist")
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} path(s) in \"{HEADING}\" do not exist; move the row with the file", file=sys.stderr)
        return 1
    if checked == 0:
        print(f'{doc}: "{HEADING}" names no path', file=sys.stderr)
        return 1
    print(f"{checked} paths, every one exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
