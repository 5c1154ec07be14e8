#!/usr/bin/env bash
# Memory benchmark: peak resident memory (the kernel's high-water mark, from /usr/bin/time) of
# the app on a tour of every game the catalogue names (each opened from the menu at Hard, played
# for two seconds with a screenshot, so every screen is drawn, then left by its back button),
# headless and in a window, against a bare SDL2 window of the same size (tb_sdl_baseline), and
# the same drawing one small texture (tb_sdl_baseline --textured).
# RUNS runs each, interleaved; prints the medians.
#
#   tools/scripts/bench_memory.sh [RUNS] [BUILD_DIR]     (defaults: 3, build/default)
#
# The window runs need a display: without one the script re-runs itself under xvfb-run when that
# exists, else it measures headless only.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/scripts/bench_setup.sh

runs="${1:-3}"
build="${2:-build/default}"

bench_rerun_under_xvfb bench_memory "$runs" "$build"
window=1
if ! bench_has_display; then
  echo "bench_memory: no display and no xvfb-run, headless only"
  window=0
fi
if [ ! -x /usr/bin/time ]; then
  echo "bench_memory: needs /usr/bin/time (Debian package time)" >&2
  exit 2
fi
bench_ensure_build bench_memory

# Everything in a temporary folder: the player's preferences are never touched.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A returning player (every counted game won once, the story and every how-to-play card seen), so
# every game is open and no one-time screen or card stands in the way; and the tour, one opening
# per template of each record.
once='{\"relaxCount\":1,\"hardCount\":0,\"impossibleCount\":0}'
texts=""
seen=""
tour="$work/tour.txt"
: >"$tour"
for file in content/catalogue/*.json; do
  record="$(tr -d '\n' <"$file")"
  type="$(sed -n 's/.*"type"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$record")"
  names="$(sed -n 's/.*"name"[[:space:]]*:[[:space:]]*\[\([^]]*\)\].*/\1/p' <<<"$record")"
  templates="$(grep -o '"[^"]*"' <<<"$names" | wc -l)"
  seen+=",\"howto.$type\":1"
  if ! grep -q '"IsDemo"[[:space:]]*:[[:space:]]*true' <<<"$record"; then
    texts+="${texts:+,}\"$type\":\"$once\""
  fi
  for ((i = 0; i < templates; ++i)); do
    printf 'tap-on %s\ntap-on Hard\nframes 120\nscreenshot %s/shot.png\n' "$type" "$work" >>"$tour"
    printf 'tap-on GameCanvas/Bar/Back\nframes 2\n' >>"$tour"
  done
done
prefs_file="{\"format\":\"tinkerbox-prefs\",\"version\":1,\"ints\":{\"playCount\":14,\"fistStartPrefs\":1,\"Story\":1,\"storyEnd\":1$seen},\"texts\":{$texts}}"

# Prints the peak RSS in kilobytes of one run of the command, in a fresh preferences folder.
peak() {
  rm -rf "$work/prefs"
  mkdir -p "$work/prefs"
  printf '%s' "$prefs_file" >"$work/prefs/prefs.json"
  if ! /usr/bin/time -o "$work/rss" -f '%M' "$@" >"$work/out" 2>"$work/err"; then
    echo "bench_memory: failed: $*" >&2
    tail -n 5 "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/rss"
}

app="$build/tinkerbox"
declare -a headless_tour window_tour window_menu baseline textured
for ((i = 0; i < runs; ++i)); do
  headless_tour+=("$(peak "$app" --headless --script "$tour" --prefs-dir "$work/prefs")")
  if [ "$window" = 1 ]; then
    baseline+=("$(peak "$build/tb_sdl_baseline")")
    textured+=("$(peak "$build/tb_sdl_baseline" --textured)")
    window_menu+=("$(peak "$app" --frames 120 --prefs-dir "$work/prefs")")
    window_tour+=("$(peak "$app" --script "$tour" --prefs-dir "$work/prefs")")
  fi
done

mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }
h="$(printf '%s\n' "${headless_tour[@]}" | bench_median %.0f)"
echo "runs: $runs, $(grep -c '^tap-on Hard' "$tour") games opened per tour"
echo "headless, tour of every game:    $(mb "$h")"
if [ "$window" = 1 ]; then
  b="$(printf '%s\n' "${baseline[@]}" | bench_median %.0f)"
  m="$(printf '%s\n' "${window_menu[@]}" | bench_median %.0f)"
  t="$(printf '%s\n' "${window_tour[@]}" | bench_median %.0f)"
  x="$(printf '%s\n' "${textured[@]}" | bench_median %.0f)"
  echo "bare SDL window (tb_sdl_baseline): $(mb "$b")"
  # Drawing one small texture as well: the GL driver's texture path made ready, which any
  # program that draws pictures pays (on Mesa's software GL, the compiler's code it runs).
  echo "the same, drawing one texture:   $(mb "$x") (+$(mb $((x - b))))"
  echo "window, menu for 120 frames:     $(mb "$m") (+$(mb $((m - b))) over the bare window, +$(mb $((m - x))) over the textured one)"
  echo "window, tour of every game:      $(mb "$t") (+$(mb $((t - b))) over the bare window, +$(mb $((t - x))) over the textured one)"
fi
