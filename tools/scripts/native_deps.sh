#!/usr/bin/env bash
# Builds the desktop build's media libraries as static libraries with only what the app reads:
# SDL2_image (SVG, PNG), SDL2_mixer (WAV, Ogg Vorbis) and SDL2_ttf (FreeType, no HarfBuzz), from
# Debian's own source packages of the installed versions, into a cache outside the build tree,
# and prints the install prefix on the last line of stdout. They link the system's shared SDL2
# (and SDL2_ttf the system's FreeType). Debian's shared builds carry every format they know
# (JPEG, TIFF, WebP, MOD, MIDI through FluidSynth, FLAC, MP3, Opus) and shape text with HarfBuzz
# (with glib, graphite2 and pcre2): some twenty-five libraries the app would load at every start
# and never use. The web build makes the same three the same way.
#
#   tools/scripts/native_deps.sh       build what is missing (quick when everything is cached)
#
# The cache lives in $TINKERBOX_NATIVE_CACHE, else $XDG_CACHE_HOME/tinkerbox/native, else
# ~/.cache/tinkerbox/native. Its key covers this script, tools/scripts/source_libs.sh (the fetch,
# unpack and build steps it shares with the web build), the C compiler and the versions of the
# sources and of the SDL2 and FreeType headers they are built against.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
src_label="media libraries"
cache="${TINKERBOX_NATIVE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tinkerbox/native}"
configure=(cmake)
source "$here/source_libs.sh"

command -v dpkg-source >/dev/null || die "dpkg-source not found (Debian package dpkg-dev)"

packages=(
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
)

src_open "$(cc --version 2>/dev/null | head -n 1)
sdl2=$(installed_version libsdl2-dev)
freetype=$(installed_version libfreetype-dev)"
fetch_sources

# The app is position-independent, so its static parts are too.
cmake_args=(-DCMAKE_POSITION_INDEPENDENT_CODE=ON)
build_sdl2_image
build_sdl2_mixer
build_sdl2_ttf

src_close
