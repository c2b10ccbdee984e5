#!/usr/bin/env python3
"""The first-hour report: the play bot plays the first hour twice on a fixed seed, as a keen
player who watches no videos and as one who takes every video offer, and this script writes
what it saw into docs/balance.md (between the report's markers) and draws docs/first-hour.png
with gnuplot. The intended curve is the progression simulator's (balance_sim.py).

    python3 tools/balance_report.py                 # uses build/borough
    python3 tools/balance_report.py --binary PATH --out DIR

`make balance-report` runs it. It is not part of the tests: PlayBotTest holds the keen player's goal.
"""

import argparse
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import balance_sim  # noqa: E402

SEED = 1
BEGIN = "<!-- first-hour report: written by tools/balance_report.py -->"
END = "<!-- end of the first-hour report -->"


def fail(message):
    sys.exit("balance_report: " + message)


def play(binary, out, videos):
    """Runs the bot for one hour without breaks; returns (summary dict, minutes, milestones)."""
    args = [binary, "--headless", "--bot", "--simulate", "1", "--no-breaks", "--seed", str(SEED),
            "--report", out]
    if videos:
        args.append("--videos")
    run = subprocess.run(args, capture_output=True, text=True)  # no shell: paths stay paths
    if run.returncode != 0:
        fail("the bot failed (%s):\n%s%s" % (" ".join(args), run.stdout, run.stderr))
    summary = {}
    with open(os.path.join(out, "summary.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition(" ")
            summary[key] = value
    with open(os.path.join(out, "minutes.csv"), encoding="utf-8") as f:
        minutes = list(csv.DictReader(f))
    tiers = {}
    with open(os.path.join(out, "milestones.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["kind"] == "building":
                tiers[int(row["level"])] = float(row["seconds"]) / 60
    return summary, minutes, tiers, run.stdout


def intended():
    """Minutes of play to each building level in the simulator's first hour."""
    p = balance_sim.run(days=1, first=60, quiet=True)
    return {lv: p.detail[lv][0] / 60 for lv in p.detail if p.detail[lv][0] <= 3600 and lv > 1}


def write_data(path, keen, videos, plan):
    with open(os.path.join(path, "minutes.dat"), "w", encoding="utf-8") as f:
        f.write("# minute keen_held_min keen_idle videos_held_min video_share_cum\n")
        earned = by_video = 0.0
        for k, v in zip(keen, videos):
            def held(row):
                c, i = row["coins_log10"], row["income_log10"]
                return 10 ** (float(c) - float(i)) / 60 if c and i else float("nan")
            earned += float(v["earned"] or 0)
            by_video += float(v["earned_by_videos"] or 0)
            f.write("%s %.3f %s %.3f %.2f\n" % (k["minute"], held(k), k["idle_rich"], held(v),
                                                100 * by_video / earned if earned > 0 else 0))
    with open(os.path.join(path, "tiers.dat"), "w", encoding="utf-8") as f:
        f.write("# level keen videos intended (minutes)\n")
        for lv in range(2, 1 + max(list(keen_tiers) + list(video_tiers) + list(plan))):
            f.write("%d %s %s %s\n" % (lv, "%.2f" % keen_tiers[lv] if lv in keen_tiers else "NaN",
                                       "%.2f" % video_tiers[lv] if lv in video_tiers else "NaN",
                                       "%.2f" % plan[lv] if lv in plan else "NaN"))


GNUPLOT = r"""
set terminal pngcairo size 1200,1100 font 'DejaVu Sans,11'
set output '%(png)s'
set multiplot layout 3,1 title 'Merge Borough: the first hour, played by the bot (seed %(seed)d)'
set grid
set key top left
set xrange [0:60]
set title 'Coins held, in minutes of income (a keen player without videos)'
set xlabel 'minute of play'
set ylabel 'minutes of income'
set logscale y
set style fill solid 0.35 noborder
plot '%(dir)s/minutes.dat' using 1:($3 > 0 ? 1e3 : 1/0) with boxes lc rgb '#f08080' title 'over 3 min held for over 2 min (%(idle)s of minutes)', \
     '' using 1:2 with linespoints lw 2 pt 7 ps 0.5 lc rgb '#2060c0' title 'keen, no videos', \
     '' using 1:4 with lines lw 1 dt 2 lc rgb '#909090' title 'taking every video', \
     3 with lines lw 2 lc rgb '#c03030' title '3 minutes'
unset logscale y
set title 'Share of the coins earned so far that videos paid (a player taking every offer)'
set ylabel 'percent'
set yrange [0:100]
plot '%(dir)s/minutes.dat' using 1:5 with lines lw 2 lc rgb '#8040a0' title 'videos (%(share)s at the end)', \
     50 with lines lw 2 lc rgb '#c03030' title 'half'
set autoscale y
set title 'Minutes of play to each building level'
set xlabel 'building level'
set ylabel 'minutes'
set xrange [1.5:*]
set logscale y
plot '%(dir)s/tiers.dat' using 1:4 with linespoints lw 2 pt 6 lc rgb '#909090' title 'intended (balance\_sim.py)', \
     '' using 1:2 with linespoints lw 2 pt 7 lc rgb '#2060c0' title 'keen, no videos', \
     '' using 1:3 with linespoints lw 2 pt 5 lc rgb '#8040a0' title 'taking every video'
unset multiplot
"""


def markdown(keen_sum, video_sum, plan):
    idle = float(keen_sum["idle_rich_share"])
    share = float(video_sum["video_share"])
    lines = [BEGIN, "",
             "Played by `make balance-report` (the bot, seed %d, one hour without breaks). Goals: coins "
             "sitting unused in under 10 %% of the minutes for a keen player without videos; videos "
             "paying under half of all coins for a player taking every offer (not met while the video "
             "rewards fixed by the game's rules stand: see Video rewards above)." % SEED, "",
             "| Player | Minutes with unused coins | Coins from videos | Videos watched | Highest building | Income at the end |",
             "|---|---|---|---|---|---|",
             "| keen, no videos | %s of %s (%.1f %%) | %.1f %% | %s | %s | %s/s |" % (
                 keen_sum["idle_rich_minutes"], keen_sum["first_hour_minutes"], 100 * idle,
                 100 * float(keen_sum["video_share"]), keen_sum["videos_watched"], keen_sum["max_building"],
                 keen_sum["income"]),
             "| taking every offer | %s of %s (%.1f %%) | %.1f %% | %s | %s | %s/s |" % (
                 video_sum["idle_rich_minutes"], video_sum["first_hour_minutes"],
                 100 * float(video_sum["idle_rich_share"]), 100 * share, video_sum["videos_watched"],
                 video_sum["max_building"], video_sum["income"]),
             "", "Minutes of play to each building level:", "",
             "| Building level | " + " | ".join(str(lv) for lv in range(2, 17)) + " |",
             "|---" * 16 + "|"]
    for name, tiers in (("intended", plan), ("keen, no videos", keen_tiers), ("every offer", video_tiers)):
        lines.append("| %s | " % name + " | ".join("%.1f" % tiers[lv] if lv in tiers else "—"
                                                   for lv in range(2, 17)) + " |")
    lines += ["", "![The first hour](first-hour.png)", "", END]
    return "\n".join(lines)


def main():
    global keen_tiers, video_tiers
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "borough"))
    ap.add_argument("--out", default=None, help="where the runs go (default: a temporary folder)")
    ap.add_argument("--doc", default=os.path.join(ROOT, "docs", "balance.md"))
    ap.add_argument("--png", default=os.path.join(ROOT, "docs", "first-hour.png"))
    a = ap.parse_args()
    if not os.path.isfile(a.binary):
        fail("no game binary at %s (make build first, or --binary PATH)" % a.binary)
    if not shutil.which("gnuplot"):
        fail("gnuplot is not installed (apt-get install gnuplot-nox)")
    out = a.out or tempfile.mkdtemp(prefix="borough-first-hour-")
    keen_sum, keen, keen_tiers, log1 = play(a.binary, os.path.join(out, "keen"), False)
    video_sum, videos, video_tiers, log2 = play(a.binary, os.path.join(out, "videos"), True)
    plan = intended()
    write_data(out, keen, videos, plan)
    script = os.path.join(out, "first-hour.gp")
    with open(script, "w", encoding="utf-8") as f:
        f.write(GNUPLOT % {"png": a.png.replace("'", ""), "dir": out.replace("'", ""), "seed": SEED,
                           "idle": "%.0f %%" % (100 * float(keen_sum["idle_rich_share"])),
                           "share": "%.0f %%" % (100 * float(video_sum["video_share"]))})
    run = subprocess.run(["gnuplot", script], capture_output=True, text=True)
    if run.returncode != 0:
        fail("gnuplot failed on %s:\n%s" % (script, run.stderr))
    with open(a.doc, encoding="utf-8") as f:
        doc = f.read()
    block = markdown(keen_sum, video_sum, plan)
    if BEGIN in doc and END in doc:
        doc = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END), lambda _: block, doc, flags=re.S)
    else:
        fail("%s has no report markers (%s ... %s)" % (a.doc, BEGIN, END))
    with open(a.doc, "w", encoding="utf-8") as f:
        f.write(doc)
    for line in (log1 + log2).splitlines():
        if "first hour" in line:
            print(line)
    print("balance_report: %s and %s written (runs in %s)" % (a.doc, a.png, out))


keen_tiers, video_tiers = {}, {}

if __name__ == "__main__":
    main()
