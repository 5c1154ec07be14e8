// Drawing the list: flipped geometry for sprites and flat shapes, cached textures for text.
#include "engine/render/sdl_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_layout.h"

namespace tb {

namespace {

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

SDL_Vertex ToSdlVertex(const DrawVertex& v, int screenHeight) {
  SDL_Vertex out;
  out.position = {v.pos.x, static_cast<float>(screenHeight) - v.pos.y};
  out.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
  out.tex_coord = {v.uv.x, v.uv.y};  // both have v = 0 at the image's top edge
  return out;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), texts_(renderer) {}

void SdlPainter::Draw(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Color& cc = list.clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(cc.r), Channel(cc.g), Channel(cc.b), Channel(cc.a));
  SDL_RenderClear(renderer_);
  // Untextured geometry blends with the draw blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawCommand::Kind::Triangles)
      DrawTriangles(c, h);
    else
      DrawText(c, h);
  }
}

void SdlPainter::DrawTriangles(const DrawCommand& c, int screenHeight) {
  if (c.vertices.empty())
    return;
  SDL_Texture* texture = nullptr;
  if (!c.sprite.empty()) {
    Vec2 size = c.pixelSize;
    if (size.x <= 0 || size.y <= 0) {  // not given: the vertices' extent
      float minX = c.vertices[0].pos.x, maxX = minX, minY = c.vertices[0].pos.y, maxY = minY;
      for (const DrawVertex& v : c.vertices) {
        minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
      }
      size = {maxX - minX, maxY - minY};
    }
    texture = sprites_.Get(c.sprite, std::fabs(size.x), std::fabs(size.y));
  }
  vertices_.clear();
  for (const DrawVertex& v : c.vertices)
    vertices_.push_back(ToSdlVertex(v, screenHeight));
  // SDL's software renderer takes two triangles forming an upright rectangle for a plain copy
  // from their diagonal's corners, which draws a quarter-turned sprite mirrored instead of
  // turned. Such a quad goes one triangle per call, so it is drawn as triangles.
  if (texture && c.vertices.size() == 4 && c.indices.size() == 6 &&
      std::fabs(c.vertices[1].pos.x - c.vertices[0].pos.x) < 0.5f &&
      std::fabs(c.vertices[1].pos.y - c.vertices[0].pos.y) >= 0.5f) {
    for (size_t t = 0; t < 6; t += 3)
      SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         c.indices.data() + t, 3);
    return;
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     c.indices.empty() ? nullptr : c.indices.data(),
                     static_cast<int>(c.indices.size()));
}

void SdlPainter::DrawText(const DrawCommand& c, int screenHeight) {
  int pixels = static_cast<int>(std::lround(c.fontPixels));
  int wrap = static_cast<int>(std::floor(c.rectSize.x));
  TextTexture t = texts_.Get(c.text, pixels, c.bold, wrap, c.align);
  if (!t.texture)
    return;
  SDL_SetTextureColorMod(t.texture, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
  SDL_SetTextureAlphaMod(t.texture, Channel(c.color.a));
  TextPlacement p = PlaceText(c.rectMin, c.rectSize, t.width, t.height, c.align, screenHeight);
  SDL_FRect dst{p.x, p.y, p.w, p.h};
  SDL_FPoint pivot{p.pivotX, p.pivotY};
  // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, -static_cast<double>(c.angle), &pivot,
                    SDL_FLIP_NONE);
}

}  // namespace tb
