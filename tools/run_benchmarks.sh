#!/usr/bin/env bash
# Every benchmark of a build folder, each figure printed beside its goal, then all figures
# again as one table (`make bench`, a few minutes). Parts:
#   programs   the Google Benchmark programs in BUILD/bench (engine, save, config, ...);
#   amounts    bench_bigvalue side by side with its node twin in bench/js/ (break_infinity.js,
#              installed here with `npm ci`, never by the normal build), ratios beside goals;
#   frame      bench/headless_frame.sh: the town of 15 buildings, and again with both boosts
#              running and the shop open; both again with the profile in memory (/dev/shm);
#   startup    bench/startup.sh: headless and desktop start, peak memory;
#   desktop    bench_frame under Xvfb at 2 and 4 llvmpipe threads (LP_NUM_THREADS);
#   bot        the play bot for BOT_HOURS (default 12) hours with its fast-forward and frame
#              by frame, on disk and in memory: frames per second, save points and the times
#              to building levels beside the curve of docs/balance.md; then BOT_DAYS (default
#              30) game days with the fast-forward, its wall time beside the goal of a minute.
#   tools/run_benchmarks.sh [BUILD]   BENCH_ONLY=part (or a program name) runs one part;
#   BIGVALUE_BENCH=PATH times another build of the amount benchmark (an older one, say).
set -euo pipefail
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
FIGURES="$(mktemp)"
trap 'rm -f "$FIGURES"' EXIT

# Prints a part's lines and keeps those that name a goal for the table at the end.
keep() { tee /dev/stderr | grep -E 'goal|frames/s' >>"$FIGURES" || true; }
want() { [ -z "${BENCH_ONLY:-}" ] || [ "$BENCH_ONLY" = "$1" ]; }

amounts() {
  local bench="${BIGVALUE_BENCH:-$BUILD/bench/bench_bigvalue}"
  [ -x "$bench" ] || { echo "no $bench: build first (make build)" >&2; return 1; }
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "Installing node and npm for the side-by-side amount benchmark"
    local sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq nodejs npm
  fi
  (cd "$ROOT/bench/js" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  local tmp
  tmp="$(mktemp -d)"
  "$bench" --cases="$tmp/cases.json"
  "$bench" --benchmark_min_time=0.1 --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
    --benchmark_out="$tmp/cpp.json" --benchmark_out_format=json >/dev/null
  node "$ROOT/bench/js/bigvalue.js" "$tmp/cases.json" "$tmp/node.json" >/dev/null
  node "$ROOT/bench/js/report.js" "$tmp/cpp.json" "$tmp/node.json"
  rm -rf "$tmp"
}

desktop_frame() {
  local b="$BUILD/bench/bench_frame" goal
  [ -x "$b" ] || { echo "no $b (a build without the window)"; return 0; }
  for threads in 2 4; do
    goal=$((threads == 2 ? 8 : 4))
    LP_NUM_THREADS=$threads xvfb-run -a -s '-screen 0 1080x1920x24' "$b" 2>/dev/null |
      sed -n "s/^\(still\|dragging\|idle\) frame: median \([0-9.]*\) ms, p95 \([0-9.]*\) ms over \([0-9]*\) frames (\([0-9]*\) drawn).*/\1 \2 \3 \4 \5/p" |
      while read -r what median p95 frames drawn; do
        printf 'desktop frame p95, town %s, %s llvmpipe threads: %s ms (median %s ms, %s of %s frames drawn) (goal %s ms: %s)\n' \
          "$what" "$threads" "$p95" "$median" "$drawn" "$frames" "$goal" \
          "$(awk -v v="$p95" -v g="$goal" -v d="$drawn" 'BEGIN { print d == 0 ? "no frame drawn" : v <= g ? "met" : "MISSED" }')"
      done
  done
}

# One run of the play bot, its output kept in BOT_LOG; prints "frames/s seconds unseen saves".
bot_run() {
  local out
  out="$("$BUILD/borough" --headless --bot --simulate "$@")" || { echo "$out" >&2; return 1; }
  echo "$out" >"$BOT_LOG"
  local fps wall unseen saves
  fps=$(sed -n 's/^bot: .* frames in \([0-9.]*\) s, \([0-9]*\) frames\/s)$/\2/p' <<<"$out")
  wall=$(sed -n 's/^bot: .* frames in \([0-9.]*\) s, \([0-9]*\) frames\/s)$/\1/p' <<<"$out")
  unseen=$(sed -n 's/^bot: .*: \([0-9]*\) of the frames unseen, \([0-9]*\) save points written$/\1/p' <<<"$out")
  saves=$(sed -n 's/^bot: .*: \([0-9]*\) of the frames unseen, \([0-9]*\) save points written$/\2/p' <<<"$out")
  echo "$fps $wall $unseen $saves"
}

verdict() { awk -v v="$1" -v g="$2" -v up="$3" 'BEGIN { print (up ? v + 0 >= g : v + 0 <= g) ? "met" : "MISSED" }'; }

# The play bot: 12 h of a keen player with the fast-forward (the default) and frame by frame
# (--no-fast-forward), on disk and with the profile in memory (the bot's own speed without
# the disk's syncs); then 30 game days with the fast-forward, profile in memory when there is
# one (BOT_DAYS sets the days, 0 leaves it out).
bot() {
  local hours="${BOT_HOURS:-12}" days="${BOT_DAYS:-30}" dir mem="" r fps wall unseen saves
  dir="$(mktemp -d)"
  BOT_LOG="$dir/log"
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then mem="$(mktemp -d -p /dev/shm)"; fi
  for where in disk memory; do
    [ "$where" = memory ] && [ -z "$mem" ] && continue
    local base="$dir"; [ "$where" = memory ] && base="$mem"
    for mode in fast framewise; do
      local flag=""; [ "$mode" = framewise ] && flag=--no-fast-forward
      r=$(bot_run "$hours" --seed 1 $flag --report "$dir/report-$where-$mode" --data-dir "$base/profile-$where-$mode")
      read -r fps wall unseen saves <<<"$r"
      if [ "$where" = disk ] && [ "$mode" = fast ]; then
        grep -v -e ' frames/s)$' -e 'unseen, ' "$BOT_LOG"  # the run's own report, once
      fi
      local label="profile on disk"; [ "$where" = memory ] && label="profile in memory"
      if [ "$mode" = fast ]; then
        echo "bot, $hours h of a keen player, fast-forward, $label: $fps frames/s, $wall s, $unseen frames unseen, $saves save points (goal 100000 frames/s: $(verdict "$fps" 100000 1))"
      else
        echo "bot, $hours h of a keen player, frame by frame (--no-fast-forward), $label: $fps frames/s, $wall s, $saves save points"
      fi
    done
    # The two runs play the same game: their reports and end states agree line for line.
    if cmp -s "$dir/report-$where-fast/state.json" "$dir/report-$where-framewise/state.json" &&
      cmp -s "$dir/report-$where-fast/summary.txt" "$dir/report-$where-framewise/summary.txt"; then
      echo "bot: fast-forward and frame by frame ($where) end in the same state and summary"
    else
      echo "bot: fast-forward and frame by frame ($where) DIFFER: compare $dir/report-$where-*"
    fi
  done
  if [ "$days" != 0 ]; then
    local base="${mem:-$dir}" where="on disk"
    [ -n "$mem" ] && where="in memory"
    r=$(bot_run "$((days * 24))" --seed 1 --report "$dir/report-days" --data-dir "$base/profile-days")
    read -r fps wall unseen saves <<<"$r"
    local played
    played=$(sed -n 's/^bot: .* covered, \(.*\) of it played in .*/\1/p' "$BOT_LOG")
    echo "bot, $days game days of a keen player ($played played), fast-forward, profile $where: $wall s wall, $fps frames/s (goal 60 s: $(verdict "$wall" 60 0))"
  fi
  echo "bot: the intended curve (docs/balance.md, no videos): building 5 at 0.6 min, 8 at 3 min, 10 at 11 min, 13 at 49 min, 15 at day 0.5, 20 at day 2.7"
  rm -rf "$dir" ${mem:+"$mem"}
}

if want programs; then
  for b in "$BUILD"/bench/bench_*; do
    [ -x "$b" ] || continue
    name=$(basename "$b")
    case "$name" in bench_bigvalue | bench_frame) continue ;; esac
    echo "== $name"
    if [ "$name" = bench_save ]; then
      # A merge with its durable writes: the save point's share and the whole merge.
      "$b" --benchmark_format=json --benchmark_out="$FIGURES.save" --benchmark_out_format=json
      python3 -c 'import json,sys
b = json.load(open(sys.argv[1]))["benchmarks"][0]
print("a merge with its durable writes: save point %.2f ms (%.2f ms of it computing, the rest waiting for the disk), whole merge %.2f ms (goal 2 ms)" % (b["save_point_ms"], b["save_point_cpu_ms"], b["real_time"]))' \
        "$FIGURES.save" | keep
      rm -f "$FIGURES.save"
    else
      "$b" --benchmark_min_time=0.2
    fi
  done
fi
for part in amounts frame startup desktop bot; do
  want "$part" || continue
  echo "== $part"
  case "$part" in
    amounts) amounts | tee -a "$FIGURES" ;;
    frame)
      "$ROOT/bench/headless_frame.sh" "$BUILD" 100000 | keep
      "$ROOT/bench/headless_frame.sh" "$BUILD" 100000 busy | keep
      # Again with the profile in memory: the game's own work without the disk's syncs.
      if [ -d /dev/shm ] && [ -w /dev/shm ]; then
        FRAME_DIR=/dev/shm "$ROOT/bench/headless_frame.sh" "$BUILD" 100000 | keep
        FRAME_DIR=/dev/shm "$ROOT/bench/headless_frame.sh" "$BUILD" 100000 busy | keep
      fi
      ;;
    startup) "$ROOT/bench/startup.sh" "$BUILD" | keep ;;
    desktop) desktop_frame | keep ;;
    bot) bot | keep ;;
  esac
done
# A single program by name, as before.
if [ -n "${BENCH_ONLY:-}" ] && [ -x "$BUILD/bench/$BENCH_ONLY" ]; then
  if [ "$BENCH_ONLY" = bench_bigvalue ]; then amounts | keep; else "$BUILD/bench/$BENCH_ONLY" --benchmark_min_time=0.2; fi
fi

echo
echo "== every figure beside its goal ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
# Lines "figure: value (goal G: verdict)" become one table; the amounts' own table as it is.
python3 - "$FIGURES" <<'TABLE'
import re, sys
rows, rest = [], []
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.rstrip("\n")
    m = re.match(r"^(.*?): (.*) \(goal ([^:)]*)(?:: ([^)]*))?\)$", line)
    (rows.append(m.groups()) if m else rest.append(line))
if rows:
    w = [max(len(r[i] or "") for r in rows + [("figure", "now", "goal", "")]) for i in range(4)]
    for r in [("figure", "now", "goal", "")] + rows:
        print("  ".join((r[i] or "").ljust(w[i]) for i in range(4)).rstrip())
for line in rest:
    print(line)
print("page (make bench-web): first frame after navigation, goal 300 ms; download gzip, goal 1 MB")
TABLE
