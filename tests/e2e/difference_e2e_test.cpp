// The difference conveyor played in the real app from the menu: a returning player who has won
// every counted game opens the bonus game, finds three differences on the moving rows with real
// taps and sees the win recorded; another run ends at a tap on a copy without the difference, with
// the fail screen shown and nothing counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/difference/difference_levels.h"
#include "shell/progress.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/difference_player.h"
#include "tests/e2e/game_flow.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

// A returning player who has won each of the counted games once and seen the story's end.
void WriteEveryCountedWin(const std::filesystem::path& folder) {
  WritePrefs(folder,
             {{"playCount", Progress::kGoal}, {"fistStartPrefs", 1}, {"Story", 1}, {"storyEnd", 1}},
             EveryCountedGameWonOnce());
}

// From the menu to a recorded win: three differences found with real taps, each find watched
// closely (the swap it starts, the next pair) or played straight through by the shared player.
void WinFromTheMenu(int seed, const std::string& difficulty, const std::string& counter,
                    bool watchEachFind) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  TempFolder prefs;
  WriteEveryCountedWin(prefs.Path());
  AutomationClient app(prefs.Path(), seed);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("expect Demo enabled true");  // every counted game won opens it
  app.Must("tap-on Demo");
  app.Must("tap-on " + difficulty);
  app.Must("frames 2");
  app.Must(std::string("expect Countdown active ") + (difficulty == "Relax" ? "false" : "true"));
  const std::string shot = "difference_" + std::to_string(seed);
  Shot(app, shot + "_start.png");

  Conveyor c = ReadConveyor(app.Dump());
  ASSERT_TRUE(c.found);
  EXPECT_EQ(c.answered, 0);
  EXPECT_GE(c.copies.size(), 18u);
  int different = 0;
  for (const ConveyorCopy& copy : c.copies)
    different += copy.sprite != c.reference;
  EXPECT_EQ(different, 1) << "exactly one copy on all rows differs";

  std::string previous = c.reference;
  if (watchEachFind) {
    previous.clear();
    for (int find = 1; find <= 3; ++find) {
      SCOPED_TRACE("difference " + std::to_string(find));
      Conveyor seen;
      TapCopy(app, true, &seen);
      EXPECT_EQ(seen.answered, find - 1);
      EXPECT_NE(seen.reference, previous) << "each find brings the next pair";
      previous = seen.reference;
      if (find == 1) {
        app.Must("frames 4");  // half way through the swap
        EXPECT_EQ(ReadConveyor(app.Dump()).swapsRunning, 1);
        Shot(app, shot + "_swap.png");
      }
      if (find < 3)
        app.Must("wait 0.3");
    }
  } else {
    WinDifference(app);
  }
  json d = app.Dump();
  c = ReadConveyor(d);
  EXPECT_EQ(c.answered, 3);
  EXPECT_EQ(c.swapsRunning, 0) << "the winning tap does not swap";
  if (watchEachFind)
    EXPECT_EQ(c.reference, previous);
  else
    EXPECT_NE(c.reference, previous) << "two finds brought two more pairs";
  EXPECT_TRUE(Active(d, "WinCanvas"));
  Shot(app, shot + "_solved.png");

  // Recorded and saved: the bonus game's counter and the play count.
  const json counts = SavedCounts(d, "Demo");
  EXPECT_EQ(counts.value(counter, -1), 1) << d["prefs"].dump();
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), Progress::kGoal + 1);

  app.Must("wait 1.5");  // the win screen's reveal
  app.Must("tap-on WinContinue");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_EQ(FindObject(d, "DifferenceGame"), nullptr) << "the game is gone after the win";
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(app.Quit(), 0);
}

TEST(DifferenceE2E, EveryCountedWinOpensTheBonusGameAndThreeFoundDifferencesWinIt) {
  WinFromTheMenu(3, "Relax", "relaxCount", true);
}

TEST(DifferenceE2E, AWinAtHardIsCountedAtHardWhileTheCountdownRuns) {
  WinFromTheMenu(8, "Hard", "hardCount", false);
}

// The last two levels, whose odd pictures are made as the file loads, are won through real taps
// by the player that reads the pictures on screen, on a phone in either orientation; each start
// takes the next level, and after the last the first comes again.
TEST(DifferenceE2E, TheLastLevelsAreWonOnPhoneScreensAndTheRotationComesRound) {
  const DifferenceLevels levels = LoadDifferenceLevels(DifferenceLevelsPath());
  const std::vector<std::string>& names = RecordOf(GameType::Demo).name;
  ASSERT_GE(names.size(), 10u);
  const char* shots = std::getenv("TB_E2E_SCREENSHOTS");
  for (const char* size : {"360x640", "844x390"}) {
    SCOPED_TRACE(size);
    TempFolder prefs;
    WritePrefs(prefs.Path(),
               {{"playCount", Progress::kGoal},
                {"fistStartPrefs", 1},
                {"Story", 1},
                {"storyEnd", 1},
                {"level.Demo", static_cast<int>(names.size()) - 2}},
               EveryCountedGameWonOnce());
    AutomationClient app(prefs.Path(), 4, {"--size", size});
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    for (size_t level = names.size() - 2; level <= names.size(); ++level) {
      const size_t place = level % names.size();
      SCOPED_TRACE("level " + std::to_string(place + 1));
      app.Must("tap-on Demo");
      app.Must("tap-on Relax");
      app.Must("frames 2");
      json d = app.Dump();
      ASSERT_EQ(TextOf(d, "LevelCaption"),
                "Level " + std::to_string(place + 1) + " of " + std::to_string(names.size()));
      // The level plays its pair and the two after it.
      const Conveyor c = ReadConveyor(d);
      bool ofLevel = false;
      for (const DifferencePair& p : LevelPairs(levels.pairs, place))
        ofLevel |= p.normal == c.reference;
      EXPECT_TRUE(ofLevel) << c.reference;
      if (place == 0)
        break;  // round again: the first level
      if (shots)
        app.Must(std::string("screenshot ") + shots + "/difference_" + size + "_" + names[place] +
                 ".png");
      WinDifference(app);
      app.Must("expect WinCanvas active true");
      app.Must("wait 1.5");  // the win screen's reveal
      app.Must("tap-on WinContinue");
      app.Must("frames 2");
    }
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(DifferenceE2E, ATapOnACopyWithoutTheDifferenceFailsTheRun) {
  TempFolder prefs;
  WriteEveryCountedWin(prefs.Path());
  AutomationClient app(prefs.Path(), 5);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("tap-on Demo");
  app.Must("tap-on Hard");
  app.Must("frames 2");
  TapCopy(app, true);
  app.Must("wait 0.3");
  const ConveyorCopy wrong = TapCopy(app, false);
  ASSERT_FALSE(wrong.name.empty());
  app.Must("frames 2");
  json d = app.Dump();
  EXPECT_TRUE(Active(d, "FailCanvas"));
  EXPECT_FALSE(Active(d, "WinCanvas"));
  EXPECT_FALSE(Active(d, "GameCanvas")) << "the countdown's bar goes with the game layer";
  const Conveyor c = ReadConveyor(d);
  EXPECT_TRUE(c.decided);
  EXPECT_EQ(c.answered, 1);
  Shot(app, "difference_failed.png");

  // Nothing counted: no win for the bonus game, the play count as it was.
  const json counts = SavedCounts(d, "Demo");
  EXPECT_EQ(counts.value("hardCount", 0), 0) << d["prefs"].dump();
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), Progress::kGoal);

  app.Must("tap-on FailContinue");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_EQ(FindObject(d, "DifferenceGame"), nullptr);
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(app.Quit(), 0);
}

// A lost run says how it was lost, a wrong tap in other words than time running out, and shows
// the odd picture of the pair being played with what differs in it. The note belongs to its run:
// another game's time-up afterwards shows the fail screen's own words.
TEST(DifferenceE2E, TheFailScreenSaysHowTheRunWasLostAndShowsTheOddPicture) {
  const DifferenceLevels levels = LoadDifferenceLevels(DifferenceLevelsPath());
  TempFolder prefs;
  WriteEveryCountedWin(prefs.Path());
  AutomationClient app(prefs.Path(), 6);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  json d = app.Dump();
  const std::string plain = TextOf(d, "FailCanvas/Panel/Body");
  auto failScreen = [&](const json& dump) {
    const json* picture = ComponentOf(dump, "FailCanvas/Panel/Picture", "Image");
    return std::make_pair(TextOf(dump, "FailCanvas/Panel/Body"),
                          picture ? (*picture)["sprite"].get<std::string>() : std::string());
  };
  const std::string plainPicture = failScreen(d).second;
  ASSERT_FALSE(plainPicture.empty());
  std::vector<std::string> said;
  for (const bool wrongTap : {true, false}) {
    SCOPED_TRACE(wrongTap ? "a wrong tap" : "time up");
    app.Must("tap-on Demo");
    app.Must("tap-on Impossible");
    app.Must("frames 2");
    if (wrongTap) {
      TapCopy(app, true);
      app.Must("wait 0.3");
    }
    d = app.Dump();
    const json* state = ComponentOf(d, "DifferenceGame", "DiffController");
    ASSERT_NE(state, nullptr);
    const std::string odd = (*state)["wrongSprite"].get<std::string>();
    if (wrongTap)
      ASSERT_FALSE(TapCopy(app, false).name.empty());
    else
      app.Must("wait 61");
    app.Must("frames 2");
    d = app.Dump();
    ASSERT_TRUE(Active(d, "FailCanvas"));
    const auto [text, picture] = failScreen(d);
    EXPECT_EQ(picture, odd) << "the odd picture is shown";
    std::string change;
    for (const DifferencePair& p : levels.pairs)
      if (p.wrong == odd)
        change = p.change;
    ASSERT_FALSE(change.empty());
    EXPECT_NE(text.find(change), std::string::npos) << text;
    said.push_back(text);
    Shot(app, std::string("difference_failed_") + (wrongTap ? "tap" : "time") + ".png");
    app.Must("tap-on FailContinue");
    app.Must("frames 2");
  }
  EXPECT_NE(said[0], said[1]) << "a wrong tap and time up read alike";

  app.Must("tap-on Memory");
  app.Must("tap-on Impossible");
  app.Must("wait 61");
  app.Must("frames 2");
  d = app.Dump();
  ASSERT_TRUE(Active(d, "FailCanvas"));
  EXPECT_EQ(failScreen(d).first, plain);
  EXPECT_EQ(failScreen(d).second, plainPicture);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
