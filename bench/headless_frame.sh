#!/usr/bin/env bash
# Microseconds per headless frame of the main scene with 15 buildings on 15 plots.
#   bench/headless_frame.sh [BUILD_DIR] [FRAMES]
# A scripted player levels up to 25 (one merge per plot added) and fills every plot; that
# profile folder is then run for 5 frames and for 5 + FRAMES frames, three times each, and
# the best difference is divided by FRAMES (start-up and the last save cancel out).
set -euo pipefail
BUILD="${1:-build}"
FRAMES="${2:-100000}"
BIN="$(cd "$BUILD" && pwd)/borough"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# Level -> experience needed, at each level whose next one adds a plot.
{
  printf 'set NewPlayer 1\nset Coins 900\nset CoinsUnit 3\nset GetMaxBuildLv 3\nrestart\nframes 5\n'
  occupied=""
  plots=6
  for pair in 2:60 4:200 6:370 8:540 11:990 14:1800 17:3300 20:5900 24:13000; do
    level=${pair%%:*}
    need=${pair##*:}
    # the two lowest free plots get the two new buildings; the second is merged into the first
    free=()
    for ((i = 0; i < plots; i++)); do [[ " $occupied " == *" $i "* ]] || free+=("$i"); done
    printf 'set Level %s\nset Exp %s\nrestart\nframes 5\n' "$level" "$((need - 5))"
    printf 'press showBuild/GetBuildByCoin\npress showBuild/GetBuildByCoin\nframes 2\n'
    printf 'drag %s %s\nframes 30\n' "${free[1]}" "${free[0]}"
    occupied="$occupied ${free[0]}"
    plots=$((plots + 1))
  done
  printf 'restart\nframes 5\n'
  for _ in $(seq 15); do printf 'press showBuild/GetBuildByCoin\n'; done
  printf 'frames 30\n'
} >grow.txt
"$BIN" --headless --script grow.txt --data-dir town >/dev/null

printf 'frames 5\n' >short.txt
printf 'frames 5\nframes %s\n' "$FRAMES" >long.txt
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
printf 'headless frame, 15 buildings: %d.%02d us (goal 10 us)\n' $((best / 1000)) $(((best % 1000) / 10))
