#!/usr/bin/env python3
"""Cases for picture_stamp.py: the stamp follows every file that draws the pictures, and only those."""
import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import picture_stamp  # noqa: E402

# A small tree: the art includes a project header that includes another; core/ is not drawing.
TREE = {
    "scenes/art/InterfaceArt.cpp": '#include <cmath>\n#include "engine/art/SdfCanvas.h"\nint Paint() { return 1; }\n',
    "scenes/art/GameArt.h": "#pragma once\n",
    "engine/art/SdfCanvas.h": '#pragma once\n#include "engine/Math.h"\n',
    "engine/Math.h": '#pragma once\n#include "engine/Vec.h"\n',
    "engine/Vec.h": "#pragma once\nstruct Vec { float x; };\n",
    "engine/Log.h": "#pragma once\n",
    "core/Shop.cpp": '#include "engine/Log.h"\nint Price() { return 3; }\n',
}


def write_tree(root, files):
    for rel, text in files.items():
        path = Path(root) / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


class PictureStampTest(unittest.TestCase):
    def test_a_change_to_the_drawing_changes_the_stamp_and_nothing_else_does(self):
        cases = [
            # (what, files changed or added, words, whether the stamp changes)
            ("nothing changed", {}, [], False),
            ("a painter changed", {"scenes/art/InterfaceArt.cpp": "int Paint() { return 2; }\n"}, [], True),
            ("a header reached through two includes", {"engine/Vec.h": "struct Vec { double x; };\n"}, [], True),
            ("a new file among the art", {"scenes/art/FeatureArt.cpp": "int More();\n"}, [], True),
            ("the compiler's flags", {}, ["-Os"], True),
            ("a file the drawing does not include", {"core/Shop.cpp": "int Price() { return 4; }\n"}, [], False),
            ("a header only the rest of the game includes", {"engine/Log.h": "// changed\n"}, [], False),
        ]
        with tempfile.TemporaryDirectory() as base:
            write_tree(Path(base) / "before", TREE)
            before, _ = picture_stamp.stamp(Path(base) / "before", ["-O3"])
            for what, changes, words, differs in cases:
                with self.subTest(what):
                    root = Path(base) / what.replace(" ", "_").replace("'", "")
                    write_tree(root, {**TREE, **changes})
                    after, _ = picture_stamp.stamp(root, words or ["-O3"])
                    self.assertEqual(after != before, differs)

    def test_the_build_files_are_written_once_and_name_every_source(self):
        with tempfile.TemporaryDirectory() as base:
            root, out, dep = Path(base) / "src", Path(base) / "out" / "Stamp.cpp", Path(base) / "stamp.d"
            write_tree(root, TREE)
            self.assertEqual(picture_stamp.main(["x", str(root), str(out), str(dep), "-O3"]), 0)
            value, files = picture_stamp.stamp(root, ["-O3"])
            self.assertIn(f'"{value}"', out.read_text())
            self.assertEqual(set(files), {"scenes/art/InterfaceArt.cpp", "scenes/art/GameArt.h",
                                          "engine/art/SdfCanvas.h", "engine/Math.h", "engine/Vec.h"})
            for rel in files:
                self.assertIn(str(root / rel), dep.read_text())
            # An unchanged stamp leaves the source alone (nothing recompiles or relinks).
            os.utime(out, (1, 1))
            self.assertEqual(picture_stamp.main(["x", str(root), str(out), str(dep), "-O3"]), 0)
            self.assertEqual(out.stat().st_mtime, 1)
            self.assertEqual(picture_stamp.main(["x", str(root), str(out), str(dep), "-Os"]), 0)
            self.assertNotEqual(out.stat().st_mtime, 1)

    def test_a_tree_without_drawing_sources_is_an_error(self):
        with tempfile.TemporaryDirectory() as base:
            write_tree(base, {"core/Shop.cpp": "int Price();\n"})
            self.assertEqual(picture_stamp.main(["x", base, str(Path(base) / "o.cpp"), str(Path(base) / "o.d")]), 1)


if __name__ == "__main__":
    unittest.main()
