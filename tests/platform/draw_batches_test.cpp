// Draws put together by texture: the order keeps every overlapping pair as it was, gathers what
// it may, and the painter's picture is the same either way, also when the caches drop textures
// in the middle of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/render/draw_batches.h"
#include "engine/render/sdl_painter.h"
#include "tests/platform/painter_frame.h"
#include "tests/platform/text_command.h"

namespace tb::test {
namespace {

struct Item {
  int texture;
  DrawBox box;
};

std::vector<size_t> OrderOf(const std::vector<Item>& items) {
  static const int ids[128] = {};  // texture identities: addresses
  DrawBatcher batcher;
  for (const Item& it : items)
    batcher.Add(&ids[it.texture], it.box);
  return batcher.Order();
}

DrawBox Box(float x, float y, float w = 10, float h = 10) {
  return {x, y, x + w, y + h};
}

TEST(DrawBatchesTest, GathersWhatNothingInBetweenOverlaps) {
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::vector<size_t> order;
  };
  // Two tiles side by side, each a background (0), an icon (1 and 2) and a star (3) over both.
  const std::vector<Item> tiles = {{0, Box(0, 0, 50, 50)},  {1, Box(10, 10)},
                                   {3, Box(5, 30, 40, 10)}, {0, Box(60, 0, 50, 50)},
                                   {2, Box(70, 10)},        {3, Box(65, 30, 40, 10)}};
  const Case cases[] = {
      {"apart: the later joins the earlier",
       {{0, Box(0, 0)}, {1, Box(20, 0)}, {0, Box(40, 0)}},
       {0, 2, 1}},
      {"only touching is apart", {{0, Box(0, 0)}, {1, Box(10, 0)}, {0, Box(20, 0)}}, {0, 2, 1}},
      // The last cannot come before the middle one, so the first moves after it instead.
      {"over what is between: the earlier moves later",
       {{0, Box(0, 0)}, {1, Box(20, 0)}, {0, Box(25, 5)}},
       {1, 0, 2}},
      {"over both sides: nothing moves",
       {{0, Box(0, 0)}, {1, Box(5, 5)}, {0, Box(10, 10)}},
       {0, 1, 2}},
      {"under the first of another texture",
       {{0, Box(0, 0)}, {1, Box(0, 0)}, {0, Box(0, 20)}, {1, Box(40, 0)}, {0, Box(60, 0)}},
       {0, 2, 4, 1, 3}},
      // Backgrounds move earlier and the stars later; the icons stay between.
      {"tiles", tiles, {0, 3, 1, 2, 5, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrderOf(c.items), c.order) << c.what;
}

TEST(DrawBatchesTest, LooksAcrossABoundedNumberOfRuns) {
  std::vector<Item> items = {{0, Box(0, 0)}};
  for (int i = 0; i < static_cast<int>(DrawBatcher::kLookAcross); ++i)
    items.push_back({1 + i, Box(20.0f + 20 * i, 0)});
  items.push_back({0, Box(0, 40)});
  const std::vector<size_t> order = OrderOf(items);
  // As many runs of other textures between them: too far to look across either way.
  EXPECT_EQ(order.front(), 0u);
  EXPECT_EQ(order.back(), items.size() - 1);
}

// Random scenes: every pair of draws that overlap keeps its order, each draw comes once, and
// the texture never changes more often than before.
TEST(DrawBatchesTest, KeepsEveryOverlappingPairInOrder) {
  std::mt19937 random(7);
  for (int scene = 0; scene < 300; ++scene) {
    std::vector<Item> items(2 + random() % 60);
    for (Item& it : items) {
      it.texture = static_cast<int>(random() % 5);
      it.box = Box(static_cast<float>(random() % 200), static_cast<float>(random() % 200),
                   static_cast<float>(1 + random() % 40), static_cast<float>(1 + random() % 40));
    }
    const std::vector<size_t> order = OrderOf(items);
    ASSERT_EQ(order.size(), items.size());
    std::vector<size_t> place(items.size(), items.size());
    for (size_t p = 0; p < order.size(); ++p) {
      ASSERT_LT(order[p], items.size());
      ASSERT_EQ(place[order[p]], items.size()) << "drawn twice";
      place[order[p]] = p;
    }
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = i + 1; j < items.size(); ++j)
        if (items[i].box.Overlaps(items[j].box)) {
          ASSERT_LT(place[i], place[j]) << "scene " << scene << ": " << i << " and " << j;
        }
    auto changes = [&](auto at) {
      int n = 0;
      for (size_t p = 0; p < items.size(); ++p)
        n += p == 0 || items[at(p)].texture != items[at(p - 1)].texture;
      return n;
    };
    EXPECT_LE(changes([&](size_t p) { return order[p]; }), changes([](size_t p) { return p; }));
  }
}

// Tiles as the menu draws them (a flat background, a sprite, a label, a row of the same mark),
// with a turned label across two tiles and a see-through flat over a sprite.
DrawList Tiles() {
  DrawList list;
  list.screenWidth = 240, list.screenHeight = 160;
  const char* icons[] = {"card_back", "test_checker", "card_back"};
  for (int i = 0; i < 3; ++i) {
    const float x = 10.0f + 75 * i;
    const Vec2 bg[4] = {{x, 40}, {x + 70, 40}, {x + 70, 120}, {x, 120}};
    list.AddQuad("", bg, Color::Hex(i == 1 ? "#F5A623" : "#4A90E2"), {70, 80});
    const Vec2 icon[4] = {{x + 15, 70}, {x + 55, 70}, {x + 55, 110}, {x + 15, 110}};
    list.AddQuad(icons[i], icon, Color::White(), {40, 40});
    AddText(list, i == 1 ? "Pairs" : "Gears", {x, 50}, {70, 20}, 14);
    for (int s = 0; s < 3; ++s) {
      const Vec2 star[4] = {{x + 10 + 18 * s, 42},
                            {x + 24 + 18 * s, 42},
                            {x + 24 + 18 * s, 56},
                            {x + 10 + 18 * s, 56}};
      list.AddQuad("check", star, Color::Hex("#FFFFFFA0"), {14, 14});
    }
  }
  AddText(list, "Across", {60, 60}, {120, 30}, 20).angle = 30;
  const Vec2 veil[4] = {{160, 80}, {230, 80}, {230, 100}, {160, 100}};
  list.AddQuad("", veil, Color::Hex("#00000080"), {70, 20});
  return list;
}

TEST(DrawBatchesTest, PaintsTheSamePictureWithFewerTextureChanges) {
  SetDataRoot(TB_BINARY_DIR);
  const DrawList list = Tiles();
  PainterFrame inOrder(240, 160), batched(240, 160);
  ASSERT_TRUE(inOrder.Ok() && batched.Ok()) << SDL_GetError();
  inOrder.Painter().BatchByTexture(false);
  inOrder.Draw(list);
  batched.Draw(list);
  EXPECT_EQ(batched.Pixels(), inOrder.Pixels());
  EXPECT_LT(batched.Painter().TextureChanges(), inOrder.Painter().TextureChanges());

  // Caches holding one texture drop each one as soon as the next is looked up; the batched
  // frame still draws every one it looked up.
  for (PainterFrame* f : {&inOrder, &batched}) {
    f->Painter().Sprites().SetLimits(1, 1u << 30);
    f->Painter().Texts().SetLimits(1, 1u << 30);
  }
  inOrder.Draw(list);
  batched.Draw(list);
  EXPECT_EQ(batched.Pixels(), inOrder.Pixels());
  SetDataRoot({});
}

}  // namespace
}  // namespace tb::test
