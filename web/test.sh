#!/usr/bin/env bash
# The browser build's page test: Debian's Chromium (installed when missing) and playwright-core
# from npm (tooling only), then web/page-test.mjs.   web/test.sh [BUILD_DIR] [SCREENSHOT]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="${1:-$HERE/../build-web}"
if ! command -v chromium >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq chromium
fi
[ -d "$HERE/node_modules/playwright-core" ] || (cd "$HERE" && npm ci --no-audit --no-fund --silent)
node --no-experimental-fetch "$HERE/page-test.mjs" "$BUILD" "${2:-}"
