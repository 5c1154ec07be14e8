#!/bin/sh
# Writes the generated levels of road repair, decrypter, one way and lock pick into content/ and
# their catalogue records' template lists, byte for byte as shipped. The shipped seed is 28.
#   tools/scripts/gen_levels.sh [BUILD_DIR] [CONTENT_DIR]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build/asan}
content=${2:-$here/content}
for game in road_repair decrypter visit_once lock_pick; do
  "$build/tb_level_gen" "$game" 28 "$content" > /dev/null
done
