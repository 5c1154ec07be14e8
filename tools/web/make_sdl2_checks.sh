#!/usr/bin/env bash
# Writes sdl2_checks.cmake from a full, unpreloaded SDL2 configure (minutes: every check runs).
# Run it after a change of Emscripten or SDL2 version.
#
#   tools/web/make_sdl2_checks.sh SDL2_SOURCE_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 SDL2_SOURCE_DIR" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
emcmake cmake -S "$1" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF >"$build/configure.log"
{
  echo '# Results of SDL2 2.26 configure checks under Emscripten 3.1.6, preloaded with `cmake -C` so that'
  echo '# configuring skips some three hundred compile checks (each a full emcc run). Made from a full'
  echo "# configure's CMakeCache.txt by tools/web/make_sdl2_checks.sh; the same results give the same"
  echo '# SDL_config.h.'
  grep -E '^(HAVE_|LIBC_HAS_|LIBC_IS_GLIBC|STDC_HEADERS)[A-Za-z0-9_]*:INTERNAL=' "$build/CMakeCache.txt" |
    sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
} >"$here/sdl2_checks.cmake"
echo "wrote $here/sdl2_checks.cmake"
