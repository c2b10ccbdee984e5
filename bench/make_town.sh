#!/usr/bin/env bash
# Makes the benchmarks' town: a profile folder with 15 buildings on 15 plots.
#   bench/make_town.sh BOROUGH_BINARY PROFILE_DIR
# A scripted player levels up to 25 (one merge per plot added) and fills every plot.
set -euo pipefail
BIN="$1"
DIR="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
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
} >"$WORK/grow.txt"
rm -rf "$DIR"
"$BIN" --headless --script "$WORK/grow.txt" --data-dir "$DIR" >/dev/null
