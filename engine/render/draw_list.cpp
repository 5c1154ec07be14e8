// Quad helper of the draw list.
#include "engine/render/draw_list.h"

namespace tb {

// Appends one quad as two triangles sharing the bottom-left to top-right diagonal, the top corners
// taking v = 0; the returned reference holds only until commands grows again.
DrawCommand& DrawList::AddQuad(const std::string& sprite, const Vec2 corners[4], Color color,
                               Vec2 pixelSize) {
  DrawCommand& c = commands.emplace_back();
  c.kind = DrawCommand::Kind::Triangles;
  c.sprite = sprite;
  c.pixelSize = pixelSize;
  c.color = color;
  static const Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i)
    c.vertices.push_back({corners[i], kUv[i], color});
  c.indices = {0, 1, 2, 0, 2, 3};
  return c;
}

}  // namespace tb
