# shellcheck shell=bash
# Sourced by the benchmark scripts, from the repository root: the display their window runs use
# and the build they measure.

# True when there is a display to open windows on.
bench_has_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

# Without a display, runs the calling script again under xvfb-run with the arguments given, and
# does not come back; returns where there is a display, no xvfb-run, or this is already that run.
#   bench_rerun_under_xvfb NAME ARGS...     (NAME starts the line that says so)
bench_rerun_under_xvfb() {
  local name="$1"
  shift
  if ! bench_has_display && [ -z "${TB_BENCH_UNDER_XVFB:-}" ] &&
    command -v xvfb-run >/dev/null 2>&1; then
    echo "$name: no display, running under xvfb-run"
    TB_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
}

# Where $build lacks the app or the bare SDL program, builds both with the default preset and
# points $build there.
#   bench_ensure_build NAME
bench_ensure_build() {
  if [ ! -x "$build/tinkerbox" ] || [ ! -x "$build/tb_sdl_baseline" ]; then
    echo "$1: building the default preset"
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(nproc)" --target tinkerbox tb_sdl_baseline >/dev/null
    build=build/default
  fi
}

# Reads numbers, one a line, and prints their median; with an even count, the mean of the middle
# two in the printf format given. Fails on no input.
#   bench_median FORMAT
bench_median() {
  sort -g | awk -v fmt="$1" '{ v[NR] = $1 } END { if (NR == 0) exit 1;
    if (NR % 2) print v[(NR + 1) / 2]; else printf fmt "\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
