#!/usr/bin/env bash
# Microseconds per headless frame of the main scene with 15 buildings on 15 plots.
#   bench/headless_frame.sh [BUILD_DIR] [FRAMES] [boosts+window]
# The town of bench/make_town.sh is run for 5 frames and for 5 + FRAMES frames, three times
# each, and the best difference is divided by FRAMES (start-up and the last save cancel out).
# With a third argument the speed and income boosts run and the shop window is open.
# FRAME_DIR=/dev/shm keeps the profile in memory: the once-a-second durable save then costs no
# wait for the disk, and the figure is the game's own work (on this machine's disk about three
# quarters of a frame's time is that wait).
set -euo pipefail
BUILD="${1:-build}"
FRAMES="${2:-100000}"
BUSY="${3:-}"
BIN="$(cd "$BUILD" && pwd)/borough"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d -p "${FRAME_DIR:-${TMPDIR:-/tmp}}")"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
"$HERE/make_town.sh" "$BIN" town

prologue='frames 5\n'
if [ -n "$BUSY" ]; then
  prologue='set SpeedBuffTime 43200\nset BuffIncomeTime 43200\nrestart\nframes 5\nshow store\nframes 1\n'
fi
printf "$prologue" >short.txt
printf "${prologue}frames %s\n" "$FRAMES" >long.txt
run() {
  rm -rf run && cp -r town run
  local t0 t1
  t0=$(date +%s%N)
  "$BIN" --headless --script "$1" --data-dir run >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $((t1 - t0))
}
best=""
for _ in 1 2 3; do
  short=$(run short.txt)
  long=$(run long.txt)
  ns=$(((long - short) / FRAMES))
  if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
done
# The goals of the third performance round: 5 us for the town, 8 us with boosts and the shop.
verdict() { if [ "$best" -le "$1" ]; then echo met; else echo MISSED; fi; }
where=""
[ -n "${FRAME_DIR:-}" ] && where=", profile in memory"
if [ -n "$BUSY" ]; then
  printf 'headless frame, 15 buildings, boosts running, shop open%s: %d.%02d us = %d frames/s (goal 8 us: %s)\n' \
    "$where" $((best / 1000)) $(((best % 1000) / 10)) $((1000000000 / (best > 0 ? best : 1))) "$(verdict 8000)"
else
  printf 'headless frame, 15 buildings%s: %d.%02d us (goal 5 us: %s)\n' "$where" $((best / 1000)) $(((best % 1000) / 10)) "$(verdict 5000)"
fi
