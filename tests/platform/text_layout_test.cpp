// Text placement inside its rectangle: each alignment, the y flip and the turn point.
#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

namespace tb::test {
namespace {

TEST(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRect) {
  // A 100 x 40 block in a 300 x 200 rect at (50, 100) on a 1000 px tall screen: the rect's top
  // edge is at 1000 - 300 = 700 in top-down rows.
  struct Case {
    TextAlign align;
    float x, y;
  };
  const Case cases[] = {
      {TextAlign::TopLeft, 50, 700},      {TextAlign::Top, 150, 700},
      {TextAlign::TopRight, 250, 700},    {TextAlign::Left, 50, 780},
      {TextAlign::Center, 150, 780},      {TextAlign::Right, 250, 780},
      {TextAlign::BottomLeft, 50, 860},   {TextAlign::Bottom, 150, 860},
      {TextAlign::BottomRight, 250, 860},
  };
  for (const Case& c : cases) {
    TextPlacement p = PlaceText({50, 100}, {300, 200}, 100, 40, c.align, 1000);
    EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(p.y, c.y) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(p.w, 100);
    EXPECT_FLOAT_EQ(p.h, 40);
    // The turn point is the rect's centre (200, 800 top-down) whatever the alignment.
    EXPECT_FLOAT_EQ(p.x + p.pivotX, 200);
    EXPECT_FLOAT_EQ(p.y + p.pivotY, 800);
  }
}

}  // namespace
}  // namespace tb::test
