#!/usr/bin/env python3
"""Fails when source files include each other in a circle.

Usage: check_includes.py SOURCE_DIR FOLDER... [--known A:B ...]

A file and its header are one piece ("ui/ShopManager" is ui/ShopManager.h and .cpp); a
piece depends on every piece whose header it includes ("ui/CanvasManager.h"). A circle is
a set of pieces that reach each other through such includes: each one can be changed only
together with the others. `--known A:B:...` names a circle that is still to be taken apart
(every piece in it); a circle made of known pieces only is reported but does not fail, so a
known circle may shrink or fall apart but never grow, and a known circle that is gone is
reported too, so that the list is kept short.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)\.(?:h|hpp)"')
SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def pieces(root, folders):
    """piece name -> set of piece names it includes (only pieces under `folders`)."""
    files = {}
    for folder in folders:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                files.setdefault(path.relative_to(root).with_suffix("").as_posix(), []).append(path)
    graph = {}
    for name, paths in files.items():
        deps = graph.setdefault(name, set())
        for path in paths:
            for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
                m = INCLUDE.match(line)
                if m and m.group(1) in files and m.group(1) != name:
                    deps.add(m.group(1))
    return graph


def circles(graph):
    """The strongly connected sets of more than one piece (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    group.append(top)
                    if top == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return sorted(found)


def main(argv):
    args = argv[1:]
    known = []
    if "--known" in args:
        at = args.index("--known")
        known = [frozenset(k.split(":")) for k in args[at + 1:]]
        args = args[:at]
    if len(args) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    graph = pieces(Path(args[0]), args[1:])
    faults, allowed = [], set()
    for group in circles(graph):
        members = set(group)
        match = next((k for k in known if members <= k), None)
        line = " <-> ".join(group)
        if match is not None:
            allowed.add(match)
            print(f"known circle, still to take apart: {line}")
        else:
            faults.append(line)
    for k in known:
        if k not in allowed:
            print(f"known circle {' <-> '.join(sorted(k))} is gone: take it off the list")
    for f in faults:
        print(f"include circle: {f}")
    if faults:
        print(f"{len(faults)} include circle(s): a piece may include only pieces that do not include it back",
              file=sys.stderr)
        return 1
    print(f"{len(graph)} pieces, no include circle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
