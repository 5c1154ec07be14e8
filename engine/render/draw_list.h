// DrawList: what one frame shows, as backend-neutral commands in painter's order (first is
// furthest back). The UI and the 2D world emit into it; a backend (SDL window or headless
// surface) draws it. Coordinates are screen pixels, origin bottom left, y up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tb {

class Scene;

struct DrawVertex {
  Vec2 pos;  // screen pixels
  Vec2 uv;   // texture coordinates in [0, 1], v = 0 at the sprite's top edge
  Color color;
  bool operator==(const DrawVertex&) const = default;
};

enum class TextAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

struct DrawCommand {
  enum class Kind { Triangles, Text };
  Kind kind = Kind::Triangles;
  // Triangles: a sprite (asset id, e.g. "card_back" for assets/sprites/card_back.svg; empty for a
  // flat colour) drawn through vertices/indices. pixelSize is the size the sprite covers on
  // screen, so SVGs can be rasterised crisply at that size.
  std::string sprite;
  Vec2 pixelSize;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  // Text: laid out inside the rectangle (its corners as for a quad: min corner and size),
  // turned by `angle` degrees about the rectangle's centre.
  std::string text;
  float fontPixels = 0;
  bool bold = false;
  Color color;
  Vec2 rectMin, rectSize;
  float angle = 0;
  TextAlign align = TextAlign::Center;
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  Color clearColor = Color::Hex("#1B2233");
  int screenWidth = 0, screenHeight = 0;
  std::vector<DrawCommand> commands;
  void Clear() { commands.clear(); }
  // Equal lists draw the same picture: the main loop idles while the picture stands still.
  bool operator==(const DrawList&) const = default;
  // A textured (or flat) quad from four corners: bottom-left, bottom-right, top-right, top-left.
  DrawCommand& AddQuad(const std::string& sprite, const Vec2 corners[4], Color color,
                       Vec2 pixelSize);
};

// Emitters, each owned by the subsystem that knows its components.
void EmitWorld(Scene& scene, DrawList& out);  // cameras and sprite renderers (engine/world)
void EmitUi(Scene& scene, DrawList& out);     // canvases, images and texts (engine/ui)

}  // namespace tb
