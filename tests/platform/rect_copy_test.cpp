// Rectangles drawn as copies: which commands qualify, and that the software renderer's copies
// give the picture its triangles give (mirrored and quarter-turned sprites included, which SDL
// once drew mirrored the wrong way when two triangles formed an upright rectangle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/render/rect_copy.h"
#include "engine/render/sdl_painter.h"
#include "tests/platform/painter_frame.h"

namespace tb::test {
namespace {

// A quad centred at c, 2 * half before it is turned by `degrees` (quarters exactly), with the
// texture's corners optionally mirrored.
DrawCommand& AddRect(DrawList& list, const std::string& sprite, Vec2 c, Vec2 half, float degrees,
                     Color color, bool mirrorX = false, bool mirrorY = false) {
  auto turn = [&](Vec2 v) {
    const float q = degrees / 90;
    if (q != std::round(q))
      return c + RotateDeg(v, degrees);
    for (int i = 0; i < ((static_cast<int>(q) % 4) + 4) % 4; ++i)
      v = {-v.y, v.x};
    return c + v;
  };
  Vec2 corners[4] = {turn({-half.x, -half.y}), turn({half.x, -half.y}), turn({half.x, half.y}),
                     turn({-half.x, half.y})};
  DrawCommand& cmd = list.AddQuad(sprite, corners, color, half * 2);
  for (DrawVertex& v : cmd.vertices) {
    if (mirrorX)
      v.uv.x = 1 - v.uv.x;
    if (mirrorY)
      v.uv.y = 1 - v.uv.y;
  }
  return cmd;
}

// A panel in nine parts around c, as the UI slices one: corners `border` pixels wide showing
// the texture's outer fifth.
DrawCommand& AddSliced(DrawList& list, const std::string& sprite, Vec2 c, Vec2 half, float border,
                       Color color) {
  DrawCommand& cmd = list.commands.emplace_back();
  cmd.sprite = sprite;
  cmd.pixelSize = {border * 5, border * 5};
  const float xs[4] = {c.x - half.x, c.x - half.x + border, c.x + half.x - border, c.x + half.x};
  const float ys[4] = {c.y - half.y, c.y - half.y + border, c.y + half.y - border, c.y + half.y};
  const float us[4] = {0, 0.2f, 0.8f, 1};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      cmd.vertices.push_back({{xs[i], ys[j]}, {us[i], 1 - us[j]}, color});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const int a = j * 4 + i;
      cmd.indices.insert(cmd.indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  return cmd;
}

TEST(RectCopyTest, TakesRectanglesOnTheAxesAndNothingElse) {
  struct Case {
    const char* what;
    float degrees;
    bool mirrorX, mirrorY;
    bool copy, quarterTurn;
    int flip;
    bool turned = false;
  };
  const Case cases[] = {
      {"upright", 0, false, false, true, false, SDL_FLIP_NONE},
      {"mirrored across", 0, true, false, true, false, SDL_FLIP_HORIZONTAL},
      {"mirrored up and down", 0, false, true, true, false, SDL_FLIP_VERTICAL},
      {"half a turn", 180, false, false, true, false, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
      // Ours turn counter-clockwise with y up, so a quarter of ours is three of SDL's.
      {"a quarter turn", 90, false, false, true, true, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
      {"three quarters", 270, false, false, true, true, SDL_FLIP_NONE},
      {"a quarter, mirrored", 90, true, false, true, true, SDL_FLIP_VERTICAL},
      {"thirty degrees", 30, false, false, true, false, SDL_FLIP_NONE, true},
      {"thirty degrees, mirrored", 30, true, false, true, false, SDL_FLIP_VERTICAL, true},
  };
  for (const Case& k : cases) {
    DrawList list;
    AddRect(list, "s", {100, 100}, {40, 20}, k.degrees, Color::White(), k.mirrorX, k.mirrorY);
    std::vector<RectCopy> copies;
    ASSERT_EQ(AsRectCopies(list.commands[0], 300, copies), k.copy) << k.what;
    if (!k.copy)
      continue;
    ASSERT_EQ(copies.size(), 1u);
    const RectCopy* r = &copies[0];
    EXPECT_EQ(r->quarterTurn, k.quarterTurn) << k.what;
    EXPECT_EQ(r->turned, k.turned) << k.what;
    EXPECT_EQ(r->flip, k.flip) << k.what;
    if (k.turned) {  // SDL's angles turn clockwise with y down
      EXPECT_NEAR(r->angle, k.mirrorX ? 180 - k.degrees : -k.degrees, 1e-3) << k.what;
      EXPECT_NEAR(r->area.w, 80, 1e-3) << k.what;
      continue;
    }
    const bool across = k.quarterTurn;  // the 80 x 40 quad lies across when turned a quarter
    EXPECT_FLOAT_EQ(r->area.w, across ? 40 : 80) << k.what;
    EXPECT_FLOAT_EQ(r->area.y, 300 - 100 - (across ? 40 : 20)) << k.what;
  }

  DrawList sliced;
  std::vector<RectCopy> parts;
  ASSERT_TRUE(
      AsRectCopies(AddSliced(sliced, "s", {100, 100}, {60, 40}, 16, Color::White()), 300, parts));
  ASSERT_EQ(parts.size(), 9u);
  EXPECT_FLOAT_EQ(parts[4].area.w, 120 - 32) << "the middle";
  EXPECT_NEAR(parts[4].source.x, 0.2f, 1e-6f);
  EXPECT_NEAR(parts[4].source.w, 0.6f, 1e-6f);
  EXPECT_EQ(parts[4].flip, SDL_FLIP_NONE);

  // Shapes that a copy would draw wrongly.
  std::vector<RectCopy> copies;
  DrawList list;
  DrawCommand& part = AddRect(list, "s", {100, 100}, {40, 20}, 30, Color::White());
  part.vertices[1].uv.x = part.vertices[2].uv.x = 0.5f;  // half the texture (a bar's fill)
  EXPECT_FALSE(AsRectCopies(part, 300, copies)) << "part of the texture, turned";
  DrawCommand& shaded = AddRect(list, "", {100, 100}, {40, 20}, 0, Color::White());
  shaded.vertices[3].color = Color::Black();
  EXPECT_FALSE(AsRectCopies(shaded, 300, copies)) << "colours that vary";
  DrawCommand& overlap = AddRect(list, "", {100, 100}, {40, 20}, 0, Color::White());
  overlap.indices = {0, 1, 2, 0, 1, 3};  // halves on one side of the same edge
  EXPECT_FALSE(AsRectCopies(overlap, 300, copies)) << "overlapping halves";
  DrawCommand& three = AddRect(list, "", {100, 100}, {40, 20}, 0, Color::White());
  three.indices.insert(three.indices.end(), {0, 1, 2});
  EXPECT_FALSE(AsRectCopies(three, 300, copies)) << "three triangles";
  DrawCommand& sheared = AddRect(list, "s", {100, 100}, {40, 20}, 30, Color::White());
  sheared.vertices[2].pos.x += 5;
  sheared.vertices[3].pos.x += 5;
  EXPECT_FALSE(AsRectCopies(sheared, 300, copies)) << "sheared";
  DrawCommand& flat = AddRect(list, "", {100, 100}, {40, 20}, 0, Color::White());
  flat.vertices[2].pos = flat.vertices[1].pos;
  EXPECT_FALSE(AsRectCopies(flat, 300, copies)) << "a corner missing";
}

// One frame drawn with or without the copies.
void DrawFrame(PainterFrame& frame, const DrawList& list, bool copies) {
  frame.Painter().CopyRectangles(copies);
  frame.Draw(list);
}

int ChannelDifference(Uint32 p, Uint32 q) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((p >> shift) & 255) -
                                   static_cast<int>((q >> shift) & 255)));
  return most;
}

struct Difference {
  int pixels = 0;     // that differ by more than blending's rounding
  int displaced = 0;  // with nothing like them in the other picture a pixel away either way
  int invented = 0;   // outside the range, channel by channel, of the other's pixels around them
};

Difference Compare(const PainterFrame& a, const PainterFrame& b) {
  constexpr int kRounding = 2;
  Difference d;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (ChannelDifference(a.Pixel(x, y), b.Pixel(x, y)) <= kRounding)
        continue;
      ++d.pixels;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int nx = std::clamp(x + dx, 0, a.Width() - 1);
          const int ny = std::clamp(y + dy, 0, a.Height() - 1);
          near = ChannelDifference(a.Pixel(x, y), b.Pixel(nx, ny)) <= kRounding + 2;
        }
      d.displaced += !near;
      // A smooth turn blends the texels around a point (a scaled one twice: scaled, then
      // turned): each channel stays between the lowest and highest the nearest texels give
      // two pixels away either way.
      bool inRange = true;
      for (int shift = 0; shift < 32 && inRange; shift += 8) {
        int lo = 255, hi = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const int nx = std::clamp(x + dx, 0, a.Width() - 1);
            const int ny = std::clamp(y + dy, 0, a.Height() - 1);
            const int v = static_cast<int>((b.Pixel(nx, ny) >> shift) & 255);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
        const int v = static_cast<int>((a.Pixel(x, y) >> shift) & 255);
        inRange = v >= lo - kRounding && v <= hi + kRounding;
      }
      d.invented += !inRange;
    }
  return d;
}

// Where the texture is drawn at its own size the pictures agree to blending's rounding. Where it
// is scaled, both pick the nearest texel but round differently, so where a column or row of
// texels is left out differs: edges inside the sprite move by a pixel, and a thin soft edge may
// lose a shade (the displaced pixels). Turned, the copy is SDL's own turned picture, whose
// stepped edges fall a little differently. Turned by an angle, the copy is turned smoothly
// (taking the nearest texel there speckles every edge), so its pixels blend what the triangles'
// nearest texels show around them. A copy at the wrong size or the wrong way round would differ
// over most of the sprite.
TEST(RectCopyTest, CopiesDrawWhatTheTrianglesDraw) {
  SetDataRoot(TB_BINARY_DIR);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the app makes its textures
  struct Case {
    const char* what;
    const char* sprite;
    Vec2 centre, half;
    float degrees;
    Color color;
    bool mirrorX = false, mirrorY = false;
    bool scaled = false;  // the texture's size is not the drawn size, or it is turned
    enum { kWhole, kSliced, kLeftHalf } shape = kWhole;
  };
  const Color tint{1.0f, 0.6f, 0.3f, 0.7f}, white = Color::White();
  // The checker is rasterised at 128 x 128 for these sizes.
  const Case cases[] = {
      {"upright", "test_checker", {100, 100}, {64, 64}, 0, white},
      {"upright, between pixels", "test_checker", {100.3f, 99.6f}, {64, 64}, 0, white},
      {"tinted and see-through", "test_checker", {100, 100}, {64, 64}, 0, tint},
      {"mirrored across", "test_checker", {100, 100}, {64, 64}, 0, white, true},
      {"mirrored up and down", "test_checker", {100, 100}, {64, 64}, 0, white, false, true},
      {"half a turn", "test_checker", {100, 100}, {64, 64}, 180, tint},
      {"a quarter turn", "test_checker", {100, 100}, {64, 64}, 90, white},
      {"three quarters, mirrored", "test_checker", {100.5f, 99.2f}, {64, 64}, 270, tint, true},
      {"scaled", "card_back", {100, 100}, {70, 90}, 0, tint, false, false, true},
      {"scaled, a quarter turn",
       "card_back",
       {100.5f, 100},
       {51.5f, 30},
       90,
       tint,
       false,
       true,
       true},
      {"thirty degrees", "test_checker", {100, 100}, {64, 64}, 30, white, false, false, true},
      {"turned, mirrored and tinted",
       "card_back",
       {100.4f, 99.7f},
       {40, 55},
       -50,
       tint,
       true,
       false,
       true},
      {"sliced", "panel", {100.5f, 100}, {80, 45.5f}, 0, tint, false, false, true, Case::kSliced},
      {"the left half, stretched",
       "test_checker",
       {100, 100},
       {64, 64},
       0,
       white,
       false,
       false,
       true,
       Case::kLeftHalf},
      {"flat", "", {100, 100}, {70.25f, 20.5f}, 0, Color::Red()},
      {"flat and see-through", "", {100, 100}, {70, 20}, 0, Color{0.2f, 0.4f, 1.0f, 0.5f}},
  };
  for (const Case& k : cases) {
    DrawList list;
    list.clearColor = Color::Hex("#1B2233");
    AddRect(list, "test_checker", {100, 100}, {90, 90}, 0, white);  // a backdrop
    if (k.shape == Case::kSliced) {
      AddSliced(list, k.sprite, k.centre, k.half, 20, k.color);
    } else {
      DrawCommand& c =
          AddRect(list, k.sprite, k.centre, k.half, k.degrees, k.color, k.mirrorX, k.mirrorY);
      if (k.shape == Case::kLeftHalf)
        c.vertices[1].uv.x = c.vertices[2].uv.x = 0.5f;
    }
    std::vector<RectCopy> parts;
    ASSERT_TRUE(AsRectCopies(list.commands[1], 200, parts)) << k.what;
    PainterFrame copies(200, 200), triangles(200, 200);
    ASSERT_TRUE(copies.Ok() && triangles.Ok());
    DrawFrame(copies, list, true);
    DrawFrame(triangles, list, false);
    const Difference d = Compare(copies, triangles);
    const float area = 4 * k.half.x * k.half.y;
    if (k.degrees != 0 && std::fmod(k.degrees, 90.0f) != 0) {
      EXPECT_LT(d.invented, area * 0.01f) << k.what;  // measured: 0-0.2 %
    } else if (k.scaled) {  // measured: 3-20 % of the sprite's pixels, 0-3 % displaced
      EXPECT_LT(d.pixels, area * 0.25f) << k.what;
      EXPECT_LT(d.displaced, area * 0.05f) << k.what;
    } else {
      EXPECT_EQ(d.pixels, 0) << k.what;
    }
  }
  SetDataRoot({});
}

}  // namespace

// SDL's software renderer turns and mirrors a copy through temporary surfaces as big as the
// turned picture; a big sprite turned or mirrored is drawn by its triangles instead, so every
// frame of a turning maze does not make and free megabytes.
TEST(RectCopyTest, BigTurnedOrMirroredSpritesStayTriangles) {
  SetDataRoot(TB_BINARY_DIR);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  struct Case {
    const char* what;
    float degrees;
    bool mirrorX;
  } cases[] = {{"thirty degrees", 30, false}, {"a quarter turn", 90, false}, {"mirrored", 0, true}};
  for (const Case& k : cases) {
    DrawList list;
    list.clearColor = Color::Hex("#1B2233");
    AddRect(list, "test_checker", {360, 360}, {256, 256}, k.degrees, Color::White(), k.mirrorX);
    std::vector<RectCopy> parts;
    ASSERT_TRUE(AsRectCopies(list.commands[0], 720, parts)) << k.what;
    PainterFrame copies(720, 720), triangles(720, 720);
    ASSERT_TRUE(copies.Ok() && triangles.Ok());
    DrawFrame(copies, list, true);
    DrawFrame(triangles, list, false);
    EXPECT_EQ(Compare(copies, triangles).pixels, 0) << k.what;
  }
  SetDataRoot({});
}

}  // namespace tb::test
