#!/usr/bin/env bash
# Prints what the web build ships, raw and as served (gzip -9 and brotli at its best, the copies
# the build made), as a Markdown table, from the build's list of shipped files.
#   tools/web/sizes.sh [BUILD_DIR]      (default build/web)
set -euo pipefail
build="${1:-build/web}"
[ -f "$build/shipped.json" ] || { echo "sizes: no $build/shipped.json (build the web preset first)" >&2; exit 1; }
node - "$build/shipped.json" <<'JS'
const list = JSON.parse(require('node:fs').readFileSync(process.argv[2], 'utf8'));
const kb = (b) => `${(b / 1024).toFixed(1)} KB`;
const total = {raw: 0, gzip: 0, br: 0};
console.log('| file | raw | gzip | brotli |');
console.log('|---|---:|---:|---:|');
for (const f of list.files) {
  // A file with no smaller copy is served as it is.
  const gzip = f.encodings.gzip ? f.encodings.gzip.bytes : f.bytes;
  const br = f.encodings.br ? f.encodings.br.bytes : f.bytes;
  total.raw += f.bytes, total.gzip += gzip, total.br += br;
  console.log(`| ${f.path} | ${kb(f.bytes)} | ${kb(gzip)} | ${kb(br)} |`);
}
console.log(`| **all** | ${kb(total.raw)} | ${kb(total.gzip)} | ${kb(total.br)} |`);
JS
