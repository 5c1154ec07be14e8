#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, SDL2_image with SVG, SDL2_mixer with Ogg, SDL2_ttf with
# FreeType, Box2D) with Emscripten from Debian's own source packages, into a cache outside the
# build tree, and prints the install prefix on the last line of stdout.
#
#   tools/web/build_deps.sh            build what is missing (quick when everything is cached)
#
# The cache lives in $TINKERBOX_WEB_CACHE, else $XDG_CACHE_HOME/tinkerbox/web, else
# ~/.cache/tinkerbox/web. Its key covers this script, tools/scripts/source_libs.sh (the fetch,
# unpack and build steps it shares with the desktop's media libraries), the preloaded SDL2
# checks, the Emscripten version and the source versions.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
src_label="web deps"
cache="${TINKERBOX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tinkerbox/web}"
configure=(emcmake cmake)
source "$here/../scripts/source_libs.sh"

command -v emcmake >/dev/null || die "emcmake not found (install Debian's emscripten package)"

# Source package, and the binary package whose installed version it should match (the desktop
# build links that one, so both builds use the same library versions).
packages=(
  "libsdl2 libsdl2-dev"
  "freetype libfreetype-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "box2d libbox2d-dev"
)

src_open "$(cat "$here/sdl2_checks.cmake" "$here/freetype_modules.h"
  emcc --version 2>/dev/null | head -n 1)"
fetch_sources

cmake_args=(-DCMAKE_FIND_ROOT_PATH="$prefix")
# SDL2's configure runs some three hundred compile checks, each a full emcc run (minutes in
# all): their results for this Emscripten are preloaded instead.
cmake_build SDL2 "$(src libsdl2)" -C "$here/sdl2_checks.cmake" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF
# FreeType with the modules TrueType fonts need, not every font format it reads.
cp "$here/freetype_modules.h" "$(src freetype)/include/freetype/config/ftmodule.h"
cmake_build freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_sdl2_ttf
build_sdl2_image
build_sdl2_mixer
cmake_build box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

# nlohmann-json is header-only: the system's copy serves both builds.
json_cmake="$(dirname "$(find /usr/share/cmake /usr/lib/cmake -name nlohmann_jsonConfig.cmake \
  2>/dev/null | head -n 1)")"
[ -d /usr/include/nlohmann ] && [ -d "$json_cmake" ] ||
  die "nlohmann-json3-dev is not installed"
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r "$json_cmake" "$prefix/share/cmake/nlohmann_json"

src_close
