# Sourced by web/test.sh and web/bench.sh: Debian's Chromium, node with npm (the machine's own
# when it has them, else Debian's), and playwright-core from npm (tooling only) in web/.
missing=""
command -v chromium >/dev/null || missing="$missing chromium"
command -v node >/dev/null || missing="$missing nodejs"
command -v npm >/dev/null || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "web: installing$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq$missing
fi
export CHROMIUM="${CHROMIUM:-$(command -v chromium)}"  # the browser: a setting, else the one on PATH
[ -d "$HERE/node_modules/playwright-core" ] || (cd "$HERE" && npm ci --no-audit --no-fund --silent)
