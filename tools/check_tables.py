#!/usr/bin/env python3
"""Checks Merge Borough's configuration tables and language files.

    python3 tools/check_tables.py [ASSETS_DIR]

Verifies that every table parses with its document element named after the table, that
row names are the row prefix followed by sequential numbers, that every row carries the
columns the game reads with values of the right kind, the few cross-table rules the game
relies on (lucky-wheel rates, plot counts, skill steps, task groups, gift-box levels), and
that every language file (en, zh, ja, tw, ko) holds English's keys translated (none missing,
none left in English), every key the game asks for, and matching placeholders. Prints one line per problem naming file, row and column; exits 1 on any.
"""

import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

INT, FLOAT, TEXT = "int", "float", "text"

# table -> (row prefix, first number, {column: kind})
TABLES = {
    "BuildInfo": ("Build", 1, {
        "UnlockLv": INT, "UnlockNeedLv": INT, "ProfitSec": FLOAT, "Units": INT,
        "CircleTime": FLOAT, "Price": FLOAT, "PriceUnit": INT, "PriceX": FLOAT,
        "DimondPrice": FLOAT, "MergeExp": INT}),
    "FreeBuildInfo": ("FreeBuild", 1, {"FreeBuildLv": INT}),
    "UserInfo": ("User", 1, {"Exp": INT, "MaxBuild": INT, "MaxBuildPlay": INT}),
    "BuffInfo": ("Buff", 1, {"BuffName": TEXT, "BuffType": INT, "BuffLv": INT,
                             "BuffValue": FLOAT, "Buff_price": FLOAT, "Units": INT}),
    "TaskInfo": ("Task", None, {"TaskId": INT, "NeedBuildLv": INT, "NeedAchieveNum": INT,
                                "Award": TEXT, "Desc_EN": TEXT, "Desc_CN": TEXT,
                                "Desc_JA": TEXT, "Desc_TW": TEXT, "Desc_KO": TEXT}),
    "RandomInfo": ("Random", 1, {"RandomLv": TEXT, "RandomWeight": TEXT}),
    "HighRandomInfo": ("HighRandom", 1, {"RandomLv": TEXT, "RandomWeight": TEXT}),
    "OfflineInfo": ("Offline", 1, {"Multiple": INT}),
    "GemInfo": ("Gem", 1, {"Diamond": INT}),
    "LandmarkInfo": ("Landmark", 1, {"LandmarkId": INT, "Price": FLOAT, "PriceUnit": INT,
                                     "PayBonus": FLOAT, "ExtraCitizens": INT}),
    "DialInfo": ("Dial", 1, {"Rate": FLOAT, "RewardType": INT, "RewardNum": INT,
                             "Time": INT}),
    "UnitInfo": ("Unit", 0, {"Exponent": INT, "Unit": TEXT}),
}

MAX_BUILD_LEVEL = 50
MAX_PLOTS = 15
NEW_PLAYER_PLOTS = 6

# Keys the game looks up by name (numbered families are added below).
REQUIRED_KEYS = [
    "WarningNoMoreBlock", "NoMoreCoin", "NotEnoughDiamond", "NetWordBroken",
    "SpeedTimeLimit", "NoProfit", "MergeBoxMore", "Income", "EarnSpeed", "PerSecond",
    "Free", "BoughtCount", "LevelUpGet", "Tip1", "Tip2", "Tip3", "ACHIEVEMENTS",
    "IncomePackDes", "dialogue", "Openingremarks", "Openingremarks1", "Openingremarks2",
    "Openingremarks3", "Openingremarks16", "Pushmessage1_1", "Pushmessage2_1",
    "Pushmessage2_2", "Pushmessage2_3", "Pushmessage3_1", "Pushmessage3_2",
    "Pushmessage4_1", "Pushmessage5_1",
]
REQUIRED_KEYS += ["Building%d" % i for i in range(1, MAX_BUILD_LEVEL + 1)]
REQUIRED_KEYS += ["Buff%d" % i for i in range(1, 6)]
REQUIRED_KEYS += ["Randomevents%d" % i for i in range(1, 9)]
PLACEHOLDER_KEYS = {"Income": {"{0}"}}


class Report:
    def __init__(self):
        self.problems = []

    def add(self, where, message):
        self.problems.append("%s: %s" % (where, message))


def parse_int(text):
    try:
        return int(text.strip())
    except (ValueError, AttributeError):
        return None


def parse_float(text):
    try:
        return float(text.strip())
    except (ValueError, AttributeError):
        return None


def load_table(path, name, rep):
    """Returns [(row name, {column: text})] or None when the file is unusable."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        rep.add(path, "cannot be read as XML: %s" % e)
        return None
    if root.tag != name:
        rep.add(path, "document element is <%s>, expected <%s>" % (root.tag, name))
    rows = []
    for row in root:
        cells = {}
        for col in row:
            if col.tag in cells:
                rep.add(path, "row %s: column %s appears twice" % (row.tag, col.tag))
            cells[col.tag] = col.text or ""
        rows.append((row.tag, cells))
    if not rows:
        rep.add(path, "holds no rows")
    return rows


def check_columns(path, rows, columns, rep):
    for row_name, cells in rows:
        for col, kind in columns.items():
            where = "%s: row %s: column %s" % (path, row_name, col)
            if col not in cells:
                rep.add(where, "missing")
            elif kind == INT and parse_int(cells[col]) is None:
                rep.add(where, "%r is not a whole number" % cells[col])
            elif kind == FLOAT and parse_float(cells[col]) is None:
                rep.add(where, "%r is not a number" % cells[col])


def check_sequence(path, rows, prefix, first, rep):
    for i, (row_name, _) in enumerate(rows):
        expected = "%s%d" % (prefix, first + i)
        if row_name != expected:
            rep.add(path, "row %d is named %s, expected %s" % (i + 1, row_name, expected))
            return


def cell(cells, col, conv=parse_float):
    v = conv(cells.get(col, ""))
    return v


def check_levels_text(where, text, rep, two_only=False):
    parts = text.split("#")
    if len(parts) not in ((2,) if two_only else (1, 2)) or any(parse_int(p) is None for p in parts):
        rep.add(where, "%r is not %s" % (text, "two whole numbers joined by '#'" if two_only
                                          else "a level or two levels joined by '#'"))
        return None
    return [int(p) for p in parts]


def check_build_info(path, rows, rep):
    if len(rows) != MAX_BUILD_LEVEL:
        rep.add(path, "has %d rows, expected %d building levels" % (len(rows), MAX_BUILD_LEVEL))
    prev_income = None
    for i, (row_name, c) in enumerate(rows, start=1):
        unlock = cell(c, "UnlockLv", parse_int)
        if unlock is not None and not 1 <= unlock <= i:
            rep.add("%s: row %s: column UnlockLv" % (path, row_name),
                    "%d is outside 1..%d" % (unlock, i))
        m, u = cell(c, "ProfitSec"), cell(c, "Units", parse_int)
        if m is not None and u is not None:
            income = m * 1000.0 ** u
            if prev_income is not None and income <= prev_income:
                rep.add("%s: row %s" % (path, row_name), "earns no more than the level below")
            prev_income = income
        ct = cell(c, "CircleTime")
        if ct is not None and ct <= 0:
            rep.add("%s: row %s: column CircleTime" % (path, row_name), "must be above 0")


def check_user_info(path, rows, rep):
    plots = [cell(c, "MaxBuild", parse_int) for _, c in rows]
    if plots and plots[0] != NEW_PLAYER_PLOTS:
        rep.add("%s: row User1: column MaxBuild" % path,
                "is %s, a new player's grid has %d plots" % (plots[0], NEW_PLAYER_PLOTS))
    for (row_name, _), a, b in zip(rows[1:], plots, plots[1:]):
        if a is not None and b is not None and b < a:
            rep.add("%s: row %s: column MaxBuild" % (path, row_name), "decreases")
    if plots and max(p or 0 for p in plots) > MAX_PLOTS:
        rep.add(path, "MaxBuild goes above %d plots" % MAX_PLOTS)
    for row_name, c in rows:
        e = cell(c, "Exp", parse_int)
        if e is not None and e <= 0:
            rep.add("%s: row %s: column Exp" % (path, row_name), "must be above 0")


def check_buff_info(path, rows, rep):
    by_kind = {}
    for i, (row_name, c) in enumerate(rows, start=1):
        kind, lv = cell(c, "BuffType", parse_int), cell(c, "BuffLv", parse_int)
        if kind is None or lv is None:
            continue
        by_kind.setdefault(kind, []).append((i, lv))
        if c.get("BuffName") != "Buff%d" % kind:
            rep.add("%s: row %s: column BuffName" % (path, row_name),
                    "is %r, expected the text key Buff%d" % (c.get("BuffName"), kind))
    if sorted(by_kind) != [1, 2, 3, 4, 5]:
        rep.add(path, "skill kinds are %s, expected 1 to 5" % sorted(by_kind))
    for kind, steps in by_kind.items():
        ids = [i for i, _ in steps]
        levels = [lv for _, lv in steps]
        if levels != list(range(1, len(levels) + 1)) or len(levels) > 10:
            rep.add(path, "kind %d has levels %s, expected 1 up to at most 10" % (kind, levels))
        if ids != list(range(ids[0], ids[0] + len(ids))):
            rep.add(path, "kind %d rows are not consecutive" % kind)


def check_task_info(path, rows, rep):
    prev = None
    groups = {"daily": [], "ordinary": [], "achievement": []}
    for row_name, c in rows:
        tid = cell(c, "TaskId", parse_int)
        if tid is None:
            continue
        if row_name != "Task%d" % tid:
            rep.add("%s: row %s" % (path, row_name), "name does not match TaskId %d" % tid)
        if prev is not None and tid <= prev:
            rep.add("%s: row %s" % (path, row_name), "ids are not ascending")
        prev = tid
        if tid < 1872:
            groups["ordinary"].append(tid)
        elif tid <= 1881:
            groups["achievement"].append(tid)
        elif 1900 <= tid <= 1999:
            groups["daily"].append(tid)
        else:
            rep.add("%s: row %s" % (path, row_name), "id %d is never shown" % tid)
        award = c.get("Award", "")
        parts = award.split("|")
        if len(parts) != 2 or parse_int(parts[0]) not in (1, 2) or parse_float(parts[1]) is None \
                or "e" in parts[1].lower():
            rep.add("%s: row %s: column Award" % (path, row_name),
                    "%r is not 'type|amount' (type 1 coins or 2 diamonds, plain decimal)" % award)
        need = cell(c, "NeedAchieveNum", parse_int)
        if need is not None and need <= 0:
            rep.add("%s: row %s: column NeedAchieveNum" % (path, row_name), "must be above 0")
        for col in ("Desc_EN", "Desc_CN", "Desc_JA", "Desc_TW", "Desc_KO"):
            if col in c and not c[col].strip():
                rep.add("%s: row %s: column %s" % (path, row_name, col), "is empty")
    for name, ids in groups.items():
        if ids and ids != list(range(ids[0], ids[0] + len(ids))):
            rep.add(path, "%s task ids are not sequential: %s" % (name, ids))
    if groups["daily"][:2] != [1900, 1901]:
        rep.add(path, "daily tasks 1900 and 1901 are missing")
    if groups["achievement"] != list(range(1872, 1882)):
        rep.add(path, "achievements should be 1872 to 1881")
    if len(groups["ordinary"]) < 9:
        rep.add(path, "fewer than nine ordinary tasks")


def check_random(path, rows, rep, build_rows):
    for i, (row_name, c) in enumerate(rows, start=1):
        where = "%s: row %s" % (path, row_name)
        levels = check_levels_text(where + ": column RandomLv", c.get("RandomLv", ""), rep)
        weights = check_levels_text(where + ": column RandomWeight",
                                    c.get("RandomWeight", ""), rep, two_only=True)
        if levels and any(not 1 <= lv <= MAX_BUILD_LEVEL for lv in levels):
            rep.add(where + ": column RandomLv", "level outside 1..%d" % MAX_BUILD_LEVEL)
        if weights and (sum(weights) <= 0 or min(weights) < 0):
            rep.add(where + ": column RandomWeight", "weights must be 0 or more, not all 0")
        if levels and build_rows and i <= len(build_rows):
            unlock = parse_int(build_rows[i - 1][1].get("UnlockLv", ""))
            if unlock is not None and levels[0] > unlock:
                rep.add(where + ": column RandomLv",
                        "first level %d is above the shop's UnlockLv %d" % (levels[0], unlock))
    if len(rows) != MAX_BUILD_LEVEL:
        rep.add(path, "has %d rows, expected one per building level" % len(rows))


def rate_points(text):
    """int(rate x 100) as the game computes it, both in double and single precision."""
    d = float(text)
    f = struct.unpack("f", struct.pack("f", d))[0]
    f100 = struct.unpack("f", struct.pack("f", f * 100.0))[0]
    return int(d * 100), int(f100)


def check_dial(path, rows, rep):
    if len(rows) < 6:
        rep.add(path, "has %d rows, the wheel has six segments" % len(rows))
    total_d = total_f = 0
    for row_name, c in rows:
        rate = c.get("Rate", "")
        if parse_float(rate) is None:
            continue
        d, f = rate_points(rate)
        total_d += d
        total_f += f
        kind = cell(c, "RewardType", parse_int)
        if kind is not None and not 1 <= kind <= 5:
            rep.add("%s: row %s: column RewardType" % (path, row_name), "must be 1 to 5")
        if kind == 1:
            n, t = cell(c, "RewardNum", parse_int), cell(c, "Time", parse_int)
            if n is not None and t is not None and t != n * 3600:
                rep.add("%s: row %s: column Time" % (path, row_name),
                        "the label of an income prize reads Time, expected %d" % (n * 3600))
    if min(total_d, total_f) < 99:
        rep.add(path, "rates give %d points (whole percent), need at least 99"
                % min(total_d, total_f))


def check_unit(path, rows, rep):
    seen = set()
    for e, (row_name, c) in enumerate(rows):
        if cell(c, "Exponent", parse_int) != e:
            rep.add("%s: row %s: column Exponent" % (path, row_name), "expected %d" % e)
        u = c.get("Unit", "")
        if u in seen:
            rep.add("%s: row %s: column Unit" % (path, row_name), "suffix %r repeats" % u)
        seen.add(u)
    if rows and rows[0][1].get("Unit", "") != "":
        rep.add(path, "exponent 0 must have no suffix")
    if len(rows) <= 100:
        rep.add(path, "only %d exponents, need more than 100" % len(rows))


def check_free_build(path, rows, rep, build_rows):
    for i, (row_name, c) in enumerate(rows, start=1):
        lv = cell(c, "FreeBuildLv", parse_int)
        if lv is None or not build_rows or i > len(build_rows):
            continue
        unlock = parse_int(build_rows[i - 1][1].get("UnlockLv", ""))
        if unlock is not None and not 0 <= lv <= unlock:
            rep.add("%s: row %s: column FreeBuildLv" % (path, row_name),
                    "%d is not a coin level (UnlockLv %d)" % (lv, unlock))


def load_language(path, lang, rep):
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        rep.add(path, "cannot be read as XML: %s" % e)
        return {}
    if root.tag != "Localize" or root.get("lang") != lang:
        rep.add(path, 'document element should be <Localize lang="%s">' % lang)
    texts = {}
    for i, el in enumerate(root, start=1):
        key = el.get("key")
        if el.tag != "Text" or not key:
            rep.add(path, "entry %d is not <Text key=...>" % i)
            continue
        if key in texts:
            rep.add(path, "key %s appears twice" % key)
        if not (el.text or "").strip():
            rep.add(path, "key %s has no text" % key)
        texts[key] = el.text or ""
    return texts


PLACEHOLDER = re.compile(r"\{\d+\}")


# Language codes of the shipped files; English is the reference every other file is held to.
LANGUAGES = ("en", "zh", "ja", "tw", "ko")
# Texts that read the same in every language: the dialogue's line count and the wheel's "x".
SAME_IN_EVERY_LANGUAGE = {"dialogue", "UiWheelTimes", "UiTileAmount"}


def check_language_file(path, texts, rep):
    for key in REQUIRED_KEYS:
        if key not in texts:
            rep.add(path, "lacks required key %s" % key)
    count = parse_int(texts.get("dialogue", ""))
    if count is None or count < 3:
        rep.add(path, "key dialogue must hold the line count (3 or more)")
    else:
        for i in range(1, count + 1):
            if "dialogue%d" % i not in texts:
                rep.add(path, "lacks dialogue%d (dialogue says %d lines)" % (i, count))
    for i in range(1, 9):
        text = texts.get("Randomevents%d" % i)
        if text is not None and (len(text.split("=")) != 3 or not all(text.split("="))):
            rep.add(path, "Randomevents%d is not 'speech=prize=picture'" % i)
    for key, marks in PLACEHOLDER_KEYS.items():
        if key in texts and set(PLACEHOLDER.findall(texts[key])) != marks:
            rep.add(path, "key %s must contain %s" % (key, ", ".join(sorted(marks))))


def check_languages(lang_dir, rep):
    """Every language file holds every English key, translated (not left in English), with the
    English text's placeholders and the prize events' pictures; no file has a key English lacks."""
    files = {lang: load_language(os.path.join(lang_dir, lang + ".xml"), lang, rep) for lang in LANGUAGES}
    en = files["en"]
    for lang, texts in files.items():
        path = os.path.join(lang_dir, lang + ".xml")
        check_language_file(path, texts, rep)
        if lang == "en":
            continue
        for key in sorted(set(en) - set(texts)):
            rep.add(path, "lacks key %s" % key)
        for key in sorted(set(texts) - set(en)):
            rep.add(path, "has key %s, which en.xml lacks" % key)
        for key in sorted(set(en) & set(texts)):
            if set(PLACEHOLDER.findall(en[key])) != set(PLACEHOLDER.findall(texts[key])):
                rep.add(path, "key %s has different placeholders from en.xml" % key)
            if texts[key] == en[key] and key not in SAME_IN_EVERY_LANGUAGE:
                rep.add(path, "key %s is left in English: %r" % (key, en[key]))
        for i in range(1, 9):
            a, b = en.get("Randomevents%d" % i, ""), texts.get("Randomevents%d" % i, "")
            if a.split("=")[-1:] != b.split("=")[-1:]:
                rep.add(path, "Randomevents%d names a different picture from en.xml" % i)
    return en, files["zh"]


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(ROOT, "assets")
    config = os.path.join(assets, "config")
    rep = Report()
    loaded = {}
    for name, (prefix, first, columns) in TABLES.items():
        path = os.path.join(config, name + ".xml")
        rows = load_table(path, name, rep)
        if rows is None:
            continue
        loaded[name] = rows
        if first is not None:
            check_sequence(path, rows, prefix, first, rep)
        check_columns(path, rows, columns, rep)
    p = lambda n: os.path.join(config, n + ".xml")  # noqa: E731
    build_rows = loaded.get("BuildInfo")
    checks = [
        ("BuildInfo", lambda r: check_build_info(p("BuildInfo"), r, rep)),
        ("UserInfo", lambda r: check_user_info(p("UserInfo"), r, rep)),
        ("BuffInfo", lambda r: check_buff_info(p("BuffInfo"), r, rep)),
        ("TaskInfo", lambda r: check_task_info(p("TaskInfo"), r, rep)),
        ("RandomInfo", lambda r: check_random(p("RandomInfo"), r, rep, build_rows)),
        ("HighRandomInfo", lambda r: check_random(p("HighRandomInfo"), r, rep, build_rows)),
        ("DialInfo", lambda r: check_dial(p("DialInfo"), r, rep)),
        ("UnitInfo", lambda r: check_unit(p("UnitInfo"), r, rep)),
        ("FreeBuildInfo", lambda r: check_free_build(p("FreeBuildInfo"), r, rep, build_rows)),
    ]
    for name, check in checks:
        if name in loaded:
            check(loaded[name])
    en, zh = check_languages(os.path.join(assets, "language"), rep)
    for line in rep.problems:
        print(line)
    if rep.problems:
        print("%d problem(s) found" % len(rep.problems))
        return 1
    print("ok: %d tables, %d rows; %d text keys in each of %s"
          % (len(loaded), sum(len(r) for r in loaded.values()), len(en), ", ".join(LANGUAGES)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
