// RectCopy: two triangles that form a rectangle on screen (upright or turned, the texture or an
// upright part of it at its corners, one colour), drawn as one copy of the texture. A copy is
// far cheaper than textured triangles in SDL's software renderer.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/render/draw_list.h"

namespace tb {

struct RectCopy {
  // The rectangle covered on screen (SDL's coordinates: y down), and how the texture lies in
  // it: mirrored first, then turned a quarter clockwise about the centre when `quarterTurn`.
  // When `turned`, the rectangle before it is turned by `angle` degrees clockwise about its
  // centre (by anything but quarters).
  SDL_FRect area{};
  bool quarterTurn = false;
  bool turned = false;
  double angle = 0;
  // The part of the texture, in fractions of its size (the whole one when turned by an angle).
  SDL_FRect source{0, 0, 1, 1};
  int flip = SDL_FLIP_NONE;  // SDL_RendererFlip bits
  SDL_Color color{255, 255, 255, 255};
};

// The copies that draw `c` as its triangles would, one per pair of triangles (a sliced panel is
// nine), or false when a pair is not such a rectangle (sheared, colours that vary, halves that
// overlap, part of the texture and turned by an angle) or the triangles do not pair up.
bool AsRectCopies(const DrawCommand& c, int screenHeight, std::vector<RectCopy>& out);

// Whether `source` is the whole texture; else the texels it covers in a w x h texture (its
// edges on the nearest whole texel).
bool WholeTexture(const SDL_FRect& source);
SDL_Rect SourceTexels(const SDL_FRect& source, int w, int h);

// Where SDL's copy puts the texture before turning it a quarter clockwise about the bottom-left
// corner of that rectangle, to cover `area` once turned: whole pixels stay whole (turning about
// the centre would put them half a pixel off when the sides' lengths differ by an odd number).
SDL_FRect BeforeQuarterTurn(const SDL_FRect& area);

// The rectangle on whole pixels as SDL's software renderer fills a triangle: each corner cut to
// the whole pixel towards zero.
SDL_FRect CoveredPixels(const SDL_FRect& r);

}  // namespace tb
