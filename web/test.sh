#!/usr/bin/env bash
# The browser build's page test: Debian's Chromium (installed when missing) and playwright-core
# from npm (tooling only), then web/page-test.mjs.   web/test.sh [BUILD_DIR] [SCREENSHOT]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="${1:-$HERE/../build-web}"
# Debian's Chromium, and node with npm (the machine's own when it has them, else Debian's).
missing=""
command -v chromium >/dev/null || missing="$missing chromium"
command -v node >/dev/null || missing="$missing nodejs"
command -v npm >/dev/null || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "web test: installing$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq$missing
fi
export CHROMIUM="${CHROMIUM:-$(command -v chromium)}"  # the browser: a setting, else the one on PATH
[ -d "$HERE/node_modules/playwright-core" ] || (cd "$HERE" && npm ci --no-audit --no-fund --silent)
node --no-experimental-fetch "$HERE/page-test.mjs" "$BUILD" "${2:-}"
