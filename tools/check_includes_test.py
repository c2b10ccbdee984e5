#!/usr/bin/env python3
"""Cases for check_includes.py: small source trees with and without circles."""
import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_includes  # noqa: E402


def run(files, known=()):
    """Writes `files` (path -> included headers) into a fresh tree and runs the check on ui/ and core/."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            target = Path(root) / path
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text("".join(f'#include "{h}"\n' for h in includes))
        args = ["check_includes.py", root, "ui", "core"] + (["--known", *known] if known else [])
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            code = check_includes.main(args)
        return code, out.getvalue()


class CheckIncludesTest(unittest.TestCase):
    def test_circles_fail_and_a_tree_without_one_passes(self):
        cases = [
            # (name, files, fails, circle named)
            ("headers only, pointing down", {"ui/A.h": ["core/B.h"], "core/B.h": [], "ui/A.cpp": ["ui/A.h"]}, False, ""),
            ("two files through their .cpp", {"ui/A.h": [], "ui/A.cpp": ["ui/B.h"], "ui/B.h": [], "ui/B.cpp": ["ui/A.h"]},
             True, "ui/A <-> ui/B"),
            ("three files round", {"ui/A.cpp": ["ui/B.h"], "ui/B.h": ["ui/C.h"], "ui/C.cpp": ["ui/A.h"], "ui/A.h": [],
                                   "ui/C.h": []}, True, "ui/A <-> ui/B <-> ui/C"),
            ("across folders", {"ui/A.cpp": ["core/B.h"], "ui/A.h": [], "core/B.h": [], "core/B.cpp": ["ui/A.h"]},
             True, "core/B <-> ui/A"),
            ("system and unknown headers", {"ui/A.cpp": ["vector", "other/X.h"], "ui/A.h": []}, False, ""),
        ]
        for name, files, fails, circle in cases:
            with self.subTest(name):
                code, out = run(files)
                self.assertEqual(code != 0, fails, out)
                if circle:
                    self.assertIn(f"include circle: {circle}", out)

    def test_a_known_circle_passes_until_it_grows(self):
        pair = {"ui/A.h": [], "ui/A.cpp": ["ui/B.h"], "ui/B.h": [], "ui/B.cpp": ["ui/A.h"]}
        code, out = run(pair, known=["ui/A:ui/B"])
        self.assertEqual(code, 0, out)
        self.assertIn("known circle", out)
        grown = dict(pair, **{"ui/B.cpp": ["ui/A.h", "ui/C.h"], "ui/C.h": [], "ui/C.cpp": ["ui/B.h"]})
        code, out = run(grown, known=["ui/A:ui/B"])
        self.assertNotEqual(code, 0, out)
        code, out = run({"ui/A.h": [], "ui/B.h": []}, known=["ui/A:ui/B"])
        self.assertEqual(code, 0, out)
        self.assertIn("is gone", out)


if __name__ == "__main__":
    unittest.main()
