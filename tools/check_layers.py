#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it may not reach.

Usage: check_layers.py SOURCE_DIR LAYER=ALLOWED[,ALLOWED...] ...

Each LAYER is a top-level source folder; ALLOWED are the folders its files may include
(the build passes the same table it gives every library as its include path). Only quoted
includes that name a known layer folder ("ui/CanvasManager.h") are checked; system headers
and a folder's own relative includes are not.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = Path(argv[1])
    allowed = {}
    for entry in argv[2:]:
        layer, _, rest = entry.partition("=")
        allowed[layer] = set(filter(None, rest.split(",")))
    faults = []
    checked = 0
    for layer, reach in allowed.items():
        folder = root / layer
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc") or not path.is_file():
                continue
            checked += 1
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m or m.group(1) not in allowed or m.group(1) in reach:
                    continue
                header = line.split('"')[1]
                reachable = ", ".join(sorted(reach))
                faults.append(f'{path.relative_to(root)}:{number}: includes "{header}", '
                              f"but {layer}/ may include only {reachable}")
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) point up; docs/architecture.md gives the layers", file=sys.stderr)
        return 1
    print(f"{checked} files, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
