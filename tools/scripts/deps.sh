#!/usr/bin/env bash
# Installs the Debian packages the builds need, only those that are missing.
# Sourced by ./play and ./test.
set -euo pipefail

# The build encodes the sounds as Ogg Vorbis (oggenc, from vorbis-tools) and cuts the fonts to
# the app's characters (pyftsubset, from fonttools). It builds SDL2_image, SDL2_mixer, SDL2_ttf,
# FreeType and Box2D itself from their Debian source packages, at the installed -dev packages'
# versions (tools/scripts/native_deps.sh): dpkg-dev unpacks them. (libfreetype-dev, whose version
# it takes, comes with libsdl2-ttf-dev.)
TB_PACKAGES=(
  build-essential cmake pkg-config dpkg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev fonts-dejavu-core vorbis-tools fonttools python3
  googletest libgtest-dev libbenchmark-dev
)

# What ./test needs beyond the build: clang with libFuzzer for the fuzz targets; dpkg-dev (in
# the build's list already) for cpack's Debian package (dpkg-shlibdeps finds its library
# dependencies), desktop-file-utils to validate its .desktop entry and lintian for Debian's own
# checks of the package.
TB_TEST_PACKAGES=(clang libclang-rt-14-dev desktop-file-utils lintian)

# What the web build needs on top (./play --web, and ./test's browser check): Debian's
# Emscripten, and rsvg-convert (librsvg2-bin) for the installed app's icons; Chromium for the
# browser check only.
TB_WEB_PACKAGES=(emscripten librsvg2-bin)
TB_BROWSER_PACKAGES=(chromium)

# Installs TB_PACKAGES and any packages named as arguments, those that are missing.
tb_install_deps() {
  local missing=()
  local p
  for p in "${TB_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
    echo "tinkerbox: installing missing packages with sudo: ${missing[*]}"
  else
    echo "tinkerbox: installing missing packages: ${missing[*]}"
  fi
  export DEBIAN_FRONTEND=noninteractive
  # Another install running at the same time (a second build on the machine) is waited for.
  local wait=(-o DPkg::Lock::Timeout=600)
  $sudo apt-get "${wait[@]}" update -qq
  $sudo apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# The build's packages, the web build's, and any named as arguments.
tb_install_web_deps() {
  tb_install_deps "${TB_WEB_PACKAGES[@]}" "$@"
}

# How many compile and test jobs run at once: $TB_JOBS when set, else one per core this process
# may use (nproc follows taskset). The library builds (tools/scripts/source_libs.sh) read the
# same variable.
tb_jobs() {
  if [ -n "${TB_JOBS:-}" ]; then
    case "$TB_JOBS" in
      *[!0-9]* | 0*)
        echo "tinkerbox: TB_JOBS must be a whole number of jobs above 0, not '$TB_JOBS'" >&2
        return 1
        ;;
    esac
    echo "$TB_JOBS"
  else
    nproc 2>/dev/null || echo 2
  fi
}
