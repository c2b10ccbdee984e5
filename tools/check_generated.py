#!/usr/bin/env python3
"""The shipped tables and language files are exactly what tools/gen_tables.py writes.

A text edited straight into assets/ would be lost the next time the generator runs, so an
edit goes into tools/texts.py or tools/balance.py and the files are written again:
    python3 tools/gen_tables.py
"""
import filecmp
import os
import subprocess
import sys
import tempfile


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(root, "tools", "gen_tables.py"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        problems = []
        for folder in ("config", "language"):
            made = os.path.join(out, folder)
            shipped = os.path.join(root, "assets", folder)
            for name in sorted(os.listdir(made)):
                target = os.path.join(shipped, name)
                if not os.path.exists(target):
                    problems.append("assets/%s/%s is missing" % (folder, name))
                elif not filecmp.cmp(os.path.join(made, name), target, shallow=False):
                    problems.append("assets/%s/%s differs from what the generator writes" % (folder, name))
    for p in problems:
        print(p)
    if problems:
        print("edit tools/texts.py or tools/balance.py, then run: python3 tools/gen_tables.py")
        return 1
    print("the tables and language files are the generator's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
