// One font per weight, resized for each text: what it draws at a size is what a font opened at
// that size draws, whatever sizes it was set to before, and a cache adopting a worker's fonts
// keeps one of each weight.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_fonts.h"

namespace tb::test {
namespace {

class TextFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataRoot(TB_BINARY_DIR);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override {
    TTF_Quit();
    SetDataRoot({});
  }
};

// The text's pixels with its size, or empty when it did not render.
std::vector<Uint32> Pixels(TTF_Font* font, const std::string& text) {
  std::vector<Uint32> out;
  if (SDL_Surface* s = RenderText(font, text, 300, TextAlign::Center)) {
    out.push_back(static_cast<Uint32>(s->w));
    out.push_back(static_cast<Uint32>(s->h));
    for (int y = 0; y < s->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
  }
  return out;
}

TEST_F(TextFontsTest, ResizedFontDrawsAsAFreshOne) {
  struct Step {
    int pixels;
    bool bold;
  };
  const Step steps[] = {{40, true}, {18, true}, {18, false}, {27, true}, {40, true}, {11, false}};
  const std::string text = "Tinkerbox: Lock Pick 0/10, AV To y.";
  TextFonts fonts;
  TTF_Font* weights[2] = {nullptr, nullptr};
  for (const Step& s : steps) {
    TTF_Font* shared = fonts.At(s.pixels, s.bold);
    ASSERT_NE(shared, nullptr) << TTF_GetError();
    TTF_Font*& weight = weights[s.bold ? 1 : 0];
    if (!weight)
      weight = shared;
    EXPECT_EQ(shared, weight) << "one font per weight";
    TTF_Font* fresh = OpenTextFont(s.pixels, s.bold);
    ASSERT_NE(fresh, nullptr);
    const std::vector<Uint32> want = Pixels(fresh, text);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(Pixels(shared, text), want) << s.pixels << (s.bold ? " px bold" : " px");
    EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(fresh));
    TTF_CloseFont(fresh);
  }
  EXPECT_NE(weights[0], weights[1]);
}

TEST_F(TextFontsTest, AdoptsOnlyWeightsNotTriedYet) {
  TextFonts mine, worker;
  TTF_Font* regular = mine.At(20, false);
  TTF_Font* workerRegular = worker.At(30, false);
  TTF_Font* workerBold = worker.At(30, true);
  ASSERT_TRUE(regular && workerRegular && workerBold);
  mine.Adopt(worker);
  EXPECT_EQ(mine.At(20, false), regular);  // kept its own
  EXPECT_EQ(mine.At(30, true), workerBold);
  // The worker's are gone from it: asked again, it opens a font of its own.
  TTF_Font* reopened = worker.At(30, true);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Pixels(reopened, "Bonus"), Pixels(mine.At(30, true), "Bonus"));
}

}  // namespace
}  // namespace tb::test
