#!/usr/bin/env bash
# The page's first frame after navigation, over several fresh starts of headless Chromium (a
# first visit and a visit back each), and its download, beside their goals
# (web/first-frame.mjs).   web/bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="${1:-$HERE/../build-web}"
. "$HERE/browser-tools.sh"
node --no-experimental-fetch "$HERE/first-frame.mjs" "$BUILD" "${2:-7}"
