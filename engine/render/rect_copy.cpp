// Recognising the commands a plain copy draws: quads on the axes with the whole texture.
#include "engine/render/rect_copy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/render/sdl_painter.h"

namespace tb {

namespace {

constexpr float kPixelEps = 1e-3f, kUvEps = 1e-4f;

bool Near(float a, float b, float eps) {
  return std::fabs(a - b) <= eps;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// 0 or 1 when the coordinate is exactly one of the texture's edges, else -1.
int TextureEdge(float t) {
  return Near(t, 0, kUvEps) ? 0 : (Near(t, 1, kUvEps) ? 1 : -1);
}

// Each triangle leaves out one corner; the two halves tile the rectangle only when they leave
// out opposite corners (numbered so that opposite ones add up to 3): they then share the
// diagonal between the other two.
bool HalvesTile(const int (&corner)[6]) {
  auto missing = [&](int t) {
    const int a = corner[3 * t], b = corner[3 * t + 1], d = corner[3 * t + 2];
    if (a == b || b == d || a == d)
      return -1;
    return 6 - a - b - d;
  };
  const int m0 = missing(0), m1 = missing(1);
  return m0 >= 0 && m1 >= 0 && m0 + m1 == 3;
}

std::optional<RectCopy> OnTheAxes(const SDL_Vertex (&v)[6]) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const SDL_Vertex& p : v) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
  }
  if (x1 - x0 < kPixelEps || y1 - y0 < kPixelEps)
    return std::nullopt;

  // Corners numbered left/right + 2 * top/bottom (y down); every vertex must be at one, with
  // one texture coordinate per corner.
  int corner[6];
  SDL_FPoint uv[4];
  bool seen[4] = {false, false, false, false};
  for (size_t k = 0; k < 6; ++k) {
    const float x = v[k].position.x, y = v[k].position.y;
    const int cx = Near(x, x0, kPixelEps) ? 0 : (Near(x, x1, kPixelEps) ? 1 : -1);
    const int cy = Near(y, y0, kPixelEps) ? 0 : (Near(y, y1, kPixelEps) ? 1 : -1);
    if (cx < 0 || cy < 0)
      return std::nullopt;
    const int id = cx + 2 * cy;
    corner[k] = id;
    if (!seen[id]) {
      seen[id] = true;
      uv[id] = v[k].tex_coord;
    } else if (!Near(uv[id].x, v[k].tex_coord.x, kUvEps) ||
               !Near(uv[id].y, v[k].tex_coord.y, kUvEps)) {
      return std::nullopt;
    }
  }
  if (!HalvesTile(corner))
    return std::nullopt;

  for (const SDL_FPoint& t : uv)
    if (t.x < -kUvEps || t.x > 1 + kUvEps || t.y < -kUvEps || t.y > 1 + kUvEps)
      return std::nullopt;  // beyond the texture's edge
  auto same = [](float a, float b) { return Near(a, b, kUvEps); };
  auto span = [](float u0, float u1, float v0, float v1) {
    return SDL_FRect{std::min(u0, u1), std::min(v0, v1), std::fabs(u1 - u0), std::fabs(v1 - v0)};
  };
  RectCopy out;
  out.color = v[0].color;
  out.area = {x0, y0, x1 - x0, y1 - y0};
  // Upright: u follows x and v follows y (0 top-left, 1 top-right, 2 bottom-left).
  if (same(uv[0].x, uv[2].x) && same(uv[1].x, uv[3].x) && !same(uv[0].x, uv[1].x) &&
      same(uv[0].y, uv[1].y) && same(uv[2].y, uv[3].y) && !same(uv[0].y, uv[2].y)) {
    out.source = span(uv[0].x, uv[1].x, uv[0].y, uv[2].y);
    out.flip =
        (uv[0].x > uv[1].x ? SDL_FLIP_HORIZONTAL : 0) | (uv[0].y > uv[2].y ? SDL_FLIP_VERTICAL : 0);
    return out;
  }
  // A quarter turn: u follows y and v follows x. Turned clockwise a quarter, the texture's left
  // edge is at the top and its top edge on the right.
  if (same(uv[0].x, uv[1].x) && same(uv[2].x, uv[3].x) && !same(uv[0].x, uv[2].x) &&
      same(uv[0].y, uv[2].y) && same(uv[1].y, uv[3].y) && !same(uv[0].y, uv[1].y)) {
    out.quarterTurn = true;
    out.source = span(uv[0].x, uv[2].x, uv[0].y, uv[1].y);
    out.flip =
        (uv[0].x > uv[2].x ? SDL_FLIP_HORIZONTAL : 0) | (uv[0].y < uv[1].y ? SDL_FLIP_VERTICAL : 0);
    return out;
  }
  return std::nullopt;
}

// A rectangle turned by any angle: the texture's corners (numbered u + 2 * v) at its corners.
std::optional<RectCopy> Turned(const SDL_Vertex (&v)[6]) {
  int corner[6];
  SDL_FPoint at[4];
  bool seen[4] = {false, false, false, false};
  for (size_t k = 0; k < 6; ++k) {
    const int u = TextureEdge(v[k].tex_coord.x), w = TextureEdge(v[k].tex_coord.y);
    if (u < 0 || w < 0)
      return std::nullopt;
    const int id = u + 2 * w;
    corner[k] = id;
    if (!seen[id]) {
      seen[id] = true;
      at[id] = v[k].position;
    } else if (!Near(at[id].x, v[k].position.x, kPixelEps) ||
               !Near(at[id].y, v[k].position.y, kPixelEps)) {
      return std::nullopt;
    }
  }
  if (!HalvesTile(corner))
    return std::nullopt;
  // The texture's right and down directions on screen: a rectangle when they are square to
  // each other and the fourth corner closes it.
  const SDL_FPoint ex{at[1].x - at[0].x, at[1].y - at[0].y};
  const SDL_FPoint ey{at[2].x - at[0].x, at[2].y - at[0].y};
  const float w = std::hypot(ex.x, ex.y), h = std::hypot(ey.x, ey.y);
  if (w < kPixelEps || h < kPixelEps)
    return std::nullopt;
  constexpr float kSquare = 1e-4f, kClosed = 1e-2f;  // cosine of the corner; pixels
  if (std::fabs(ex.x * ey.x + ex.y * ey.y) > kSquare * w * h ||
      !Near(at[3].x, at[0].x + ex.x + ey.x, kClosed) ||
      !Near(at[3].y, at[0].y + ex.y + ey.y, kClosed))
    return std::nullopt;
  RectCopy out;
  out.color = v[0].color;
  const float cx = at[0].x + (ex.x + ey.x) / 2, cy = at[0].y + (ex.y + ey.y) / 2;
  out.area = {cx - w / 2, cy - h / 2, w, h};
  out.turned = true;
  out.angle = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979323846;
  // Down turned the other way round from right than unmirrored: the texture's rows reversed.
  if (ex.x * ey.y - ex.y * ey.x < 0)
    out.flip = SDL_FLIP_VERTICAL;
  return out;
}

}  // namespace

bool AsRectCopies(const DrawCommand& c, int screenHeight, std::vector<RectCopy>& out) {
  out.clear();
  const size_t n = c.indices.empty() ? c.vertices.size() : c.indices.size();
  if (n == 0 || n % 6 != 0)
    return false;
  for (size_t first = 0; first < n; first += 6) {
    SDL_Vertex v[6];
    for (size_t k = 0; k < 6; ++k) {
      const size_t idx = c.indices.empty() ? first + k : static_cast<size_t>(c.indices[first + k]);
      if (idx >= c.vertices.size())
        return false;
      v[k] = ToSdlVertex(c.vertices[idx], screenHeight);
      if (!SameColor(v[k].color, v[0].color))
        return false;
    }
    std::optional<RectCopy> r = OnTheAxes(v);
    if (!r)
      r = Turned(v);
    if (!r)
      return false;
    out.push_back(*r);
  }
  return true;
}

bool WholeTexture(const SDL_FRect& source) {
  return Near(source.x, 0, kUvEps) && Near(source.y, 0, kUvEps) && Near(source.w, 1, kUvEps) &&
         Near(source.h, 1, kUvEps);
}

SDL_Rect SourceTexels(const SDL_FRect& source, int w, int h) {
  const int left = static_cast<int>(std::lround(source.x * w));
  const int top = static_cast<int>(std::lround(source.y * h));
  const int right = static_cast<int>(std::lround((source.x + source.w) * w));
  const int bottom = static_cast<int>(std::lround((source.y + source.h) * h));
  return {left, top, right - left, bottom - top};
}

SDL_FRect BeforeQuarterTurn(const SDL_FRect& area) {
  return {area.x, area.y - area.w, area.h, area.w};
}

SDL_FRect CoveredPixels(const SDL_FRect& r) {
  // A corner a rounding error short of a whole pixel counts as on it.
  auto whole = [](float v) { return std::trunc(v + kPixelEps); };
  const float left = whole(r.x), top = whole(r.y);
  const float right = whole(r.x + r.w), bottom = whole(r.y + r.h);
  return {left, top, right - left, bottom - top};
}

}  // namespace tb
