// Bands of levels for the template rotation: consecutive, in file order, covering every level
// once, never empty while there are at least as many levels as bands, later bands never smaller.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "content/kit/bands.h"

namespace tb {
namespace {

TEST(Bands, SplitTheLevelsInOrderWithTheLargerBandsLast) {
  struct Case {
    int levels, bands;
    std::vector<size_t> sizes;
  };
  for (const Case& c : {Case{7, 3, {2, 2, 3}}, Case{6, 3, {2, 2, 2}}, Case{3, 3, {1, 1, 1}},
                        Case{2, 3, {0, 1, 1}}, Case{5, 1, {5}}}) {
    SCOPED_TRACE(std::to_string(c.levels) + " in " + std::to_string(c.bands));
    std::vector<int> all(static_cast<size_t>(c.levels));
    std::iota(all.begin(), all.end(), 0);
    std::vector<int> joined;
    for (int b = 0; b < c.bands; ++b) {
      const std::vector<int> band = kit::Band(all, b, c.bands);
      EXPECT_EQ(band.size(), c.sizes[static_cast<size_t>(b)]) << "band " << b;
      joined.insert(joined.end(), band.begin(), band.end());
    }
    EXPECT_EQ(joined, all);
    EXPECT_TRUE(kit::Band(all, c.bands, c.bands).empty());
    EXPECT_TRUE(kit::Band(all, -1, c.bands).empty());
  }
  EXPECT_EQ(kit::BandTemplateName("BooleanGame", 0), "BooleanGame");
  EXPECT_EQ(kit::BandTemplateName("BooleanGame", 1), "BooleanGame2");
}

}  // namespace
}  // namespace tb
