#!/usr/bin/env bash
# Runs every benchmark program of a build folder; the frame benchmark runs under Xvfb.
# The amount benchmark runs side by side with its node twin in bench/js/ (break_infinity.js,
# installed here with `npm ci`, never by the normal build) and prints each ratio beside its goal.
#   tools/run_benchmarks.sh [BUILD]     BENCH_ONLY=bench_bigvalue runs one program only;
#   BIGVALUE_BENCH=PATH times another build of the amount benchmark (an older one, say).
set -euo pipefail
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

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
  trap 'rm -rf "$tmp"' RETURN
  "$bench" --cases="$tmp/cases.json"
  "$bench" --benchmark_min_time=0.1 --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
    --benchmark_out="$tmp/cpp.json" --benchmark_out_format=json
  node "$ROOT/bench/js/bigvalue.js" "$tmp/cases.json" "$tmp/node.json"
  echo
  node "$ROOT/bench/js/report.js" "$tmp/cpp.json" "$tmp/node.json"
}

for b in "$BUILD"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  [ -n "${BENCH_ONLY:-}" ] && [ "$name" != "$BENCH_ONLY" ] && continue
  echo "== $name"
  if [ "$name" = bench_bigvalue ]; then
    amounts
  elif [ "$name" = bench_frame ] && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s '-screen 0 1080x1920x24' "$b" --benchmark_min_time=0.5
  else
    "$b" --benchmark_min_time=0.2
  fi
done
