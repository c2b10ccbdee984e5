#!/bin/sh
# Installs the Debian package with apt into a fresh Debian 12 system (made by mmdebstrap in a
# temporary folder, from Debian's mirror) and plays a headless scenario with the installed
# `borough`, as a player who installed the package would. Needs root (chroot) and the network
# to Debian's mirror. Usage: check_deb.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
deb=$(ls -t "$build"/borough_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "check_deb: no borough_*.deb in $build (make deb first)"; exit 1; }
if ! command -v mmdebstrap > /dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq mmdebstrap
fi
root=$(mktemp -d /tmp/borough-deb-check.XXXXXX)
trap 'rm -rf "$root"' EXIT
echo "check_deb: making a fresh Debian 12 system in $root"
mmdebstrap --quiet --variant=apt bookworm "$root/sys" > "$root/mmdebstrap.log" 2>&1 ||
  { tail -30 "$root/mmdebstrap.log"; echo "check_deb: mmdebstrap failed"; exit 1; }
cp "$deb" "$root/sys/tmp/"
cp "$here/smoke.txt" "$root/sys/tmp/smoke.txt"
name=$(basename "$deb")
cp /etc/resolv.conf "$root/sys/etc/resolv.conf" 2>/dev/null || true
echo "check_deb: apt install ./$name"
chroot "$root/sys" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$name" \
  > "$root/apt.log" 2>&1 || { tail -30 "$root/apt.log"; echo "check_deb: apt could not install $name"; exit 1; }
chroot "$root/sys" borough --version
chroot "$root/sys" sh -c "cd /tmp && borough --headless --seed 7 --data-dir /tmp/profile --script /tmp/smoke.txt" \
  > "$root/run.log" 2>&1 || { tail -30 "$root/run.log"; echo "check_deb: the installed game failed"; exit 1; }
grep -q '"maxBuildLv":2' "$root/run.log" || { tail -5 "$root/run.log"; echo "check_deb: the merge did not happen"; exit 1; }
for f in /usr/share/applications/org.mergeborough.Borough.desktop /usr/share/metainfo/org.mergeborough.Borough.metainfo.xml \
         /usr/share/icons/hicolor/256x256/apps/borough.png /usr/share/borough/assets/config/BuildInfo.xml; do
  [ -e "$root/sys$f" ] || { echo "check_deb: $f is missing after the install"; exit 1; }
done
echo "check_deb: $name installed with its dependencies on a fresh Debian 12 and played a scenario"
