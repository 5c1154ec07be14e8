// SpriteRenderer: its state for the automation dump.
#include "engine/world/sprite_renderer.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"

namespace tb {

namespace {

// Writes a sprite's state for the dump, with HexColor packing its colour into a single string, red
// first and alpha last.
std::string HexColor(Color c) {
  // Clamping first keeps each channel to two hex digits: 0.5 gives 127.5, rounds to 128 and prints
  // as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); };
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                byte(c.a));
  return buffer;
}

}  // namespace

void SpriteRenderer::DescribeState(nlohmann::ordered_json& out) const {
  out["sprite"] = sprite;
  out["color"] = HexColor(color);
  out["sortingOrder"] = sortingOrder;
  const Vec3 p = GetTransform().Position();
  out["position"] = {p.x, p.y, p.z};
}

}  // namespace tb
