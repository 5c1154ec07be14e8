// SdlPainter: draws a DrawList through an SDL_Renderer (window or software surface alike).
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"

namespace tb {

// Our vertex (origin bottom left, y up) as SDL's (origin top left, y down).
SDL_Vertex ToSdlVertex(const DrawVertex& v, int screenHeight);

class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);

  // Clears with the list's colour and draws its commands in order; the caller presents.
  void Draw(const DrawList& list);

  SpriteCache& Sprites() { return sprites_; }
  TextCache& Texts() { return texts_; }

 private:
  void DrawTriangles(const DrawCommand& c, int screenHeight);
  void DrawText(const DrawCommand& c, int screenHeight);

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextCache texts_;
  static constexpr float kMaxEdge = 160;  // pixels
  void Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
  std::vector<SDL_Vertex> vertices_;          // reused each command: three per triangle
  int budgetWidth_ = -1, budgetHeight_ = -1;  // the output size the cache limits were set for
};

}  // namespace tb
