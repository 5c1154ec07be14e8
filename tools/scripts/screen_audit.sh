#!/usr/bin/env bash
# The screen audit: every screen of the app (story, menu, difficulty, notices, each game's card,
# board and win, paused, fail, story end, "turn your phone") at 360x640, 390x844, 640x360 and
# 844x390, measured against the phone legibility floor; prints each violation with its screen,
# object and figure and exits non-zero on any. Screenshots and dumps stay in SHOTS (default
# /tmp/tinkerbox-audit).
#   tools/scripts/screen_audit.sh [BUILD_DIR] [SHOTS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/asan}"
shots="${2:-/tmp/tinkerbox-audit}"
[ -x "$build/tb_tests" ] || { echo "no $build/tb_tests: build it first" >&2; exit 2; }
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
rc=0
for size in 360x640 390x844 640x360 844x390; do
  mkdir -p "$shots/$size"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TINKERBOX_PREFS_DIR="$prefs" TB_SCREEN_AUDIT=1 \
    TB_SCREEN_AUDIT_SHOTS="$shots/$size" "$build/tb_tests" \
    --gtest_filter="PhoneSizes/EveryScreen.KeepsThePhoneFloor/$size" >"$shots/$size.log" 2>&1 &
done
for job in $(jobs -p); do wait "$job" || rc=1; done
for size in 360x640 390x844 640x360 844x390; do
  grep -E "^$size[ :]" "$shots/$size.log" || true
done
echo "screenshots and dumps in $shots"
exit $rc
