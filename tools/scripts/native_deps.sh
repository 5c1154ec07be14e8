#!/usr/bin/env bash
# Builds the desktop build's media libraries as static libraries with only what the app reads:
# SDL2_image (SVG, PNG), SDL2_mixer (WAV, Ogg Vorbis), SDL2_ttf (no HarfBuzz) and the FreeType
# under it (TrueType fonts only), and Box2D, from Debian's own source packages of the installed
# versions, into a cache outside the build tree, and prints the install prefix on the last line
# of stdout. They link the system's shared SDL2. Debian's shared builds carry every format they know (JPEG,
# TIFF, WebP, MOD, MIDI through FluidSynth, FLAC, MP3, Opus; Type 1, CFF, bitmap fonts, PNG
# glyphs and compressed fonts through libpng, zlib and brotli) and shape text with HarfBuzz (with
# glib, graphite2 and pcre2): some thirty libraries the app would load at every start and never
# use. The web build makes the same SDL2 parts the same way.
#
#   tools/scripts/native_deps.sh       build what is missing (quick when everything is cached)
#
# The cache lives in $TINKERBOX_NATIVE_CACHE, else $XDG_CACHE_HOME/tinkerbox/native, else
# ~/.cache/tinkerbox/native. Its key covers this script, tools/scripts/source_libs.sh (the fetch,
# unpack and build steps it shares with the web build), the C and C++ compilers and the versions
# of the sources and of the SDL2 headers they are built against.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
src_label="media libraries"
cache="${TINKERBOX_NATIVE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tinkerbox/native}"
configure=(cmake)
source "$here/source_libs.sh"

command -v dpkg-source >/dev/null || die "dpkg-source not found (Debian package dpkg-dev)"

packages=(
  "freetype libfreetype-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "box2d libbox2d-dev"
)

src_open "$(cc --version 2>/dev/null | head -n 1)
$(c++ --version 2>/dev/null | head -n 1)
sdl2=$(installed_version libsdl2-dev)"
fetch_sources

# The app is position-independent, so its static parts are too.
cmake_args=(-DCMAKE_POSITION_INDEPENDENT_CODE=ON)

# FreeType with what the app's fonts go through and nothing else, by FreeType's own configuration
# headers. The modules: TrueType outlines (truetype, sfnt), hinted by the auto-hinter (the fonts
# are cut without hinting code, so the TrueType bytecode interpreter never runs) and drawn
# anti-aliased (smooth); the list is found first in the build folder's include path. The options
# header is FreeType's own with the features these fonts lack left out: compressed fonts (WOFF),
# variations, colour layers, embedded bitmaps, SVG glyphs, glyph names, Mac resource forks. One
# section per function, so that the app's --gc-sections link keeps only what SDL2_ttf calls.
freetype_off=(FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_USE_LZW
  TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_GX_VAR_SUPPORT
  TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_EMBEDDED_BITMAPS FT_CONFIG_OPTION_SVG
  TT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_POSTSCRIPT_NAMES
  FT_CONFIG_OPTION_ADOBE_GLYPH_LIST TT_CONFIG_OPTION_BDF FT_CONFIG_OPTION_MAC_FONTS
  FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK)
build_freetype() {
  local srcdir modules="$work/build-freetype/include/freetype/config" options="$work/ft-options"
  srcdir="$(src freetype)"
  mkdir -p "$modules" "$options"
  cat >"$modules/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
  local option header="$options/app_ftoption.h"
  cp "$srcdir/include/freetype/config/ftoption.h" "$header"
  for option in "${freetype_off[@]}"; do
    sed -i -E "s|^#define +$option( .*)?\$|/* & */|" "$header"
    # A later FreeType without the option only builds somewhat larger.
    grep -qE "^/\* #define +$option" "$header" || say "FreeType has no option $option"
  done
  local flags="-ffunction-sections -fdata-sections -I'$options'"
  flags+=" -DFT_CONFIG_OPTIONS_H='<app_ftoption.h>'"
  cmake_build freetype "$srcdir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="$flags"
}

# Box2D as Debian builds it (-O2, its own checks kept), one section per function too.
build_box2d() {
  cmake_build box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
    -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections"
}

build_freetype
build_sdl2_image
build_sdl2_mixer
build_sdl2_ttf
build_box2d

src_close
