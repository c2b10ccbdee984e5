#!/usr/bin/env python3
"""Cases for check_tables.py's language check: the shipped files with one fault each."""
import contextlib
import io
import re
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_tables  # noqa: E402

ASSETS = Path(__file__).resolve().parent.parent / "assets"


def run(edit):
    """Copies the shipped assets, lets `edit(language_dir)` change them, runs the check."""
    with tempfile.TemporaryDirectory() as tmp:
        assets = Path(tmp) / "assets"
        shutil.copytree(ASSETS, assets)
        edit(assets / "language")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_tables.main(["check_tables.py", str(assets)])
        return code, out.getvalue()


def replace_text(path, key, text):
    """Sets the text of `key` in the language file at `path` (None drops the entry)."""
    src = path.read_text(encoding="utf-8")
    line = re.compile(r'  <Text key="%s">[^<]*</Text>\n' % re.escape(key))
    assert line.search(src), key
    new = "" if text is None else '  <Text key="%s">%s</Text>\n' % (key, text)
    path.write_text(line.sub(lambda _: new, src, count=1), encoding="utf-8")


class LanguageCheckTest(unittest.TestCase):
    def test_shipped_files_pass(self):
        code, out = run(lambda d: None)
        self.assertEqual(code, 0, out)

    def test_each_fault_is_named_with_its_file_and_key(self):
        cases = [
            ("a key missing", "ko.xml", "UiShop", None, "ko.xml: lacks key UiShop"),
            ("left in English", "ja.xml", "UiClaim", "Claim", "ja.xml: key UiClaim is left in English"),
            ("a placeholder lost", "tw.xml", "UiWonCoins", "獲得金幣！",
             "tw.xml: key UiWonCoins has different placeholders"),
            ("a picture changed", "ja.xml", "Randomevents1", "町長ボーナス！=コイン：=baker",
             "ja.xml: Randomevents1 names a different picture"),
            ("a file missing", "zh.xml", None, None, "zh.xml: cannot be read"),
        ]
        for what, name, key, text, expected in cases:
            with self.subTest(what):
                def edit(d, name=name, key=key, text=text):
                    if key is None:
                        (d / name).unlink()
                    else:
                        replace_text(d / name, key, text)
                code, out = run(edit)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
