#!/usr/bin/env python3
"""The stamp of the page's picture cache: a hash of the sources that draw the interface
pictures (the art folders and every project header they include, followed through), and of
the words given after the files (the compiler and its flags, which decide the pixels too).
A build whose drawing is unchanged gets the same stamp, so the page reuses the pictures it
kept in the browser; any change to the drawing gives another, so they are drawn afresh.

    picture_stamp.py ROOT OUT.cpp DEPFILE [WORD...]

Writes OUT.cpp (a function returning the stamp) only when the stamp changed, and DEPFILE
(make's syntax) naming every file hashed, so that the build runs it again when one changes.
"""
import hashlib
import re
import sys
from pathlib import Path

# Where the drawing lives: every file in these folders, and what they include.
DRAWING_FOLDERS = ("engine/art", "scenes/art")
SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def drawing_files(root):
    """The drawing sources under `root` and the project headers they include, transitively,
    as paths relative to `root`, sorted."""
    todo = []
    for folder in DRAWING_FOLDERS:
        base = root / folder
        if base.is_dir():
            todo += [p.relative_to(root).as_posix() for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES]
    seen = set()
    while todo:
        rel = todo.pop()
        if rel in seen:
            continue
        seen.add(rel)
        text = (root / rel).read_text(encoding="utf-8", errors="replace")
        for inc in INCLUDE.findall(text):
            if (root / inc).is_file():  # (a header of the project; the system's are not ours)
                todo.append(inc)
    return sorted(seen)


def stamp(root, words=()):
    """The stamp for the drawing under `root` built with `words`, and the files it covers."""
    files = drawing_files(root)
    h = hashlib.sha256()
    for rel in files:
        data = (root / rel).read_bytes()
        h.update(f"{rel}\0{len(data)}\0".encode())
        h.update(data)
    for word in words:
        h.update(f"word\0{word}\0".encode())
    return h.hexdigest()[:32], files


def source_text(value):
    return ("// Made by web/picture_stamp.py from the sources that draw the interface pictures.\n"
            "namespace borough_web {\n"
            f'const char* PictureStamp() {{ return "{value}"; }}\n'
            "}  // namespace borough_web\n")


def main(argv):
    if len(argv) < 4:
        print("usage: picture_stamp.py ROOT OUT.cpp DEPFILE [WORD...]", file=sys.stderr)
        return 2
    root, out, depfile = Path(argv[1]).resolve(), Path(argv[2]), Path(argv[3])
    value, files = stamp(root, argv[4:])
    if not files:
        print(f"picture_stamp.py: no drawing sources under {root} ({', '.join(DRAWING_FOLDERS)})", file=sys.stderr)
        return 1
    text = source_text(value)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text, encoding="utf-8")
    deps = " ".join(str(root / rel).replace(" ", "\\ ") for rel in files)
    depfile.write_text(f"{out}: {deps}\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
