// SdlPainter: draws a DrawList through an SDL_Renderer (window or software surface alike).
#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_batches.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect_copy.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"

namespace tb {

class PreparedRasters;

// Our vertex (origin bottom left, y up) as SDL's (origin top left, y down).
SDL_Vertex ToSdlVertex(const DrawVertex& v, int screenHeight);

// What a command asks of the caches, for drawing it and for rasterising it ahead alike: the
// pixels a sprite covers (its pixelSize, else the vertices' extent; both positive), a text's
// font size in whole pixels and its wrap width.
Vec2 SpriteDrawSize(const DrawCommand& c);
int TextDrawPixels(const DrawCommand& c);
int TextWrapWidth(const DrawCommand& c);

class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Clears with the list's colour and draws its commands, as if in order; the caller presents.
  void Draw(const DrawList& list);

  SpriteCache& Sprites() { return sprites_; }
  TextCache& Texts() { return texts_; }
  // Rasters made ahead for the next Draw: its caches take them instead of rasterising, and what
  // that frame does not use is freed after it.
  void UsePrepared(std::unique_ptr<PreparedRasters> prepared);
  // Whether rectangles on the axes are drawn as copies (the default) or as triangles like every
  // other shape; both give the same picture, the copies faster.
  void CopyRectangles(bool on) { copyRectangles_ = on; }
  // Whether draws of one texture are put together where nothing in between overlaps them (the
  // default) or drawn strictly in the list's order; both give the same picture.
  void BatchByTexture(bool on) { batchByTexture_ = on; }
  // Texture changes in the last frame drawn.
  size_t TextureChanges() const { return textureChanges_; }

 private:
  // A command with what it is drawn with, looked up before the frame is drawn.
  struct Resolved {
    const DrawCommand* command;
    SDL_Texture* texture;
    int textWidth, textHeight;
  };
  // Looks up what the command is drawn with and the box its pixels lie in; false when it draws
  // nothing.
  bool Resolve(const DrawCommand& c, int screenHeight, Resolved& out, DrawBox& box);
  void DrawTriangles(const DrawCommand& c, SDL_Texture* texture, int screenHeight);
  void DrawText(const Resolved& r, int screenHeight);
  bool CanCopy(const RectCopy& r, SDL_Texture* texture);
  void DrawCopy(const RectCopy& r, SDL_Texture* texture);
  // The texture flat shapes are drawn with: null (drawn untextured) on SDL's software renderer.
  SDL_Texture* FlatTexture();

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextCache texts_;
  std::unique_ptr<PreparedRasters> prepared_;  // goes before the caches
  bool software_ = false;                      // SDL's own software renderer
  bool flatThroughWhite_ = false;
  bool copyRectangles_ = true;
  bool batchByTexture_ = true;
  size_t textureChanges_ = 0;
  SDL_Texture* white_ = nullptr;          // one opaque white pixel
  static constexpr float kMaxEdge = 160;  // pixels
  void Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
  std::vector<SDL_Vertex> vertices_;  // reused each command: three per triangle
  std::vector<RectCopy> copies_;      // reused each command
  std::vector<Resolved> resolved_;    // reused each frame
  DrawBatcher batcher_;
  int budgetWidth_ = -1, budgetHeight_ = -1;  // the output size the cache limits were set for
};

}  // namespace tb
