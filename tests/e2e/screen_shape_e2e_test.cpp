// The shell's screens at phone sizes in both shapes, from the running app's dump: the menu's
// tiles reflow into more columns on a landscape screen and fill a tall portrait one, and the
// difficulty choices and the buttons of the question asked before leaving a game stand side by side
// there, each whole on the screen and clear of the others; notices over a game sit in the middle of
// the room under its bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/game_data.h"
#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

struct Box {
  double x, y, w, h;
  double Right() const { return x + w; }
  double Top() const { return y + h; }
};

Box BoxOf(const json& dump, const std::string& name) {
  const json* o = FindObject(dump, name);
  if (!o || !o->contains("screenRect")) {
    ADD_FAILURE() << "no " << name << " on screen";
    return {0, 0, 0, 0};
  }
  const json& r = (*o)["screenRect"];
  return {r["x"].get<double>(), r["y"].get<double>(), r["width"].get<double>(),
          r["height"].get<double>()};
}

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
}

struct Shape {
  const char* size;
  int width, height;
  int menuColumns;
};

class ScreenShape : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShape, TheShellScreensUseTheWholeScreen) {
  const Shape shape = GetParam();
  const bool landscape = shape.width > shape.height;
  TempFolder prefs;
  WritePrefs(prefs.Path(),
             {{"playCount", 10}, {"fistStartPrefs", 1}, {"Story", 1}, {"storyEnd", 1}},
             EveryCountedGameWonOnce());
  AutomationClient app(prefs.Path(), 1, {"--size", shape.size});
  ASSERT_TRUE(app.Running());
  app.Must("frames 3");
  json d = app.Dump();
  // Kept clear of the screen's edges: a third of the reference's 48 units on the smallest phone.
  constexpr double kClear = 15;
  auto inside = [&](const Box& b, const std::string& name) {
    EXPECT_GE(b.x, kClear) << name;
    EXPECT_GE(b.y, kClear) << name;
    EXPECT_LE(b.Right(), shape.width - kClear) << name;
    EXPECT_LE(b.Top(), shape.height - kClear) << name;
  };

  const json* grid = FindObject(d, "MainCanvas/Tiles");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ((*FindComponent(*grid, "GridReflow"))["columns"], shape.menuColumns);
  std::vector<Box> tiles;
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    const std::string name = GameData::GameTypeName(static_cast<GameType>(i));
    tiles.push_back(BoxOf(d, "Tiles/" + name + "Tile/" + name));
    inside(tiles.back(), name);
    EXPECT_GE(tiles.back().w, 44) << name;
  }
  for (size_t i = 0; i < tiles.size(); ++i)
    for (size_t j = i + 1; j < tiles.size(); ++j)
      EXPECT_FALSE(Overlap(tiles[i], tiles[j])) << i << " and " << j;
  // The Bonus badge stands astride its own tile's top edge, clear of every other tile.
  const Box badge = BoxOf(d, "DemoTile/Demo/Badge");
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    if (static_cast<GameType>(i) != GameType::Demo) {
      EXPECT_FALSE(Overlap(badge, tiles[static_cast<size_t>(i)])) << "the badge and tile " << i;
    }
  }
  if (!landscape) {
    // The tiles take the height between the counts and the hint: no empty bands on a tall phone.
    double top = 0, bottom = shape.height;
    for (const Box& t : tiles) {
      top = std::max(top, t.Top());
      bottom = std::min(bottom, t.y);
    }
    EXPECT_LE(BoxOf(d, "MainCanvas/Stats").y - top, 24) << "band over the tiles";
    EXPECT_LE(bottom - BoxOf(d, "MainCanvas/HintOld").Top(), 24) << "band under the tiles";
  }
  for (const char* part : {"MainCanvas/Title", "MainCanvas/Mute", "MainCanvas/Stats",
                           "MainCanvas/Progress", "MainCanvas/HintOld"}) {
    const Box b = BoxOf(d, part);
    inside(b, part);
    for (const Box& t : tiles)
      EXPECT_FALSE(Overlap(b, t)) << part << " lies over a tile";
  }

  // The three difficulties: a column in portrait, a row in landscape.
  app.Must("tap-on Memory");
  app.Must("frames 2");
  d = app.Dump();
  const Box relax = BoxOf(d, "Relax"), hard = BoxOf(d, "Hard"), impossible = BoxOf(d, "Impossible");
  for (const Box& b :
       {relax, hard, impossible, BoxOf(d, "DifficultyBack"), BoxOf(d, "DifficultyCanvas/Title")})
    inside(b, "a difficulty screen part");
  if (landscape) {
    EXPECT_EQ(relax.y, hard.y);
    EXPECT_LT(relax.Right(), hard.x);
    EXPECT_LT(hard.Right(), impossible.x);
  } else {
    EXPECT_EQ(relax.x, hard.x);
    EXPECT_GT(relax.y, hard.Top());
    EXPECT_GT(hard.y, impossible.Top());
    // The column takes the room between the title and Back: no wide empty bands beside it.
    const Box title = BoxOf(d, "DifficultyCanvas/Title"), back = BoxOf(d, "DifficultyBack");
    EXPECT_GT(title.y, relax.Top());
    EXPECT_GT(impossible.y, back.Top());
    EXPECT_LE(title.y - relax.Top(), 0.1 * shape.height) << "band under the title";
    EXPECT_LE(impossible.y - back.Top(), 0.1 * shape.height) << "band over Back";
  }

  // The question before leaving: Keep playing above Leave in portrait, beside it in landscape.
  app.Must("tap-on Relax");
  app.Must("frames 2");
  app.Must("tap-on Board/Card0");
  app.Must("tap-on GameCanvas/Bar/Close");
  app.Must("frames 2");
  d = app.Dump();
  const Box stay = BoxOf(d, "KeepPlaying"), leave = BoxOf(d, "LeaveGame");
  inside(BoxOf(d, "LeaveConfirm/Panel"), "the question");
  // A notice over a game, on a landscape screen: in the middle of the space under the top bar,
  // not of the whole screen (whose upper part the bar takes).
  const double barBottom = BoxOf(d, "GameCanvas/Bar").y;
  auto underTheBar = [&](const Box& panel, const std::string& name) {
    if (!landscape)
      return;
    EXPECT_LT(panel.Top(), barBottom) << name;
    EXPECT_NEAR(panel.y, barBottom - panel.Top(), 2) << name;
  };
  underTheBar(BoxOf(d, "LeaveConfirm/Panel"), "the question");
  app.Must("background on");
  underTheBar(BoxOf(app.Dump(), "PausedCanvas/Panel"), "the paused card");
  app.Must("background off");
  EXPECT_FALSE(Overlap(stay, leave));
  EXPECT_GT(stay.w, leave.w) << "staying is the wide button";
  if (landscape)
    EXPECT_LT(leave.Right(), stay.x) << "Leave at the left, Keep playing at the right";
  else
    EXPECT_GT(stay.y, leave.Top()) << "Keep playing above Leave";
  app.Must("tap-on LeaveGame");
  EXPECT_EQ(app.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PhoneSizes, ScreenShape,
    ::testing::Values(Shape{"360x640", 360, 640, 3}, Shape{"390x844", 390, 844, 3},
                      Shape{"640x360", 640, 360, 4}, Shape{"844x390", 844, 390, 4}),
    [](const auto& info) { return std::string(info.param.size).replace(3, 1, "_"); });

}  // namespace
}  // namespace tb::e2e
