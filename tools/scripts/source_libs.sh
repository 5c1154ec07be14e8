#!/usr/bin/env bash
# Builds libraries from Debian's own source packages, at the versions installed on this machine,
# into a prefix in a cache outside the build tree. Sourced by tools/web/build_deps.sh (the web
# build's libraries, with Emscripten) and tools/scripts/native_deps.sh (the desktop build's media
# libraries).
#
# The sourcing script sets, before calling anything here:
#   src_label   the word its messages start with
#   cache       its cache folder (sources, the apt state and one prefix per key)
#   packages    "source-package binary-package" pairs: the source is fetched at the installed
#               version of the binary package
#   configure   the CMake configure command, as an array (cmake, or emcmake cmake)
# and then calls src_open KEY_TEXT, which either prints the finished prefix and exits, or sets
# prefix and work and holds the cache's lock until the script ends; then fetch_sources, the
# builds (cmake_build, or the SDL2 parts below, with cmake_args added to every configure) and
# src_close, which prints the prefix on the last line of stdout.
#
# Sources come from the deb-src twins of the system's own apt entries, through a private apt
# configuration in the cache: /etc/apt is never changed, and apt checks the archive's signature
# and every file's checksum as for any source package.

src_helper="${BASH_SOURCE[0]}"
jobs="${TB_JOBS:-$(nproc 2>/dev/null || echo 2)}"

say() { echo "$src_label: $*" >&2; }
die() {
  echo "$src_label: $*" >&2
  exit 1
}

installed_version() {
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true
}

# The key covers this helper, the sourcing script, the caller's own text (tool versions, extra
# inputs) and the source versions, so changing any of them builds afresh beside the old prefix.
src_key() {
  {
    cat "$src_helper" "$0"
    echo "$1"
    local p
    for p in "${packages[@]}"; do
      set -- $p
      echo "$1=$(installed_version "$2")"
    done
  } | sha256sum | cut -c1-16
}

# Prints the prefix and exits when it is complete; otherwise takes the cache's lock (two builds
# configuring at once wait for each other instead of building the same prefix twice) and sets
# prefix, work and the private apt folders.
src_open() {
  local key
  key="$(src_key "$1")"
  prefix="$cache/prefix-$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$cache"
  exec 9>"$cache/.lock"
  if ! flock -n 9; then
    say "waiting for another build of these libraries"
    flock 9
  fi
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  apt_dir="$cache/apt"
  src_dir="$cache/sources"
  work="$cache/work-$key"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" \
    "$src_dir" "$work" "$prefix"
  apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
  )
  src_start=$SECONDS
}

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

fetch_sources() {
  local p
  for p in "${packages[@]}"; do
    set -- $p
    fetch_source "$1" "$(installed_version "$2")"
  done
}

# Unpacks a fetched source package (applying Debian's patches) into the work folder and prints
# the source folder. dpkg-source checks the files against the .dsc; the signature of the .dsc
# itself is the archive's (apt verified its index), so its own detached signature is not needed.
src() {
  local name="$1" version="" p dsc
  for p in "${packages[@]}"; do
    set -- $p
    [ "$1" = "$name" ] && version="$(installed_version "$2")"
  done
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

# Configures, builds and installs one static library into the prefix, quietly: the log is shown
# only when it fails. The prefix is where CMake looks first for what it links.
cmake_build() {
  local name="$1" srcdir="$2"
  shift 2
  local build="$work/build-$name"
  say "building $name"
  local log="$work/$name.log"
  if ! {
    "${configure[@]}" -S "$srcdir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
      "${cmake_args[@]}" "$@" &&
      cmake --build "$build" -j "$jobs" &&
      cmake --install "$build"
  } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    die "building $name failed (log: $log)"
  fi
}

cmake_args=()

# The SDL2 parts with only what the app reads, the same for both builds.
# Text: FreeType alone, no HarfBuzz shaping (the app's texts need none).
build_sdl2_ttf() {
  cmake_build SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
}
# Sprites are SVG (nanosvg, built in); PNG is read by the built-in stb loader and written by
# the built-in miniz.
build_sdl2_image() {
  cmake_build SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
# Sounds: WAV and Ogg Vorbis only, Ogg through the built-in stb_vorbis.
build_sdl2_mixer() {
  cmake_build SDL2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
}

# Marks the prefix complete, drops the work folder and prints the prefix on the last line.
src_close() {
  touch "$prefix/.complete"
  rm -rf "$work"
  say "built in $((SECONDS - src_start)) s into $prefix"
  echo "$prefix"
}
