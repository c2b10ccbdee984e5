#!/bin/sh
# Installs the build into a temporary prefix and checks what a player's machine would get:
# the menu entry and the AppStream metainfo validate, and the installed `borough` finds its
# tables and texts under the prefix (run from a folder with no assets of its own).
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" > "$tmp/install.log"
app_id=org.mergeborough.Borough
for f in bin/borough share/borough/assets/config/BuildInfo.xml share/borough/assets/language \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml; do
  [ -e "$prefix/$f" ] || { echo "check_install: $f is not installed under the prefix"; exit 1; }
done
if [ -x "$build/borough-desktop" ]; then
  [ -x "$prefix/bin/borough-desktop" ] || { echo "check_install: bin/borough-desktop is not installed"; exit 1; }
  for size in 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/borough.png" ] ||
      { echo "check_install: the ${size}x${size} icon is not installed"; exit 1; }
  done
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
fi
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop"
fi

version=$("$prefix/bin/borough" --version)
case "$version" in
  "borough "[0-9]*) ;;
  *) echo "check_install: --version printed '$version'"; exit 1 ;;
esac

# A short headless game from the installed program: buy, merge, save and show the town.
mkdir "$tmp/elsewhere"
cp "$src/packaging/smoke.txt" "$tmp/elsewhere/smoke.txt"
(cd "$tmp/elsewhere" && "$prefix/bin/borough" --headless --seed 7 --data-dir "$tmp/profile" \
   --script smoke.txt) > "$tmp/run.log" 2>&1 || { cat "$tmp/run.log"; echo "check_install: the installed game failed its scenario"; exit 1; }
grep -q '"maxBuildLv":2' "$tmp/run.log" || { cat "$tmp/run.log"; echo "check_install: the scenario's merge did not happen"; exit 1; }
echo "check_install: $version installed and played from $prefix"
