#!/usr/bin/env bash
# The screen audit: every screen of the app (story, menu, difficulty, notices, each game's card,
# board and win, paused, fail, story end, "turn your phone") and each game's levels, every board
# as it opens and with its hint showing, at 360x640, 390x844, 640x360 and 844x390, measured
# against the phone legibility floor; prints each violation with its screen, level, object and
# figure and exits non-zero on any. Screenshots and dumps stay in SHOTS (default
# /tmp/tinkerbox-audit).
#   tools/scripts/screen_audit.sh [--levels sample|all|none] [BUILD_DIR] [SHOTS]
# --levels: every fifth level of each game and its last (the suite's sample, the default), every
# level (a few minutes on many cores), or the screens alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
levels=sample
if [ "${1:-}" = "--levels" ]; then
  levels="${2:?--levels takes sample, all or none}"
  shift 2
fi
case "$levels" in sample | all | none) ;; *) echo "--levels: sample, all or none" >&2; exit 2 ;; esac
build="${1:-build/asan}"
shots="${2:-/tmp/tinkerbox-audit}"
[ -x "$build/tb_tests" ] || { echo "no $build/tb_tests: build it first" >&2; exit 2; }
sizes="360x640 390x844 640x360 844x390"
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TB_SCREEN_AUDIT=1
[ "$levels" = all ] && export TB_SCREEN_AUDIT_LEVELS=all

# One run of tb_tests: FILTER, its shots in DIR, its output in LOG.
run() {
  local filter=$1 dir=$2 log=$3 prefs
  prefs=$(mktemp -d)
  mkdir -p "$dir"
  TINKERBOX_PREFS_DIR="$prefs" TB_SCREEN_AUDIT_SHOTS="$dir" "$build/tb_tests" \
    --gtest_filter="$filter" >"$log" 2>&1
  local rc=$?
  rm -rf "$prefs"
  return $rc
}
export -f run
export build

{
  for size in $sizes; do
    echo "PhoneSizes/EveryScreen.KeepsThePhoneFloor/$size $shots/$size $shots/$size.log"
  done
  # Every text in every language at the long landscape phone (the suite runs the other two).
  echo "Phones/EveryLanguage.EveryTextFitsItsBox/*_844x390 $shots/text $shots/text.log"
  if [ "$levels" != none ]; then
    games=$("$build/tb_tests" --gtest_list_tests --gtest_filter='PhoneSizes/EveryLevel.*' |
      sed -n 's/^  KeepsThePhoneFloor\/[0-9]*x[0-9]*_\([A-Za-z]*\).*/\1/p' | sort -u)
    for size in $sizes; do
      for game in $games; do
        echo "PhoneSizes/EveryLevel.KeepsThePhoneFloor/${size}_$game $shots/levels/$size" \
          "$shots/levels/${size}_$game.log"
      done
    done
  fi
} | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _ && rc=0 || rc=1

for size in $sizes; do
  grep -hE "^$size[ :]" "$shots/$size.log" || true
  [ "$levels" = none ] || grep -hE "^$size[ :]" "$shots/levels/${size}"_*.log || true
done
grep -hE "^[a-zA-Z]+_844x390 " "$shots/text.log" || true
echo "screenshots and dumps in $shots"
exit $rc
