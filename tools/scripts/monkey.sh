#!/usr/bin/env bash
# Deep monkey runs: the real app under ASan driven by the seeded random player.
#
#   tools/scripts/monkey.sh [SEEDS] [EVENTS]     SEEDS: one seed or FIRST-LAST (default 1-20),
#                                               EVENTS per run (default 2000)
#
# Each seed runs from a fresh install and from a returning player; seeds run side by side. A
# failing seed prints its last commands and the line that replays it.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/scripts/asan_runs_setup.sh
seeds="${1:-${TB_MONKEY_SEEDS:-1-20}}"
events="${2:-${TB_MONKEY_EVENTS:-2000}}"
asan_build_for_runs "$(nproc 2>/dev/null || echo 2)"
first="${seeds%-*}"
last="${seeds#*-}"
seq "$first" "$last" | xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} sh -c \
  'TB_MONKEY_SEEDS={} TB_MONKEY_EVENTS='"$events"' build/asan/tb_tests --gtest_filter=Monkey.SeedsFromTheEnvironment --gtest_brief=1 || { echo "monkey: seed {} FAILED"; exit 1; }'
echo "monkey: seeds $seeds, $events events each, no failure"
