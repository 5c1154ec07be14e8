// The screen audit: the rules on small made-up screens, and every screen of the real app at the
// four phone sizes (portrait and landscape) measured against the legibility floor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/audit/screen_rules.h"
#include "tests/audit/screen_tour.h"

namespace tb::audit {
namespace {

using nlohmann::json;

TEST(ScreenRules, ContrastFollowsWcag) {
  struct Case {
    double fg, bg;  // grey levels
    double ratio;
  };
  const Case cases[] = {
      {1, 0, 21.0},
      {1, 1, 1.0},
      {118 / 255.0, 1, 4.54},  // #767676 on white: the lightest grey that passes
      {119 / 255.0, 1, 4.48},  // #777777 on white: just fails
  };
  for (const Case& c : cases) {
    const double ratio =
        ContrastRatio(RelativeLuminance(c.fg, c.fg, c.fg), RelativeLuminance(c.bg, c.bg, c.bg));
    EXPECT_NEAR(ratio, c.ratio, 0.01) << c.fg << " on " << c.bg;
  }
}

TEST(ScreenRules, SentencesAreFourWordsOrMore) {
  EXPECT_FALSE(IsSentence("more wins"));
  EXPECT_FALSE(IsSentence("finish the story"));
  EXPECT_TRUE(IsSentence("Tap a dot joined to the ring"));
  EXPECT_TRUE(IsSentence("  Win ten different\ngames  "));
}

// A made-up screen: a dark picture with one canvas whose objects the test adds.
struct FakeScreen {
  json dump = {{"objects", json::array()}};
  RgbaPicture picture;

  FakeScreen(int w, int h, std::uint8_t grey) {
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(static_cast<size_t>(w * h * 4), grey);
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
      picture.rgba[i] = 255;
    Add("Canvas", {}, {{{"type", "Canvas"}, {"rendering", true}, {"sortOrder", 0}}});
  }
  static json Rect(double x, double y, double w, double h) {
    return {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
  }
  void Add(const std::string& path, json rect, json components) {
    json o = {{"path", path}, {"activeInHierarchy", true}, {"components", std::move(components)}};
    if (!rect.is_null())
      o["screenRect"] = std::move(rect);
    dump["objects"].push_back(std::move(o));
  }
  void AddText(const std::string& path, json rect, const std::string& text, double px,
               double grey = 1) {
    Add(path, std::move(rect),
        {{{"type", "Text"},
          {"text", text},
          {"fontPixels", px},
          {"bold", false},
          {"color", {grey, grey, grey, 1}},
          {"enabled", true}}});
  }
  void AddButton(const std::string& path, json rect, const std::string& piece = "") {
    json components = {{{"type", "Button"}, {"enabled", true}, {"interactable", true}}};
    if (!piece.empty())
      components.push_back({{"type", piece}});
    Add(path, std::move(rect), std::move(components));
  }
  std::map<std::string, int> RulesBroken() const {
    std::map<std::string, int> out;
    for (const Violation& v : AuditScreen(dump, picture))
      ++out[v.rule];
    return out;
  }
};

TEST(ScreenRules, SmallOrFaintTextIsFlaggedUnlessCovered) {
  FakeScreen s(200, 200, 0);
  s.AddText("Canvas/Label", FakeScreen::Rect(10, 10, 100, 20), "Play", 12);
  s.AddText("Canvas/Hint", FakeScreen::Rect(10, 40, 150, 20), "Tap a pin to flip it", 13);
  s.AddText("Canvas/Faint", FakeScreen::Rect(10, 70, 100, 20), "Score", 16, 0.3);
  EXPECT_EQ(s.RulesBroken(), (std::map<std::string, int>{{"contrast", 1}, {"text size", 1}}));

  // A card drawn over all three hides them from the player.
  s.Add("Canvas/Card", FakeScreen::Rect(0, 0, 200, 200),
        {{{"type", "Image"}, {"enabled", true}, {"color", {0.2, 0.2, 0.3, 1}}}});
  EXPECT_TRUE(s.RulesBroken().empty());
}

TEST(ScreenRules, TargetsNeedTheirSizeAndRoomButCellsOfABoardMayTouch) {
  FakeScreen s(400, 400, 0);
  s.AddButton("Canvas/Small", FakeScreen::Rect(10, 10, 40, 60));
  EXPECT_EQ(s.RulesBroken(), (std::map<std::string, int>{{"target size", 1}}));

  FakeScreen board(400, 400, 0);
  board.AddButton("Canvas/Board/Cell1", FakeScreen::Rect(0, 0, 50, 50), "Tile");
  board.AddButton("Canvas/Board/Cell2", FakeScreen::Rect(50, 0, 50, 50), "Tile");
  board.AddButton("Canvas/Bar/Close", FakeScreen::Rect(104, 0, 50, 50));  // 4 px from a cell
  EXPECT_EQ(board.RulesBroken(), (std::map<std::string, int>{{"target gap", 1}}));

  // Cells too small to touch.
  FakeScreen small(400, 400, 0);
  small.AddButton("Canvas/Board/Cell1", FakeScreen::Rect(0, 0, 45, 45), "Tile");
  small.AddButton("Canvas/Board/Cell2", FakeScreen::Rect(47, 0, 45, 45), "Tile");
  EXPECT_EQ(small.RulesBroken(), (std::map<std::string, int>{{"target gap", 1}}));

  // A rotator lamp is seen, not tapped (the turn buttons move it): a piece, not a target.
  FakeScreen wheel(400, 400, 0);
  wheel.Add(
      "Canvas/Wheel/Lamp0", FakeScreen::Rect(0, 0, 40, 40),
      {{{"type", "Image"}, {"enabled", true}, {"color", {1, 1, 1, 1}}}, {{"type", "RotatorItem"}}});
  EXPECT_TRUE(wheel.RulesBroken().empty());
  wheel.Add("Canvas/Wheel/Lamp1", FakeScreen::Rect(100, 0, 40, 40),
            {{{"type", "Image"}, {"enabled", true}, {"color", {1, 1, 1, 1}}},
             {{"type", "RotatorTapped"}}});
  EXPECT_EQ(wheel.RulesBroken(), (std::map<std::string, int>{{"target size", 1}}));
}

TEST(ScreenRules, BoardPiecesNeedTheirSizeButWallsDoNot) {
  FakeScreen s(400, 400, 0);
  auto world = [&](const std::string& path, double w, double h, json components) {
    json o = {{"path", path}, {"activeInHierarchy", true}, {"components", std::move(components)}};
    o["spriteScreenRect"] = FakeScreen::Rect(100, 100, w, h);
    s.dump["objects"].push_back(std::move(o));
  };
  const json flat = {{"type", "SpriteRenderer"}, {"sprite", ""}};
  const json drawn = {{"type", "SpriteRenderer"}, {"sprite", "ball"}};
  world("Maze/Wall", 200, 20, {{{"type", "BoxCollider2D"}, {"isTrigger", false}}, flat});
  EXPECT_TRUE(s.RulesBroken().empty());
  // A ball waiting on a kinematic body is a piece to see (24 px), not a target to drag (44 px).
  world("Ball", 30, 30,
        {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
         {{"type", "CircleCollider2D"}, {"isTrigger", false}},
         drawn,
         {{"type", "BallBehaviour"}}});
  EXPECT_TRUE(s.RulesBroken().empty());
  world("Peg", 20, 20, {{{"type", "CircleCollider2D"}, {"isTrigger", false}}, drawn});
  EXPECT_EQ(s.RulesBroken(), (std::map<std::string, int>{{"piece size", 1}}));
  // A gear fixed where it stands is seen, not dragged; a loose one of its size is dragged.
  const json collider = {{"type", "CircleCollider2D"}, {"isTrigger", true}};
  world("Gears/Driver", 40, 40, {drawn, collider, {{"type", "Wheel"}, {"FixPosition", true}}});
  EXPECT_EQ(s.RulesBroken(), (std::map<std::string, int>{{"piece size", 1}}));
  world("Gears/Loose", 40, 40, {drawn, collider, {{"type", "Wheel"}, {"FixPosition", false}}});
  EXPECT_EQ(s.RulesBroken(), (std::map<std::string, int>{{"piece size", 1}, {"target size", 1}}));
}

TEST(ScreenRules, AHintsMarksArePiecesToSee) {
  FakeScreen s(400, 400, 0);
  const json image = {{"type", "Image"}, {"enabled", true}, {"color", {1, 0.8, 0.1, 1}}};
  s.Add("Canvas/HintLayer", FakeScreen::Rect(0, 0, 400, 400), json::array());
  s.Add("Canvas/HintLayer/Mark0", FakeScreen::Rect(10, 10, 30, 30), json::array({image}));
  s.Add("Canvas/HintLayer/Arrow", FakeScreen::Rect(60, 10, 200, 30), json::array({image}));
  EXPECT_TRUE(s.RulesBroken().empty());
  s.Add("Canvas/HintLayer/Mark1", FakeScreen::Rect(300, 300, 20, 20), json::array({image}));
  s.Add("Canvas/HintLayer/Arrow2", FakeScreen::Rect(60, 100, 200, 12), json::array({image}));
  EXPECT_EQ(s.RulesBroken(), (std::map<std::string, int>{{"piece size", 2}}));
}

// The whole app, screen by screen. Set TB_SCREEN_AUDIT_SHOTS to keep the screenshots.
class EveryScreen : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(EveryScreen, KeepsThePhoneFloor) {
  const ScreenSize size = GetParam();
  // The suite keeps to the smallest phone of each shape; the audit script walks all four.
  if (size.width != 360 && size.width != 640 && !std::getenv("TB_SCREEN_AUDIT"))
    GTEST_SKIP() << "the larger phones run with TB_SCREEN_AUDIT=1 (tools/scripts/screen_audit.sh)";
  const char* keep = std::getenv("TB_SCREEN_AUDIT_SHOTS");
  const std::filesystem::path shots =
      keep ? std::filesystem::path(keep)
           // a folder of this run's own: another run on the machine may audit the same size
           : std::filesystem::temp_directory_path() /
                 ("tb-audit-" + size.Name() + "-" + std::to_string(::getpid()));
  int screens = 0, violations = 0;
  TourEveryScreen(size, shots,
                  [&](const std::string& screen, const json& dump, const RgbaPicture& picture) {
                    ++screens;
                    for (const Violation& v : AuditScreen(dump, picture)) {
                      ++violations;
                      ADD_FAILURE() << size.Name() << " " << screen << ": " << v.rule << ": "
                                    << v.object << ": " << v.figure;
                    }
                  });
  EXPECT_GT(screens, 30) << "the walk ended early";
  std::printf("%s: %d screens, %d violations\n", size.Name().c_str(), screens, violations);
  if (!keep)
    std::filesystem::remove_all(shots);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, EveryScreen,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{390, 844},
                                           ScreenSize{640, 360}, ScreenSize{844, 390}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace tb::audit
