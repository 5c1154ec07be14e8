// The how-to-play cards and the paused screen in the real app, through real taps: every game
// opens with its card once, "?" brings it back, a card holds the countdown and keeps the games
// that read the pointer themselves still; going to the background pauses the countdown and the
// music, shows the paused screen and takes no input until the app is back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "content/howto/how_to_loader.h"
#include "engine/i18n/string_table.h"
#include "shell/game_data.h"
#include "shell/how_to_card.h"
#include "shell/progress.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/boolean_player.h"
#include "tests/e2e/labyrinth_player.h"
#include "tests/e2e/slider_player.h"
#include "tests/e2e/wheel_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

// A returning player with every game open who has never seen a card.
void WriteEverythingOpen(const std::filesystem::path& folder) {
  WritePrefs(folder,
             {{"playCount", Progress::kGoal}, {"fistStartPrefs", 1}, {"Story", 1}, {"storyEnd", 1}},
             EveryCountedGameWonOnce());
}

float CountdownLeft(const json& dump) {
  const json* o = FindObject(dump, "Services/TimeController");
  const json* timer = o ? FindComponent(*o, "TimeController") : nullptr;
  return timer ? (*timer)["currentTime"].get<float>() : -1;
}

std::string At(std::pair<double, double> p) {
  return std::to_string(p.first) + " " + std::to_string(p.second);
}

double Distance(std::pair<double, double> a, std::pair<double, double> b) {
  return std::hypot(a.first - b.first, a.second - b.second);
}

TEST(HowToE2E, EveryGameOpensWithItsCardOnceAndTheQuestionMarkBringsItBack) {
  const std::vector<HowToPage> pages = LoadHowToCards(HowToCardsPath());
  TempFolder prefs;
  WriteEverythingOpen(prefs.Path());
  AutomationClient app(prefs.Path(), 3, {}, /*howToSeen=*/false);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    const std::string name = GameData::GameTypeName(static_cast<GameType>(i));
    const std::string key = HowToCard::SeenKey(static_cast<GameType>(i));
    SCOPED_TRACE(name);
    app.Must("tap-on " + name);
    app.Must("tap-on Hard");
    app.Must("frames 2");
    const json d = app.Dump();
    ASSERT_TRUE(Active(d, "HowToCard"));
    EXPECT_FALSE(d["prefs"]["ints"].contains(key)) << "seen only once put away";
    app.Must("expect HowToCard/Panel/Title text \"" + Str(pages[static_cast<size_t>(i)].title) +
             "\"");
    app.Must("expect HowToCard/Panel/Picture sprite " + pages[static_cast<size_t>(i)].picture);
    Shot(app, "howto_" + name + ".png");
    const float left = CountdownLeft(d);
    app.Must("wait 2");
    EXPECT_EQ(CountdownLeft(app.Dump()), left) << "the card holds the countdown";

    app.Must("tap-on HowToCard/Panel/GotIt");
    app.Must("expect HowToCard active false");
    app.Must("expect prefs pref:" + key + " 1");
    app.Must("wait 1");
    EXPECT_LT(CountdownLeft(app.Dump()), left);

    app.Must("tap-on GameCanvas/Bar/Help");
    app.Must("expect HowToCard active true");
    const float again = CountdownLeft(app.Dump());
    app.Must("wait 1");
    EXPECT_EQ(CountdownLeft(app.Dump()), again);
    app.Must("tap-on HowToCard");
    app.Must("expect HowToCard active false");

    app.Must("tap-on GameCanvas/Bar/Close");
    app.Must("tap-on " + name);
    app.Must("tap-on Relax");
    app.Must("frames 2");
    app.Must("expect GameCanvas active true");
    app.Must("expect HowToCard active false");  // seen once, never again by itself
    app.Must("tap-on GameCanvas/Bar/Close");
  }
  EXPECT_EQ(app.Quit(), 0);
}

// The wheels, the boolean pieces, the labyrinth's rings and the slider's blocks follow the pointer
// themselves, under any layer: a card over them must keep them still (the press and release that
// land on the card are a tap that puts it away), and once it is put away they follow again.
TEST(HowToE2E, ACardKeepsGamesThatReadThePointerStill) {
  TempFolder prefs;
  WriteEverythingOpen(prefs.Path());
  AutomationClient app(prefs.Path(), 4, {}, /*howToSeen=*/false);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");

  // Presses on the first loose gear, moves, and says whether it came along.
  auto gearFollows = [&]() {
    const WheelScreen before = ReadWheels(app.Dump());
    for (size_t i = 0; i < before.board.wheels.size(); ++i) {
      if (before.board.wheels[i].fixed)
        continue;
      const auto from = before.wheelAt[i];
      const std::pair<double, double> to{from.first + 160, from.second + 160};
      app.Must("press " + At(from));
      app.Must("move " + At(to));
      const WheelScreen held = ReadWheels(app.Dump());
      app.Must("release " + At(to));
      return Distance(held.wheelAt[i], from) > 80;
    }
    ADD_FAILURE() << "no loose gear";
    return false;
  };
  app.Must("tap-on Wheel");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  app.Must("expect HowToCard active true");
  EXPECT_FALSE(gearFollows());
  // The press and release landed on the card: a tap that put it away.
  app.Must("expect HowToCard active false");
  EXPECT_TRUE(gearFollows());
  app.Must("tap-on GameCanvas/Bar/Close");
  app.Must("tap-on LeaveGame");  // the board was played: leaving asks first

  auto pieceFollows = [&]() {
    // By name: a held piece is lifted onto another layer, so its path changes.
    const auto from = ReadBooleanBoard(app.Dump()).pieceAt[0];
    const std::pair<double, double> to{from.first + 150, from.second + 150};
    app.Must("press " + At(from));
    app.Must("move " + At(to));
    const auto held = ReadBooleanBoard(app.Dump()).pieceAt[0];
    app.Must("release " + At(to));
    return Distance(held, from) > 80;
  };
  app.Must("tap-on Boolean");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  app.Must("expect HowToCard active true");
  EXPECT_FALSE(pieceFollows());
  app.Must("expect HowToCard active false");
  EXPECT_TRUE(pieceFollows());
  app.Must("tap-on GameCanvas/Bar/Close");
  app.Must("tap-on LeaveGame");  // the board was played: leaving asks first

  auto ringTurns = [&]() {
    const LabyrinthView before = ReadLabyrinth(app.Dump());
    DragRing(app, before, 1, 60);
    const LabyrinthView after = ReadLabyrinth(app.Dump());
    return after.ringAngles != before.ringAngles;
  };
  app.Must("tap-on Labyrinth");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  app.Must("expect HowToCard active true");
  EXPECT_FALSE(ringTurns());
  app.Must("expect HowToCard active false");
  EXPECT_TRUE(ringTurns());
  app.Must("tap-on GameCanvas/Bar/Close");
  app.Must("tap-on LeaveGame");  // the board was played: leaving asks first

  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  auto blockIsTaken = [&]() {
    const SliderOnScreen s = ReadSlider(app.Dump(), layouts);
    if (!s.found) {
      ADD_FAILURE() << "no slider on screen";
      return false;
    }
    const Vec2 at = s.ToScreen(s.BlockCentre(0));
    app.Must(PointerAt("press", at));
    app.Must(PointerAt("move", at + Vec2{s.pixelsPerCell / 4, s.pixelsPerCell / 4}));
    const bool held = !ReadSlider(app.Dump(), layouts).held.empty();
    app.Must(PointerAt("release", at));
    return held;
  };
  app.Must("tap-on Slider");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  app.Must("expect HowToCard active true");
  EXPECT_FALSE(blockIsTaken());
  app.Must("expect HowToCard active false");
  EXPECT_TRUE(blockIsTaken());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(HowToE2E, AwayTheGamePausesVisiblyAndTakesNoInputUntilItIsBack) {
  TempFolder prefs;
  WriteEverythingOpen(prefs.Path());
  AutomationClient app(prefs.Path(), 5);  // cards seen: straight into the game
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("tap-on Memory");
  app.Must("tap-on Hard");
  app.Must("wait 1");
  app.Must("expect PausedCanvas active false");

  json answer = app.Must("background on");
  EXPECT_EQ(answer["background"], true);
  EXPECT_EQ(answer["audioPaused"], true);
  app.Must("expect PausedCanvas active true");
  Shot(app, "paused.png");
  const float left = CountdownLeft(app.Dump());
  app.Must("wait 3");
  EXPECT_EQ(CountdownLeft(app.Dump()), left) << "the countdown waits while the app is away";
  // Neither a tap nor the back key reaches the game behind the paused screen; tap-on says so.
  const json d = app.Dump();
  const auto [closeX, closeY] = ScreenCentre(*FindObject(d, "GameCanvas/Bar/Close"));
  app.Must("tap " + std::to_string(closeX) + " " + std::to_string(closeY));
  const json covered = app.Send("tap-on GameCanvas/Bar/Close");
  EXPECT_EQ(covered.value("ignored", ""), "covered") << covered.dump();
  app.Must("key Escape");
  app.Must("expect GameCanvas active true");

  answer = app.Must("background off");
  EXPECT_EQ(answer["background"], false);
  EXPECT_EQ(answer["audioPaused"], false);
  app.Must("expect PausedCanvas active false");
  app.Must("wait 1");
  EXPECT_LT(CountdownLeft(app.Dump()), left);
  EXPECT_FALSE(app.Send("background maybe").value("ok", true));
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
