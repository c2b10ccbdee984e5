#!/usr/bin/env bash
# The browser build's headless program under node gives the same dump as the desktop's for the
# same script and seed, each on a fresh profile.
#   tools/web_dump_check.sh [NATIVE_BUILD_DIR] [WEB_BUILD_DIR] [SCRIPT] [SEED]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
NATIVE="${1:-$ROOT/build}"
WEB="${2:-$ROOT/build-web}"
SCRIPT="${3:-$ROOT/web/scenarios/play.txt}"
SEED="${4:-7}"
for f in "$NATIVE/borough" "$WEB/borough-headless.js"; do
  [ -e "$f" ] || { echo "web-dump: $f is missing (make build / make web)" >&2; exit 2; }
done
NATIVE="$(cd "$NATIVE" && pwd)"
WEB="$(cd "$WEB" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$NATIVE/borough" --headless --script "$SCRIPT" --seed "$SEED" --assets "$ROOT/assets" \
  --data-dir "$work/native" >"$work/native.out"
node --no-experimental-fetch "$WEB/borough-headless.js" --headless --script "$SCRIPT" --seed "$SEED" \
  --assets "$ROOT/assets" --data-dir "$work/web" >"$work/web.out"
dumps=$(grep -c '^{' "$work/native.out" || true)
if ! cmp -s "$work/native.out" "$work/web.out"; then
  echo "web-dump: the browser build's dumps differ from the desktop's for $SCRIPT (seed $SEED):" >&2
  diff <(tr ',' '\n' <"$work/native.out") <(tr ',' '\n' <"$work/web.out") | head -40 >&2
  echo "0 passed, 1 failed"; exit 1
fi
# The profiles hold the same (but for the log and the desktop's profile lock, which name this
# run): record files byte for byte, the settings database row for row
# (its pages may be laid out differently).
status=0
if ! diff -r -q -x '*.log' -x 'game.lock' -x 'cache' -x '*.db' -x '*.db-*' "$work/native" "$work/web" >"$work/files.diff"; then
  echo "web-dump: the profiles' files differ:" >&2; head -20 "$work/files.diff" >&2; status=1
fi
for db in $(cd "$work/native" && find . -name '*.db'); do
  if ! python3 - "$work/native/$db" "$work/web/$db" <<'PY'
import sqlite3, sys
rows = [list(sqlite3.connect(p).iterdump()) for p in sys.argv[1:3]]
sys.exit(0 if rows[0] == rows[1] else 1)
PY
  then echo "web-dump: the settings in $db differ" >&2; status=1; fi
done
if [ "$status" -ne 0 ]; then echo "1 passed, 1 failed"; exit 1; fi
echo "web-dump: $dumps dumps and the profiles equal ($SCRIPT, seed $SEED)"

# A save exported on the desktop opens in the page's program, and one exported there opens on
# the desktop: the same town (levels, plots, money of the save point, quests).
desktop() { TZ=UTC0 "$NATIVE/borough" --headless --seed "$SEED" --assets "$ROOT/assets" "$@"; }
page() { TZ=UTC0 node --no-experimental-fetch "$WEB/borough-headless.js" --headless --seed "$SEED" --assets "$ROOT/assets" "$@"; }
same_town() {  # same_town EXPORTED_DUMPS IMPORTED_DUMPS WHAT
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
a = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-1]
b = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")][-1]
fields = ["coins", "diamonds", "level", "exp", "maxBuildLv", "plots", "dailyTasks", "boosts", "incomeSecond"]
bad = [f for f in fields if a.get(f) != b.get(f)]
if bad or "2026-01-01" not in (b.get("saveNotice") or ""):
    print("web-dump: %s: the imported town differs in %s (notice %r)" % (sys.argv[3], bad, b.get("saveNotice")), file=sys.stderr)
    sys.exit(1)
PY
}
for way in desktop-to-page page-to-desktop; do
  mkdir -p "$work/$way"
  from=desktop; to=page
  [ "$way" = page-to-desktop ] && { from=page; to=desktop; }
  (cd "$work/$way" && $from --script "$ROOT/web/scenarios/export.txt" --data-dir "$work/$way/from" >exported.out &&
     $to --script "$ROOT/web/scenarios/import.txt" --data-dir "$work/$way/to" >imported.out) ||
    { echo "web-dump: $way: the export or the import failed" >&2; tail -5 "$work/$way"/*.out >&2; status=1; continue; }
  same_town "$work/$way/exported.out" "$work/$way/imported.out" "$way" || status=1
done
if [ "$status" -ne 0 ]; then echo "2 passed, 1 failed"; exit 1; fi
echo "web-dump: a desktop export opens in the page's program and a page export on the desktop"
echo "3 passed, 0 failed"
