#!/usr/bin/env bash
# Builds the web version (the `web` preset: the app alone) into build/web, building or reusing
# the cached libraries first. Extra arguments go to the configure step (e.g. -DTB_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/scripts/deps.sh
# Debian's Emscripten runs its JavaScript tools with whatever node is installed; they need
# Debian's node modules (acorn), which only Debian's own node finds by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export TB_JOBS="$(tb_jobs)"
cmake --preset web "$@" >/dev/null
cmake --build --preset web -j "$TB_JOBS"
