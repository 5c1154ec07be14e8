#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root, moves that root
# (an install must not depend on where it was put) and starts the installed binary headless for a
# few frames with a temporary preferences folder. Run by CTest as the `package` test.
# Usage: tools/scripts/package_check.sh BUILD_DIR [CPACK]
set -euo pipefail
build=$(cd "$1" && pwd)
cpack=${2:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package check: $*" >&2
  exit 1
}

# The package, made apart from the build tree's own _CPack_Packages.
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/tinkerbox_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no tinkerbox_*.deb"
deb=${debs[0]}
echo "package check: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

dpkg-deb -x "$deb" "$work/root"

# What a clean machine needs: the package of every shared library the binary links, and none of
# those it does not (the media libraries are built in unless the build chose Debian's shared ones).
depends=$(dpkg-deb -f "$deb" Depends)
needed=$(objdump -p "$work/root/usr/games/tinkerbox" | awk '$1 == "NEEDED" { print $2 }')
for pair in libSDL2-2.0.so.0:libsdl2-2.0-0 libbox2d.so:libbox2d \
  libSDL2_image-2.0.so:libsdl2-image-2.0-0 libSDL2_mixer-2.0.so:libsdl2-mixer-2.0-0 \
  libSDL2_ttf-2.0.so:libsdl2-ttf-2.0-0 libfreetype.so:libfreetype6; do
  lib=${pair%%:*} pkg=${pair#*:}
  listed=false
  case "$depends" in *"$pkg"*) listed=true ;; esac
  if grep -q "^$lib" <<<"$needed"; then
    [ "$listed" = true ] || fail "the binary links $lib; Depends lacks $pkg: $depends"
  else
    [ "$listed" = false ] || fail "Depends names $pkg, which the binary does not link: $depends"
  fi
done
grep -q "^libSDL2-2.0.so" <<<"$needed" || fail "the binary does not link SDL2: $needed"
# And every library it needs comes with a package that Depends names.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
for lib in $needed; do
  owners=$(dpkg -S "*/$lib" 2>/dev/null | cut -d: -f1 | sort -u)
  [ -n "$owners" ] || fail "the binary links $lib, which no installed package holds"
  found=false
  for pkg in $owners; do
    if grep -qxF "$pkg" <<<"$depends_names"; then found=true; fi
  done
  [ "$found" = true ] || fail "the binary links $lib ($(echo $owners)); Depends lacks it: $depends"
done
if grep -q '^TB_SYSTEM_MEDIA_LIBS:BOOL=OFF' "$build/CMakeCache.txt"; then
  for lib in libSDL2_image libSDL2_mixer libSDL2_ttf libfreetype libbox2d; do
    if grep -q "^$lib" <<<"$needed"; then fail "the binary links $lib, which should be built in"; fi
  done
fi
for f in usr/games/tinkerbox usr/share/applications/tinkerbox.desktop \
  usr/share/icons/hicolor/scalable/apps/tinkerbox.svg \
  usr/share/games/tinkerbox/content/catalogue/lock_pick.json \
  usr/share/games/tinkerbox/assets/sprites/logo.svg \
  usr/share/games/tinkerbox/assets/fonts/DejaVuSansCut.ttf \
  usr/share/games/tinkerbox/assets/fonts/DejaVuSansCut-Bold.ttf \
  usr/share/games/tinkerbox/assets/fonts/COPYRIGHT usr/share/doc/tinkerbox/copyright \
  usr/share/doc/tinkerbox/changelog.gz usr/share/man/man6/tinkerbox.6.gz; do
  [ -e "$work/root/$f" ] || fail "the package lacks /$f"
done
stray=$(find "$work/root/usr/share/games/tinkerbox" -name '*.cpp' -o -name '*.h' -o -name '*.md' | head -3)
[ -z "$stray" ] || fail "developer files in the data folder: $stray"

# The sounds ship as Ogg Vorbis, one for each WAV the sources hold, and no WAV at all; the fonts
# are cut to the app's characters, a small part of the full DejaVu files.
data=$work/root/usr/share/games/tinkerbox/assets
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
wavs=$(find "$data" -name '*.wav' | head -3)
[ -z "$wavs" ] || fail "the package holds WAV sounds: $wavs"
for wav in "$source_dir"/assets/sounds/*.wav; do
  ogg=$data/sounds/$(basename "$wav" .wav).ogg
  [ -s "$ogg" ] || fail "the package lacks ${ogg#"$work/root"}"
  [ "$(head -c 4 "$ogg")" = OggS ] || fail "${ogg#"$work/root"} is not an Ogg file"
done
for font in DejaVuSans DejaVuSans-Bold; do
  cutName=${font/DejaVuSans/DejaVuSansCut}.ttf
  cut=$(stat -c %s "$data/fonts/$cutName")
  full=$(stat -c %s "/usr/share/fonts/truetype/dejavu/$font.ttf")
  [ $((cut * 10)) -lt "$full" ] || fail "$cutName is $cut bytes of the full $font.ttf's $full: not cut"
done
# Files no other package holds, and nothing from the build's own Debian source packages.
[ -z "$(find "$work/root" -name 'DejaVuSans.ttf' -o -name 'DejaVuSans-Bold.ttf')" ] ||
  fail "the package holds files named as fonts-dejavu-core's"
# The changelog names the package's version.
version=$(dpkg-deb -f "$deb" Version)
changes=$(gzip -dc "$work/root/usr/share/doc/tinkerbox/changelog.gz")
[ "$(head -n 1 <<<"$changes")" = "tinkerbox ($version) unstable; urgency=medium" ] ||
  fail "the changelog does not start with version $version: $(head -n 1 <<<"$changes")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/tinkerbox.desktop" ||
    fail "the .desktop entry does not validate"
fi

# The manual page names every option the binary's --help lists.
manual=$(gzip -dc "$work/root/usr/share/man/man6/tinkerbox.6.gz" | sed 's/\\-/-/g')
for option in $("$work/root/usr/games/tinkerbox" --help | grep -oE -- '--[a-z-]+' | sort -u); do
  grep -qF -- "$option" <<<"$manual" || fail "the manual page does not describe $option"
done

# Debian's own checks: no error and no warning (information and pedantic notes are not shown).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian failed"; }
  if grep -E '^[EW]: ' "$work/lintian.log" >&2; then
    fail "lintian reports the errors and warnings above"
  fi
fi

# Moved, and started the way a desktop launcher would: through PATH, from another folder.
mv "$work/root" "$work/moved"
mkdir "$work/prefs" "$work/elsewhere"
cat >"$work/run.txt" <<'SCRIPT'
frames 5
expect StoryIntroStart active true
tap-on StoryIntroStart
frames 5
expect MainCanvas active true
expect LockPick active true
SCRIPT
(cd "$work/elsewhere" && env -u TINKERBOX_DATA_DIR -u TINKERBOX_PREFS_DIR \
  PATH="$work/moved/usr/games:$PATH" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  tinkerbox --headless --script "$work/run.txt" --prefs-dir "$work/prefs" \
  >"$work/run.out" 2>"$work/run.err") ||
  { cat "$work/run.err" >&2; fail "the installed binary failed"; }
grep -q "data from $work/moved/usr/share/games/tinkerbox" "$work/run.err" ||
  { cat "$work/run.err" >&2; fail "the installed binary did not take its data from the install"; }
[ -f "$work/prefs/prefs.json" ] || fail "no preferences were written to --prefs-dir"
# Its own data is whole: every sound decodes, every text has its glyphs, nothing is missing.
if grep -q '^\[error\]' "$work/run.err"; then
  grep '^\[error\]' "$work/run.err" >&2
  fail "the installed binary reported errors"
fi
echo "package check: installed, moved and started headless"
