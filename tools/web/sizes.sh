#!/usr/bin/env bash
# Prints what the web build ships, raw, gzip -9 and brotli -q 11, as a Markdown table.
#   tools/web/sizes.sh [BUILD_DIR]      (default build/web)
set -euo pipefail
build="${1:-build/web}"
command -v brotli >/dev/null || { echo "sizes: needs brotli (apt-get install brotli)" >&2; exit 1; }
kb() { awk -v b="$1" 'BEGIN { printf "%.1f KB", b / 1024 }'; }
echo "| file | raw | gzip | brotli |"
echo "|---|---:|---:|---:|"
tr=0 tg=0 tb=0
for f in tinkerbox.html tinkerbox.js tinkerbox.wasm tinkerbox.data; do
  [ -f "$build/$f" ] || { echo "sizes: no $build/$f (build the web preset first)" >&2; exit 1; }
  r=$(stat -c %s "$build/$f")
  g=$(gzip -9 -c "$build/$f" | wc -c)
  b=$(brotli -q 11 -c "$build/$f" | wc -c)
  tr=$((tr + r)) tg=$((tg + g)) tb=$((tb + b))
  echo "| $f | $(kb "$r") | $(kb "$g") | $(kb "$b") |"
done
echo "| **all** | $(kb "$tr") | $(kb "$tg") | $(kb "$tb") |"
