#!/usr/bin/env bash
# Builds the browser version of the game into build-web/: index.html, borough.js, borough.wasm,
# borough.data, and borough-headless.js (the scenario runner for node). Everything comes from
# Debian: emscripten and the library sources (apt-get source). Nothing else is downloaded.
#   web/build.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${1:-$ROOT/build-web}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
SRC="$OUT/src"       # Debian source packages
DEPS="$OUT/deps"     # the libraries built for wasm (include/, lib/)
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo

# [SECTION] Packages: the compiler, the source-package tools, tcl (SQLite makes its one-file
# source with it) and what the game's own build needs.
PACKAGES="emscripten node-acorn dpkg-dev cmake make python3 tcl fonts-wqy-microhei fonts-dejavu-core libstb-dev nlohmann-json3-dev fonttools"
missing=""
for p in $PACKAGES; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"; done
if [ -n "$missing" ]; then
  echo "web: installing$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# Source packages: a deb-src entry beside every binary entry of the machine's own sources.
if ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

# Emscripten's optimiser runs on node and needs Debian's acorn.
NODE_MODULES="$(dirname "$(dpkg -L node-acorn | grep '/acorn$' | grep -v /bin/ | head -1)")"
export NODE_PATH="$NODE_MODULES${NODE_PATH:+:$NODE_PATH}"
export EM_CACHE="${EM_CACHE:-$OUT/em-cache}"
if [ ! -d "$EM_CACHE" ]; then cp -r /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null || mkdir -p "$EM_CACHE"; fi

mkdir -p "$SRC" "$DEPS/include" "$DEPS/lib"
fetch_source() {  # fetch_source PACKAGE -> prints the unpacked folder
  local pkg="$1" dir
  dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)"
  if [ -z "$dir" ]; then
    (cd "$SRC" && apt-get source -qq "$pkg" >/dev/null 2>&1) || { echo "web: apt-get source $pkg failed" >&2; exit 1; }
    dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)"
  fi
  echo "$dir"
}
# The libraries are built for size: the page downloads them (and -Os compiles about as fast in
# the browser as it runs; docs/performance.md). SQLite leaves out what the game never asks of it.
EMFLAGS="-Os"
SQLITE_FLAGS="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DECLTYPE
  -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_JSON
  -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE"
SDL_OPTIONS="-DCMAKE_BUILD_TYPE=MinSizeRel -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  -DSDL_HIDAPI=OFF -DSDL_RENDER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF"
# Libraries built by another recipe (other flags) are built again.
RECIPE="2 $EMFLAGS $SQLITE_FLAGS $SDL_OPTIONS"
if [ "$(cat "$DEPS/recipe.txt" 2>/dev/null)" != "$RECIPE" ]; then
  rm -rf "$DEPS/lib" "$DEPS/include" "$OUT/sdl2-build"
  mkdir -p "$DEPS/include" "$DEPS/lib"
fi
# ccache serves em++ as it serves g++ (the game's own CMakeLists takes it itself; SDL2 is told).
LAUNCHER=""
if command -v ccache >/dev/null; then
  LAUNCHER="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi

# [SECTION] pugixml
if [ ! -f "$DEPS/lib/libpugixml.a" ]; then
  d="$(fetch_source pugixml)"
  em++ $EMFLAGS -DPUGIXML_NO_XPATH -c "$d/src/pugixml.cpp" -o "$OUT/pugixml.o"
  emar rcs "$DEPS/lib/libpugixml.a" "$OUT/pugixml.o"
  cp "$d/src/pugixml.hpp" "$d/src/pugiconfig.hpp" "$DEPS/include/"
  echo "#define PUGIXML_NO_XPATH  // (the game reads its tables by walking them)" >>"$DEPS/include/pugiconfig.hpp"
fi

# [SECTION] zlib (the save export's compression)
if [ ! -f "$DEPS/lib/libz.a" ]; then
  d="$(fetch_source zlib)"
  objs=""
  for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
    emcc $EMFLAGS -DHAVE_UNISTD_H -c "$d/$f.c" -o "$OUT/zlib_$f.o"
    objs="$objs $OUT/zlib_$f.o"
  done
  emar rcs "$DEPS/lib/libz.a" $objs
  cp "$d/zlib.h" "$d/zconf.h" "$DEPS/include/"
fi

# [SECTION] SQLite: the amalgamation is made by its own build, then compiled on its own.
if [ ! -f "$DEPS/lib/libsqlite3.a" ]; then
  d="$(fetch_source sqlite3)"
  if [ ! -f "$d/sqlite3.c" ]; then
    (cd "$d" && { [ -f Makefile ] || ./configure >/dev/null; } && make -s sqlite3.c >/dev/null)
  fi
  emcc $EMFLAGS $SQLITE_FLAGS -c "$d/sqlite3.c" -o "$OUT/sqlite3.o"
  emar rcs "$DEPS/lib/libsqlite3.a" "$OUT/sqlite3.o"
  cp "$d/sqlite3.h" "$DEPS/include/"
fi

# [SECTION] mbedtls: only AES and Base64 (the record cipher).
if [ ! -f "$DEPS/lib/libmbedcrypto-min.a" ]; then
  d="$(fetch_source mbedtls)"
  objs=""
  for f in aes base64 platform_util constant_time; do
    [ -f "$d/library/$f.c" ] || continue
    emcc $EMFLAGS -I"$d/include" -c "$d/library/$f.c" -o "$OUT/mbed_$f.o"
    objs="$objs $OUT/mbed_$f.o"
  done
  emar rcs "$DEPS/lib/libmbedcrypto-min.a" $objs
  cp -r "$d/include/mbedtls" "$DEPS/include/"
  [ -d "$d/include/psa" ] && cp -r "$d/include/psa" "$DEPS/include/"
fi

# [SECTION] SDL2 built with emscripten's CMake wrapper (no ports: they download).
if [ ! -f "$DEPS/lib/libSDL2.a" ]; then
  d="$(fetch_source libsdl2)"
  emcmake cmake -S "$d" -B "$OUT/sdl2-build" $SDL_OPTIONS -DCMAKE_INSTALL_PREFIX="$DEPS" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF $LAUNCHER >"$OUT/sdl2-configure.log"
  cmake --build "$OUT/sdl2-build" -j "$JOBS" >"$OUT/sdl2-build.log"
  cmake --install "$OUT/sdl2-build" >/dev/null
fi

echo "$RECIPE" >"$DEPS/recipe.txt"

# [SECTION] The interface font: the CJK font cut down to the characters the game can show.
FONT_DIR="$OUT/font"
mkdir -p "$FONT_DIR"
WQY="$(dpkg -L fonts-wqy-microhei | grep -m1 'wqy-microhei\.ttc$' || true)"
[ -n "$WQY" ] || { echo "web: fonts-wqy-microhei has no wqy-microhei.ttc" >&2; exit 1; }
python3 "$ROOT/web/font_chars.py" "$ROOT" >"$FONT_DIR/chars.new"
if ! cmp -s "$FONT_DIR/chars.new" "$FONT_DIR/chars.txt" || [ ! -f "$FONT_DIR/interface.ttf" ]; then
  mv "$FONT_DIR/chars.new" "$FONT_DIR/chars.txt"
  pyftsubset "$WQY" --font-number=0 --text-file="$FONT_DIR/chars.txt" --output-file="$FONT_DIR/interface.ttf" \
    --no-hinting --desubroutinize 2>/dev/null
fi

# [SECTION] The game.
emcmake cmake -S "$ROOT" -B "$OUT/game" -DCMAKE_BUILD_TYPE=Release -DBOROUGH_WEB_DEPS="$DEPS" \
  -DBOROUGH_WEB_OUT="$OUT" -DBOROUGH_WEB_FONT="$FONT_DIR/interface.ttf" ${BOROUGH_WEB_CMAKE_FLAGS:-} >"$OUT/game-configure.log" || { cat "$OUT/game-configure.log"; exit 1; }
cmake --build "$OUT/game" -j "$JOBS"
echo "web: built $OUT/index.html"
