# shellcheck shell=bash
# Sourced by the scripts that run the app's tests many times side by side under ASan, from the
# repository root.

# Builds the ASan tests and app with JOBS jobs, then sets the sanitizers to report a run's fault
# as a failed run, and SDL to need no display or sound card.
#   asan_build_for_runs JOBS
asan_build_for_runs() {
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$1" --target tb_tests tinkerbox >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
}
