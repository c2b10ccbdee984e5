#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, and each character of the game's
tables, language files and sources (names and texts written in code). The page's font is cut
down to these (pyftsubset --text-file)."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= set("…—–·•×÷°%‰€¥£©®™←→↑↓★☆♪✓✔✕✖")
# Written as escapes in the sources: the ideographic space (the story's indent), the zero-width
# space and the byte-order mark.
chars |= {"\u3000", "\u200b", "\ufeff"}
folders = ["assets", "engine", "core", "services", "world", "ui", "features", "session", "scenes", "platform", "app"]
for folder in folders:
    for path in (root / folder).rglob("*"):
        if path.is_file() and path.suffix in {".xml", ".txt", ".json", ".csv", ".cpp", ".h", ".lang", ""}:
            try:
                chars |= set(path.read_text(encoding="utf-8"))
            except (UnicodeDecodeError, OSError):
                pass
sys.stdout.write("".join(sorted(c for c in chars if c >= " ")))
