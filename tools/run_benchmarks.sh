#!/usr/bin/env bash
# Runs every benchmark program of a build folder; the frame benchmark runs under Xvfb.
set -euo pipefail
BUILD="${1:-build}"
for b in "$BUILD"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  if [ "$name" = bench_frame ] && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s '-screen 0 1080x1920x24' "$b" --benchmark_min_time=0.5
  else
    "$b" --benchmark_min_time=0.2
  fi
done
