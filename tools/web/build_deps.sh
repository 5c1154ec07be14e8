#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, SDL2_image with SVG, SDL2_mixer with Ogg, SDL2_ttf with
# FreeType, Box2D) with Emscripten from Debian's own source packages, into a cache outside the
# build tree, and prints the install prefix on the last line of stdout.
#
#   tools/web/build_deps.sh            build what is missing (quick when everything is cached)
#
# The cache lives in $TINKERBOX_WEB_CACHE, else $XDG_CACHE_HOME/tinkerbox/web, else
# ~/.cache/tinkerbox/web. Its key covers this script, the preloaded SDL2 checks, the Emscripten
# version and the source versions, so changing any of them builds afresh beside the old prefix.
#
# Sources come from the deb-src twins of the system's own apt entries, through a private apt
# configuration in the cache: /etc/apt is never changed, and apt checks the archive's signature
# and every file's checksum as for any source package.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
jobs="${TB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cache="${TINKERBOX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tinkerbox/web}"

say() { echo "web deps: $*" >&2; }
die() {
  echo "web deps: $*" >&2
  exit 1
}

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

installed_version() {
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true
}

key_input() {
  cat "$0" "$here/sdl2_checks.cmake"
  emcc --version 2>/dev/null | head -n 1
  local p
  for p in "${packages[@]}"; do
    set -- $p
    echo "$1=$(installed_version "$2")"
  done
}
key="$(key_input | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

apt_dir="$cache/apt"
src_dir="$cache/sources"
work="$cache/work-$key"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$src_dir" \
  "$work"

# deb-src entries made from the system's own deb entries (one-line lists and deb822 files).
write_source_list() {
  local out="$apt_dir/sources.list" f
  : >"$out"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$out"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
}

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root"
)

fetched_index=false
fetch_source() {
  local name="$1" version="$2" wanted="$1"
  [ -n "$version" ] && wanted="$name=$version"
  if ! compgen -G "$src_dir/${name}_*.dsc" >/dev/null ||
    { [ -n "$version" ] && ! [ -f "$src_dir/${name}_${version#*:}.dsc" ]; }; then
    if [ "$fetched_index" = false ]; then
      write_source_list
      say "reading the source package index"
      apt-get "${apt_opts[@]}" -qq update >&2 || die "apt-get update for source packages failed"
      fetched_index=true
    fi
    say "fetching the source of $wanted"
    (cd "$src_dir" && apt-get "${apt_opts[@]}" -qq --download-only source "$wanted" >&2) ||
      die "cannot fetch the source package $wanted"
  fi
}

# Unpacks (applying Debian's patches) into the work folder; prints the source folder.
unpack_source() {
  local name="$1" version="$2" dsc
  if [ -n "$version" ]; then
    dsc="$src_dir/${name}_${version#*:}.dsc"
  else
    dsc="$(ls -1 "$src_dir/${name}"_*.dsc | sort -V | tail -n 1)"
  fi
  local dest="$work/src-$name"
  if [ ! -d "$dest" ]; then
    dpkg-source --no-check -x "$dsc" "$dest.tmp" >/dev/null 2>&1 || {
      rm -rf "$dest.tmp"
      die "cannot unpack $dsc"
    }
    mv "$dest.tmp" "$dest"
  fi
  echo "$dest"
}

# The prefix is the only place CMake may look for what it links (the toolchain file limits every
# search to the Emscripten sysroot otherwise).
cmake_build() {
  local name="$1" srcdir="$2"
  shift 2
  local build="$work/build-$name"
  say "building $name"
  local log="$work/$name.log"
  if ! {
    emcmake cmake -S "$srcdir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$build" -j "$jobs" &&
      cmake --install "$build"
  } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    die "building $name failed (log: $log)"
  fi
}

start=$SECONDS
for p in "${packages[@]}"; do
  set -- $p
  fetch_source "$1" "$(installed_version "$2")"
done
# dpkg-source checks the files against the .dsc; the signature of the .dsc itself is the
# archive's (apt verified its index), so its own detached signature is not needed.
src() {
  local p
  for p in "${packages[@]}"; do
    set -- $p
    if [ "$1" = "$name" ]; then
      unpack_source "$1" "$(installed_version "$2")"
      return
    fi
  done
}

mkdir -p "$prefix"
name=libsdl2
# SDL2's configure runs some three hundred compile checks, each a full emcc run (minutes in
# all): their results for this Emscripten are preloaded instead.
cmake_build SDL2 "$(src)" -C "$here/sdl2_checks.cmake" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF
name=freetype
cmake_build freetype "$(src)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
name=libsdl2-ttf
cmake_build SDL2_ttf "$(src)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
name=libsdl2-image
# Sprites are SVG (nanosvg, built in); PNG goes through the built-in stb loader.
cmake_build SDL2_image "$(src)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
name=libsdl2-mixer
# WAV and Ogg Vorbis only, Ogg through the built-in stb_vorbis.
cmake_build SDL2_mixer "$(src)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_CMD=OFF
name=box2d
cmake_build box2d "$(src)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

# nlohmann-json is header-only: the system's copy serves both builds.
json_cmake="$(dirname "$(find /usr/share/cmake /usr/lib/cmake -name nlohmann_jsonConfig.cmake \
  2>/dev/null | head -n 1)")"
[ -d /usr/include/nlohmann ] && [ -d "$json_cmake" ] ||
  die "nlohmann-json3-dev is not installed"
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r "$json_cmake" "$prefix/share/cmake/nlohmann_json"

touch "$prefix/.complete"
rm -rf "$work"
say "built in $((SECONDS - start)) s into $prefix"
echo "$prefix"
