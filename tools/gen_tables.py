#!/usr/bin/env python3
"""Writes Merge Borough's configuration tables and text tables.

    python3 tools/gen_tables.py            # rewrite assets/config/*.xml and assets/language/*.xml
    python3 tools/gen_tables.py --out DIR  # write into DIR/config and DIR/language instead

The output is deterministic: the numbers come from tools/balance.py, the texts from
tools/texts.py. Table layout: the document element is named after the table, each row is
an element named prefix + number, each column an element holding its value as text.
"""

import argparse
import os
import sys
from decimal import Decimal
from xml.sax.saxutils import escape, quoteattr

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance as B  # noqa: E402
import texts as T  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fmt(value):
    """Text form of a cell: integers without a decimal point, floats as short as possible."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        if value == int(value) and abs(value) < 1e15:
            return str(int(value))
        return repr(value)
    return str(value)


def table_xml(name, rows):
    """rows: list of (row name, [(column, value), ...])."""
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<%s>" % name]
    for row_name, cells in rows:
        out.append("  <%s>" % row_name)
        for col, val in cells:
            out.append("    <%s>%s</%s>" % (col, escape(fmt(val)), col))
        out.append("  </%s>" % row_name)
    out.append("</%s>" % name)
    return "\n".join(out) + "\n"


# Tables -----------------------------------------------------------------------------

def build_info():
    rows = []
    for lv in range(1, B.MAX_BUILD_LEVEL + 1):
        pm, pu = B.split_big(B.profit_sec(lv))
        cm, cu = B.split_big(B.price(lv))
        rows.append(("Build%d" % lv, [
            ("BuildLv", lv),
            ("UnlockLv", B.unlock_lv(lv)),
            ("UnlockNeedLv", B.unlock_need_lv(lv)),
            ("ProfitSec", pm),
            ("Units", pu),
            ("CircleTime", B.circle_time(lv)),
            ("Price", cm),
            ("PriceUnit", cu),
            ("PriceX", B.PRICE_ESCALATION),
            ("DimondPrice", B.diamond_price(lv)),
            ("MergeExp", B.merge_exp(lv)),
        ]))
    return rows


def free_build_info():
    return [("FreeBuild%d" % m, [("MaxBuildLv", m), ("FreeBuildLv", B.free_build_lv(m))])
            for m in range(1, B.MAX_BUILD_LEVEL + 1)]


def user_info():
    return [("User%d" % lv, [
        ("Level", lv),
        ("Exp", B.level_exp(lv)),
        ("MaxBuild", B.max_build(lv)),
        ("MaxBuildPlay", B.max_build_play(lv)),
    ]) for lv in range(1, B.PLAYER_LEVELS + 1)]


def buff_info():
    rows = []
    buff_id = 0
    for kind in range(1, 6):
        for step in range(1, 11):
            buff_id += 1
            pm, pu = B.split_big(B.skill_price(kind, step))
            rows.append(("Buff%d" % buff_id, [
                ("BuffId", buff_id),
                ("BuffType", kind),
                ("BuffLv", step),
                ("BuffName", "Buff%d" % kind),
                ("BuffValue", float(B.SKILL_VALUES[kind][step - 1])),
                ("Buff_price", pm),
                ("Units", pu),
            ]))
    return rows


def random_info(high):
    rows = []
    prefix = "HighRandom" if high else "Random"
    for m in range(1, B.MAX_BUILD_LEVEL + 1):
        lv, w = B.high_random_row(m) if high else B.random_row(m)
        rows.append(("%s%d" % (prefix, m), [("MaxBuildLv", m), ("RandomLv", lv),
                                            ("RandomWeight", w)]))
    return rows


OFFLINE_ROWS = [(2, 5), (3, 3)]            # (Multiple, DailyTimes)
GEM_ROWS = [(60, 0), (300, 10), (680, 15), (1280, 20), (3280, 30), (6480, 40)]
# (Rate, RewardType, RewardNum, Time): rates times 100 are whole numbers summing to 100.
DIAL_ROWS = [
    ("0.25", 1, 1, 3600),     # one hour of income
    ("0.2", 2, 4, 0),         # four gift boxes
    ("0.2", 3, 1800, 1800),   # 30 minutes of double speed
    ("0.15", 4, 5, 300),      # income x5 (the income boost) for 5 minutes
    ("0.15", 2, 6, 0),        # six gift boxes (two hours of income made videos the economy)
    ("0.05", 5, 10, 0),       # ten diamonds
]


def offline_info():
    return [("Offline%d" % i, [("Multiple", m), ("DailyTimes", t)])
            for i, (m, t) in enumerate(OFFLINE_ROWS, start=1)]


def gem_info():
    return [("Gem%d" % i, [("Diamond", d), ("Bonus", b)])
            for i, (d, b) in enumerate(GEM_ROWS, start=1)]


def dial_info():
    return [("Dial%d" % i, [("Rate", r), ("RewardType", t), ("RewardNum", n), ("Time", s)])
            for i, (r, t, n, s) in enumerate(DIAL_ROWS, start=1)]


# Landmarks along the promenade, bought with path coins: (price in path coins, share added to
# what a citizen pays at the end of the road, more citizens on the road at once). Each raises
# one of the two. Prices rise fivefold from 20 path coins (200 000 coins, a few minutes of
# income once the first Brick Houses stand) to 60 000 (600M coins), so the exchange has a use
# from the first minutes on. All six make a citizen pay 1.7 times as much and let 4 more walk:
# about a quarter more income at the road's cap (docs/balance.md), a prize, not a second economy.
LANDMARK_ROWS = [
    (20, 0, 1),         # ice-cream cart
    (100, 0.1, 0),      # flower arch
    (500, 0, 1),        # music kiosk
    (2500, 0.2, 0),     # founder's statue
    (12500, 0, 2),      # clock column
    (60000, 0.4, 0),    # grand arch
]


def landmark_info():
    rows = []
    for i, (price, pay, citizens) in enumerate(LANDMARK_ROWS, start=1):
        pm, pu = B.split_big(price)
        rows.append(("Landmark%d" % i, [("LandmarkId", i), ("Price", pm), ("PriceUnit", pu),
                                        ("PayBonus", pay), ("ExtraCitizens", citizens)]))
    return rows


UNIT_MAX_EXPONENT = 130


def unit_name(exp):
    """Suffix of exponent step exp: "", K, M, B, T, then aa, ab, ... az, ba, ..."""
    fixed = ["", "K", "M", "B", "T"]
    if exp < len(fixed):
        return fixed[exp]
    n = exp - len(fixed)
    letters = ""
    width = 2
    while n >= 26 ** width:
        n -= 26 ** width
        width += 1
    for _ in range(width):
        letters = chr(ord("a") + n % 26) + letters
        n //= 26
    return letters


def unit_info():
    return [("Unit%d" % e, [("Exponent", e), ("Unit", unit_name(e))])
            for e in range(0, UNIT_MAX_EXPONENT + 1)]


# Tasks ------------------------------------------------------------------------------

ORDINARY_FIRST_ID = 1001
ORDINARY_LEVELS = range(1, 49)
ACHIEVEMENTS = [  # (NeedBuildLv, NeedAchieveNum, diamonds)
    (2, 20, 20), (4, 20, 30), (6, 25, 40), (9, 25, 50), (12, 30, 60),
    (16, 30, 80), (20, 30, 100), (25, 30, 120), (30, 30, 150), (36, 30, 200),
]
DAILY = [  # (id, NeedAchieveNum, diamonds)
    (1900, 30, 10),
    (1901, 3, 15),
]


def coin_award(level):
    """Coins for an ordinary task of `level`: ten minutes of the income a player makes
    while that level is the one they buy, written as a plain whole number."""
    income = B.INCOME_BASE * B.INCOME_GROWTH ** (level + 4)
    amount = Decimal(repr(B.round_sig(income * 600, 3)))
    return format(amount.quantize(Decimal(1)), "f")


def ordinary_count(level):
    return 5 if level <= 10 else (8 if level <= 30 else 10)


def task_texts(kind, level, count):
    """(EN, CN, JA, TW, KO) description of a task."""
    if kind == "merge":
        return ("Merge buildings %d times today" % count, "今日合成建筑%d次" % count,
                "今日建物を%d回合成する" % count, "今日合成建築%d次" % count,
                "오늘 건물 %d번 합성하기" % count)
    if kind == "video":
        return ("Watch %d videos today" % count, "今日观看视频%d次" % count,
                "今日動画を%d回視聴する" % count, "今日觀看影片%d次" % count,
                "오늘 동영상 %d번 시청하기" % count)
    en, cn = T.BUILDINGS[level - 1]
    ja, tw, ko = T.BUILDINGS_OTHER[level - 1]
    if kind == "ordinary":
        return ("Buy %s (Lv.%d) x%d" % (en, level, count),
                "购买%s（Lv.%d）×%d" % (cn, level, count),
                "%s（Lv.%d）を%d回購入する" % (ja, level, count),
                "購買%s（Lv.%d）×%d" % (tw, level, count),
                "%s(Lv.%d) %d번 구매하기" % (ko, level, count))
    return ("Achievement: buy %s (Lv.%d) x%d in total" % (en, level, count),
            "成就：累计购买%s（Lv.%d）×%d" % (cn, level, count),
            "実績：%s（Lv.%d）を累計%d回購入する" % (ja, level, count),
            "成就：累計購買%s（Lv.%d）×%d" % (tw, level, count),
            "업적: %s(Lv.%d) 누적 %d번 구매하기" % (ko, level, count))


def task_row(task_id, task_type, need_lv, need_num, award, descs):
    cols = [("TaskId", task_id), ("TaskType", task_type), ("NeedBuildLv", need_lv),
            ("NeedAchieveNum", need_num), ("Award", award)]
    for col, text in zip(("Desc_EN", "Desc_CN", "Desc_JA", "Desc_TW", "Desc_KO"), descs):
        cols.append((col, text))
    return ("Task%d" % task_id, cols)


def task_info():
    rows = []
    for i, lv in enumerate(ORDINARY_LEVELS):
        n = ordinary_count(lv)
        if lv % 4 == 0:
            award = "2|%d" % (10 + lv // 2)
        else:
            award = "1|" + coin_award(lv)
        rows.append(task_row(ORDINARY_FIRST_ID + i, 2, lv, n, award,
                             task_texts("ordinary", lv, n)))
    for i, (lv, n, gems) in enumerate(ACHIEVEMENTS):
        rows.append(task_row(1872 + i, 3, lv, n, "2|%d" % gems,
                             task_texts("achievement", lv, n)))
    for task_id, n, gems in DAILY:
        kind = "merge" if task_id == 1900 else "video"
        rows.append(task_row(task_id, 1, 0, n, "2|%d" % gems, task_texts(kind, 0, n)))
    return rows


TABLES = {
    "BuildInfo": build_info,
    "FreeBuildInfo": free_build_info,
    "UserInfo": user_info,
    "BuffInfo": buff_info,
    "TaskInfo": task_info,
    "RandomInfo": lambda: random_info(False),
    "HighRandomInfo": lambda: random_info(True),
    "OfflineInfo": offline_info,
    "GemInfo": gem_info,
    "DialInfo": dial_info,
    "UnitInfo": unit_info,
    "LandmarkInfo": landmark_info,
}


# Language files ---------------------------------------------------------------------

def language_xml(lang):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<Localize lang=%s>" % quoteattr(lang)]
    for key, text in T.language_texts(lang):
        out.append("  <Text key=%s>%s</Text>" % (quoteattr(key), escape(text)))
    out.append("</Localize>")
    return "\n".join(out) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"),
                    help="assets folder to write into (default: the repository's assets/)")
    args = ap.parse_args(argv)
    for name, make in TABLES.items():
        write(os.path.join(args.out, "config", name + ".xml"), table_xml(name, make()))
    for lang in T.LANGUAGES:
        write(os.path.join(args.out, "language", lang + ".xml"), language_xml(lang))
    print("wrote %d tables and %d language files under %s" % (len(TABLES), len(T.LANGUAGES), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
