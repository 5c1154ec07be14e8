#!/usr/bin/env bash
# Runs every libFuzzer target (the fuzz preset: clang with ASan and UBSan).
#
#   tools/scripts/fuzz.sh [SECONDS]     each target for SECONDS (default 60), one after another
#   tools/scripts/fuzz.sh --smoke       each target for a few seconds, side by side (./test does)
#
# Each target starts from its seed corpus in tests/fuzz/corpus/<target>; what it learns goes to
# build/fuzz/corpus/<target>, never into the repository. An input that fails is kept as
# tests/fuzz/crashes/<target>/crash-<hash>: fix the bug, then move the file into the target's
# seed corpus, where the regular suite replays it from then on. Exit code 1 when any target failed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/scripts/deps.sh
jobs="$(tb_jobs)"

seconds=60
parallel=1
if [ "${1:-}" = "--smoke" ]; then
  seconds="${TB_FUZZ_SMOKE_SECONDS:-4}"
  parallel="$jobs"
elif [ -n "${1:-}" ]; then
  seconds="$1"
fi

cmake --preset fuzz -DTB_WERROR="${TB_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
IFS=";" read -r -a targets < build/fuzz/fuzz_targets.txt || true

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs="build/fuzz/logs"
mkdir -p "$logs"

run_one() {
  local t="$1"
  local work="build/fuzz/corpus/$t" crashes="tests/fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  if "build/fuzz/tb_fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "tests/fuzz/corpus/$t" \
      >"$logs/$t.log" 2>&1; then
    rmdir "$crashes" 2>/dev/null || true
    echo "fuzz $t: $(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log") runs, no failure"
  else
    echo "fuzz $t: FAILED, input kept in $crashes (log: $logs/$t.log)"
    grep -m 3 -E 'ERROR|runtime error|SUMMARY|terminate' "$logs/$t.log" | sed 's/^/    /'
    return 1
  fi
}

failed=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do
  wait "$p" || failed=1
done
exit "$failed"
