#!/bin/sh
# Renders every sprite through SDL_image's own SVG rasteriser (the one the app uses) into a contact sheet.
# Usage: tools/scripts/preview_sprites.sh [out.png] [tile-size] [name-glob]
#   defaults: /tmp/tb_sprites.png, 160, '*' (e.g. 'icon_*' for the menu icons only)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/tb_sprites.png}
size=${2:-160}
glob=${3:-*}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/raster.c" <<'C'
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
/* raster <in.svg> <out.png> <size>: fits the sprite's longer side to size pixels. */
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int size = atoi(argv[3]);
  SDL_RWops* probe = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* natural = probe ? IMG_LoadSVG_RW(probe) : NULL;
  if (probe) SDL_RWclose(probe);
  if (!natural) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
  int w = natural->w, h = natural->h;
  SDL_FreeSurface(natural);
  if (w >= h) { h = h * size / w; w = size; } else { w = w * size / h; h = size; }
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!s) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
  int rc = IMG_SavePNG(s, argv[2]);
  SDL_FreeSurface(s);
  return rc == 0 ? 0 : 1;
}
C
# shellcheck disable=SC2046
cc -O1 "$work/raster.c" -o "$work/raster" $(pkg-config --cflags --libs SDL2_image sdl2)
for f in "$root"/assets/sprites/$glob.svg; do
  name=$(basename "$f" .svg)
  python3 -c "import xml.dom.minidom,sys; xml.dom.minidom.parse(sys.argv[1])" "$f"
  "$work/raster" "$f" "$work/$name.png" "$size"
done
montage -label '%t' "$work"/*.png -background '#1B2233' -fill '#A9B2C7' -pointsize 11 \
  -geometry "${size}x${size}+6+6" -tile 10x "$out"
echo "$out"
