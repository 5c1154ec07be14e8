#!/usr/bin/env bash
# Many kills around wins: the real app under ASan is killed with SIGKILL at random moments around
# lock pick wins and started again on the same file, checking after every start that no answered
# win is lost.
#
#   tools/scripts/kill_wins.sh [ROUNDS] [JOBS]    ROUNDS in all (default 200), shared among JOBS
#                                                 runs side by side (default: the cores, at most 8)
#
# Every run has its own seed and temporary preferences folder; a failing run prints its seed.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/scripts/asan_runs_setup.sh
rounds="${1:-200}"
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${2:-$((cores < 8 ? cores : 8))}"
asan_build_for_runs "$cores"
per_job=$(((rounds + jobs - 1) / jobs))
seq 1 "$jobs" | xargs -P "$jobs" -I{} sh -c \
  'TB_KILL_ROUNDS='"$per_job"' build/asan/tb_tests --gtest_filter=KillWinsE2E.* --gtest_brief=1 || { echo "kill_wins: run {} FAILED"; exit 1; }'
echo "kill_wins: $((per_job * jobs)) rounds in $jobs runs, no answered win lost"
