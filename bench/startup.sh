#!/usr/bin/env bash
# Start-up and peak memory of the town of bench/make_town.sh (15 buildings).
#   bench/startup.sh [BUILD_DIR]
# Headless: the whole run of a 5-frame script (start, first main-scene frame, quit), best of 10.
# Desktop (under Xvfb, started once beforehand): from starting `borough` to the first frame
# presented (the launcher's) and to the first frame of the town (BOROUGH_BENCH_FRAMES makes
# the window print both moments and quit after 90 frames), at a first start (no cache in the
# profile) and at later starts (best of 5); peak memory (resident set) of the window in the
# main scene over all six starts, and of a headless run.
set -euo pipefail
BUILD="${1:-build}"
BIN="$(cd "$BUILD" && pwd)/borough"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
"$HERE/make_town.sh" "$BIN" town
printf 'frames 5\n' >short.txt

best=""
for _ in $(seq 10); do
  rm -rf run && cp -r town run
  t0=$(date +%s%N)
  "$BIN" --headless --script short.txt --data-dir run >/dev/null 2>&1
  t1=$(date +%s%N)
  us=$(((t1 - t0) / 1000))
  if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
done
verdict() { if [ "$1" -le "$2" ]; then echo met; else echo MISSED; fi; }
printf 'headless start to first main-scene frame and quit: %d.%d ms (goal 20 ms: %s)\n' $((best / 1000)) $(((best % 1000) / 100)) "$(verdict "$best" 20000)"
rm -rf run && cp -r town run
/usr/bin/time -o rss.txt -f '%M' "$BIN" --headless --script short.txt --data-dir run >/dev/null 2>&1
rss=$(tail -1 rss.txt)
printf 'headless peak memory: %d MB\n' $((rss / 1024))

cat >desk.sh <<'INNER'
set -euo pipefail
verdict() { if [ "$1" -le "$2" ]; then echo met; else echo MISSED; fi; }
probe() {
  local t0 out t1 t2
  t0=$(date +%s%N)
  out=$(BOROUGH_BENCH_FRAMES=90 /usr/bin/time -f 'maxrss %M' "$BIN" --data-dir run 2>&1)
  t1=$(echo "$out" | sed -n 's/^first frame shown at \([0-9]*\) ns$/\1/p')
  t2=$(echo "$out" | sed -n 's/^first frame of the next scene shown at \([0-9]*\) ns$/\1/p')
  echo "$(((t1 - t0) / 1000000)) $(((t2 - t0) / 1000000)) $(echo "$out" | sed -n 's/^maxrss //p')"
}
rm -rf run && cp -r town run
read -r cold coldTown rss < <(probe)
best=""
bestTown=""
for _ in 1 2 3 4 5; do
  read -r ms town r < <(probe)
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  if [ -z "$bestTown" ] || [ "$town" -lt "$bestTown" ]; then bestTown=$town; fi
  [ "$r" -gt "$rss" ] && rss=$r
done
printf 'desktop start to first frame, later starts: %d ms (goal 100 ms: %s)\n' "$best" "$(verdict "$best" 100)"
printf 'desktop start to first frame, first start (no cache): %d ms\n' "$cold"
printf 'desktop start to the town on screen (after the launcher'"'"'s 0.05 s), later starts: %d ms; first start: %d ms\n' "$bestTown" "$coldTown"
printf 'desktop peak memory in the main scene (3 s of play): %d MB (goal 120 MB: %s)\n' $((rss / 1024)) "$(verdict $((rss / 1024)) 120)"
INNER
BIN="$BIN" xvfb-run -a -s '-screen 0 1080x1920x24' bash desk.sh
