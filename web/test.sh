#!/usr/bin/env bash
# The browser build's page test in headless Chromium (web/page-test.mjs).
#   web/test.sh [BUILD_DIR] [SCREENSHOT]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="${1:-$HERE/../build-web}"
. "$HERE/browser-tools.sh"
node --no-experimental-fetch "$HERE/page-test.mjs" "$BUILD" "${2:-}"
# Installable and offline: the packed site, a first visit, then no network.
node --no-experimental-fetch "$HERE/offline-test.mjs" "$BUILD"
# The interface pictures kept between visits, and drawn afresh when the kept ones do not fit.
node --no-experimental-fetch "$HERE/picture-cache-test.mjs" "$BUILD"
