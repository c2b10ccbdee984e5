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
echo "2 passed, 0 failed"
