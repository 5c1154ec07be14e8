#!/usr/bin/env bash
# Where the app's start goes: runs `tinkerbox --time-to-first-frame` RUNS times with
# TB_STARTUP_STEPS=1 and prints the median of each step (milliseconds since the step before) and
# of each summed kind of work (rasters, uploads, font opens), with its median count.
#
#   tools/scripts/startup_steps.sh [RUNS] [BUILD_DIR]     (defaults: 15, build/default)
#
# Needs a display; without one it re-runs itself under xvfb-run, as bench_startup.sh does.
set -euo pipefail
cd "$(dirname "$0")/../.."

runs="${1:-15}"
build="${2:-build/default}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1 && [ -z "${TB_BENCH_UNDER_XVFB:-}" ]; then
    TB_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$runs" "$build"
  fi
  export SDL_VIDEODRIVER=dummy
fi

prefs="$(mktemp -d)"
out="$(mktemp)"
trap 'rm -rf "$prefs" "$out"' EXIT

for ((i = 0; i < runs; ++i)); do
  TB_STARTUP_STEPS=1 "$build/tinkerbox" --time-to-first-frame --prefs-dir "$prefs" 2>/dev/null |
    awk -v run="$i" '
      /^time_to_first_frame_ms=/ { sub(/^time_to_first_frame_ms=/, ""); print run "\tfirst frame\t" $0 "\t"; next }
      / \(ends at / { ms = $(NF - 3); name = $0; sub(/ [0-9.]+ \(ends at .*$/, "", name);
                      if (seen[name]++ == 0) print run "\t" name "\t" ms "\t"; next }
      / in [0-9]+$/ { calls = $NF; ms = $(NF - 2); name = $0; sub(/ [0-9.]+ in [0-9]+$/, "", name);
                      print run "\t" name "\t" ms "\t" calls }' >>"$out"
done

# Steps in the order of the first run; medians over every run.
awk -F '\t' -v runs="$runs" '
  function median(list,    n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { if (!($2 in ms)) order[++count] = $2; ms[$2] = ms[$2] " " $3; if ($4 != "") calls[$2] = calls[$2] " " $4 }
  END {
    printf "runs: %d (medians, ms; a step is the time since the step before it)\n", runs
    for (i = 1; i <= count; ++i) {
      name = order[i]
      if (name in calls) printf "  %-16s %8.2f  in %s\n", name, median(ms[name]), median(calls[name])
      else printf "  %-16s %8.2f\n", name, median(ms[name])
    }
  }' "$out"
