// The fonts the app ships are cut to the characters its texts hold: every text the menu, each
// game and the content files can show draws with them without a missing glyph, and a character
// outside the cut is reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "content/content.h"
#include "engine/core/assets.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/sdl_painter.h"
#include "engine/ui/text.h"
#include "shell/game_controller.h"
#include "shell/singleton_base.h"
#include "tests/content/app_texts.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

void StringsIn(const nlohmann::json& value, std::set<std::string>& out) {
  if (value.is_string()) {
    out.insert(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const auto& item : value)
      StringsIn(item, out);
  }
}

// Every string in the content files (names, how-to-play cards, messages).
std::set<std::string> ContentStrings() {
  std::set<std::string> strings;
  for (const auto& entry : fs::recursive_directory_iterator(ContentPath(""))) {
    if (entry.path().extension() != ".json")
      continue;
    std::ifstream in(entry.path());
    StringsIn(nlohmann::json::parse(in), strings);
  }
  return strings;
}

class ShippedFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataRoot(TB_BINARY_DIR);
    // Drawn with the cut fonts the build made, not a system copy.
    for (const auto& [cutName, fullName] :
         {std::pair{"DejaVuSansCut.ttf", "DejaVuSans.ttf"},
          std::pair{"DejaVuSansCut-Bold.ttf", "DejaVuSans-Bold.ttf"}}) {
      const fs::path cut = AssetPath(std::string("fonts/") + cutName);
      const fs::path full = fs::path("/usr/share/fonts/truetype/dejavu") / fullName;
      ASSERT_TRUE(fs::exists(cut)) << cut;
      ASSERT_LT(fs::file_size(cut) * 4, fs::file_size(full)) << cut << " is not cut";
    }
    ASSERT_TRUE(platform_.Init(
        PlatformOptions{.headless = true, .headlessWidth = 64, .headlessHeight = 64}));
  }
  void TearDown() override { SetDataRoot({}); }

  // Draws each text in both weights; the errors logged.
  std::vector<std::string> Draw(const std::set<std::string>& texts) {
    DrawList list;
    for (const std::string& text : texts) {
      for (bool bold : {false, true}) {
        DrawCommand& c = list.commands.emplace_back();
        c.kind = DrawCommand::Kind::Text;
        c.text = text;
        c.fontPixels = 20;
        c.bold = bold;
        c.color = Color::White();
        c.rectSize = {64, 64};
      }
    }
    LogCapture log;
    platform_.Present(list);
    return log.Errors();
  }

  HeadlessPlatform platform_;
};

TEST_F(ShippedFontTest, EveryTextTheAppShowsHasItsGlyphs) {
  std::set<std::string> texts = test_texts::AppTexts();
  const size_t sceneTexts = texts.size();
  texts.merge(ContentStrings());
  EXPECT_GT(sceneTexts, 80u) << "the menu and the games hold their texts";
  EXPECT_GT(texts.size(), sceneTexts + 100) << "the content files hold theirs";
  const std::vector<std::string> errors = Draw(texts);
  EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

TEST_F(ShippedFontTest, ACharacterOutsideTheCutIsReportedOncePerWeight) {
  const std::vector<std::string> first = Draw({"Go \xE4\xB8\xAD", "\xE4\xB8\xAD!"});
  ASSERT_EQ(first.size(), 2u);  // regular and bold, once each
  EXPECT_NE(first[0].find("U+4E2D"), std::string::npos) << first[0];
  EXPECT_TRUE(Draw({"again \xE4\xB8\xAD"}).empty()) << "said once";
}

}  // namespace
}  // namespace tb
