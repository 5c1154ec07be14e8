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
seeds="${1:-${TB_MONKEY_SEEDS:-1-20}}"
events="${2:-${TB_MONKEY_EVENTS:-2000}}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc 2>/dev/null || echo 2)" --target tb_tests tinkerbox >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
first="${seeds%-*}"
last="${seeds#*-}"
seq "$first" "$last" | xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} sh -c \
  'TB_MONKEY_SEEDS={} TB_MONKEY_EVENTS='"$events"' build/asan/tb_tests --gtest_filter=Monkey.SeedsFromTheEnvironment --gtest_brief=1 || { echo "monkey: seed {} FAILED"; exit 1; }'
echo "monkey: seeds $seeds, $events events each, no failure"
