#!/usr/bin/env bash
# Startup benchmark: time from process start to the first presented frame, for a bare SDL2
# program (tb_sdl_baseline) and for the app (tinkerbox --time-to-first-frame), N runs each,
# interleaved, and the same bare program drawing one small texture (tb_sdl_baseline --textured).
# Prints the medians and the app's ratios to both.
#
#   tools/scripts/bench_startup.sh [RUNS] [BUILD_DIR]     (defaults: 15, build/default)
#
# Needs a display. Without DISPLAY or WAYLAND_DISPLAY it re-runs itself under xvfb-run when that
# exists, else it falls back to SDL_VIDEODRIVER=dummy (window and renderer setup without a real
# display server: a rough figure, mostly our own start-up work).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/scripts/bench_setup.sh

runs="${1:-15}"
build="${2:-build/default}"

if ! bench_has_display && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  bench_rerun_under_xvfb bench_startup "$runs" "$build"
  echo "bench_startup: no display and no xvfb-run, using SDL_VIDEODRIVER=dummy"
  export SDL_VIDEODRIVER=dummy
fi
# The system's own audio driver, as a player has it: a machine without a sound card must start as
# quickly as one with. Set SDL_AUDIODRIVER=dummy to leave audio out of the comparison.

bench_ensure_build bench_startup

# The app must never touch the player's preferences.
prefs="$(mktemp -d)"
trap 'rm -rf "$prefs"' EXIT

# Prints "first-frame-ms whole-process-ms" for one run of the command.
measure() {
  local start end first
  start=$(date +%s%N)
  first="$("$@" 2>/dev/null | sed -n 's/^time_to_first_frame_ms=//p' | tail -n 1)"
  end=$(date +%s%N)
  [ -n "$first" ] && echo "$first $(((end - start) / 1000)).0" | awk '{ printf "%s %.3f\n", $1, $2 / 1000 }'
}

base_times=()
app_times=()
base_whole=()
app_whole=()
textured_times=()
for ((i = 0; i < runs; ++i)); do
  b="$(measure "$build/tb_sdl_baseline")"
  t="$(measure "$build/tb_sdl_baseline" --textured)"
  a="$(measure "$build/tinkerbox" --time-to-first-frame --prefs-dir "$prefs")"
  if [ -z "$b" ] || [ -z "$t" ] || [ -z "$a" ]; then
    echo "bench_startup: a run printed no measurement (baseline '$b', textured '$t', app '$a')" >&2
    exit 1
  fi
  base_times+=("${b% *}")
  textured_times+=("${t% *}")
  app_times+=("${a% *}")
  base_whole+=("${b#* }")
  app_whole+=("${a#* }")
done

base="$(printf '%s\n' "${base_times[@]}" | bench_median %.3f)"
app="$(printf '%s\n' "${app_times[@]}" | bench_median %.3f)"
basew="$(printf '%s\n' "${base_whole[@]}" | bench_median %.3f)"
appw="$(printf '%s\n' "${app_whole[@]}" | bench_median %.3f)"
echo "runs:                 $runs (video driver: ${SDL_VIDEODRIVER:-default}, audio driver: ${SDL_AUDIODRIVER:-default})"
echo "first frame, median:  sdl baseline $base ms, tinkerbox $app ms"
awk -v a="$app" -v b="$base" 'BEGIN { if (b > 0) printf "ratio app/baseline:   %.2f (first frame)\n", a / b }'
# The same program drawing one small texture as well: what any program that draws pictures pays
# at its first frame, the floor the app's own work adds to.
textured="$(printf '%s\n' "${textured_times[@]}" | bench_median %.3f)"
echo "first frame, median:  sdl baseline drawing one texture $textured ms"
awk -v a="$app" -v b="$textured" 'BEGIN { if (b > 0) printf "ratio app/textured:   %.2f (first frame)\n", a / b }'
echo "whole process, median: sdl baseline $basew ms, tinkerbox $appw ms"
awk -v a="$appw" -v b="$basew" 'BEGIN { if (b > 0) printf "ratio app/baseline:   %.2f (start to exit)\n", a / b }'
