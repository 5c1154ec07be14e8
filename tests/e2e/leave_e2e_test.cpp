// Leaving a run in the real app, through real taps and the back key: a board not yet touched is
// left at once; a touched one asks "Leave this game?" and the game waits while it asks (countdown
// and input held); staying carries on where it was and a second back leaves. Once the run has
// its result nothing asks, and leaving never adds a result.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/memory_player.h"
#include "tests/e2e/wheel_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

// A returning player with every game open, past the one-time screens.
void WriteEverythingOpen(const std::filesystem::path& folder) {
  WritePrefs(folder, {{"playCount", 10}, {"fistStartPrefs", 1}, {"Story", 1}, {"storyEnd", 1}},
             EveryCountedGameWonOnce());
}

const json& Component(const json& dump, const std::string& object, const std::string& type) {
  static const json kNone = json::object();
  const json* o = FindObject(dump, object);
  const json* c = o ? FindComponent(*o, type) : nullptr;
  return c ? *c : kNone;
}
float CountdownLeft(const json& dump) {
  return Component(dump, "Services/TimeController", "TimeController").value("currentTime", -1.0f);
}
std::string RunState(const json& dump) {
  return Component(dump, "Services/GameController", "GameController").value("runState", "");
}
bool Touched(const json& dump) {
  return Component(dump, "Services/GameController", "GameController").value("runTouched", false);
}
int PlayCount(const json& dump) {
  return dump["prefs"]["ints"].value("playCount", -1);
}

std::string At(std::pair<double, double> p) {
  return std::to_string(p.first) + " " + std::to_string(p.second);
}

// The three ways out of a running game.
struct Way {
  const char* name;
  const char* command;
};
constexpr Way kWaysOut[] = {
    {"the close X", "tap-on GameCanvas/Bar/Close"},
    {"the back arrow", "tap-on GameCanvas/Bar/Back"},
    {"the back key", "key Escape"},
};

void StartPairs(AutomationClient& app, const char* difficulty) {
  app.Must("tap-on Memory");
  app.Must(std::string("tap-on ") + difficulty);
  app.Must("frames 2");
  app.Must("expect GameCanvas active true");
}

TEST(LeaveE2E, ABoardNotYetTouchedIsLeftAtOnce) {
  TempFolder prefs;
  WriteEverythingOpen(prefs.Path());
  AutomationClient app(prefs.Path(), 2, {}, /*howToSeen=*/false);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  for (const Way& way : kWaysOut) {
    SCOPED_TRACE(way.name);
    StartPairs(app, "Hard");
    // Taps on the how-to card and on the bar are not moves on the board.
    if (Active(app.Dump(), "HowToCard"))
      app.Must("tap-on HowToCard/Panel/GotIt");
    app.Must("tap-on GameCanvas/Bar/Help");
    app.Must("tap-on HowToCard");
    app.Must("wait 1");
    json d = app.Dump();
    ASSERT_EQ(RunState(d), "playing");
    EXPECT_FALSE(Touched(d));
    app.Must(way.command);
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_FALSE(Active(d, "LeaveConfirm"));
    EXPECT_FALSE(Active(d, "GameCanvas"));
    EXPECT_TRUE(Active(d, "MainCanvas"));
    EXPECT_EQ(RunState(d), "no run");
  }
  EXPECT_EQ(app.Quit(), 0);
}

// Each way out asks, with the game held; Keep playing goes on from where the game was, a second
// back leaves, and so does Leave. A run left counts nothing.
TEST(LeaveE2E, ATouchedBoardAsksOnceAndWaitsWhileItAsks) {
  TempFolder prefs;
  WriteEverythingOpen(prefs.Path());
  AutomationClient app(prefs.Path(), 3);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  json d = app.Dump();
  const json countsBefore = SavedCounts(d, "Memory");
  const int playsBefore = PlayCount(d);

  StartPairs(app, "Hard");
  const std::string game = CurrentGameName(app.Dump());
  app.Must("wait 0.5");
  app.Must("tap-on Board/Card0");  // turns a card: the run is started
  app.Must("wait 0.5");
  d = app.Dump();
  ASSERT_TRUE(Touched(d));

  for (size_t i = 0; i < std::size(kWaysOut); ++i) {
    SCOPED_TRACE(kWaysOut[i].name);
    app.Must(kWaysOut[i].command);
    app.Must("frames 2");
    d = app.Dump();
    ASSERT_TRUE(Active(d, "LeaveConfirm"));
    EXPECT_TRUE(Active(d, "GameCanvas"));
    EXPECT_EQ(RunState(d), "playing");
    const float left = CountdownLeft(d);
    app.Must("wait 2");
    EXPECT_EQ(CountdownLeft(app.Dump()), left) << "the question holds the countdown";
    // The question covers the bar and the board: nothing behind it takes a tap.
    EXPECT_EQ(app.Send("tap-on GameCanvas/Bar/Close").value("ignored", ""), "covered");
    EXPECT_EQ(app.Send("tap-on Board/Card2").value("ignored", ""), "covered");
    app.Must("tap-on KeepPlaying");
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_FALSE(Active(d, "LeaveConfirm"));
    EXPECT_EQ(CurrentGameName(d), game) << "staying keeps the same board";
    // Only the frames of the tap itself have passed.
    EXPECT_NEAR(CountdownLeft(d), left, 0.1) << "the countdown goes on from where it was";
    app.Must("wait 1");
    EXPECT_LT(CountdownLeft(app.Dump()), left);
  }

  // A second back confirms.
  app.Must("key Escape");
  app.Must("expect LeaveConfirm active true");
  app.Must("key Escape");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_FALSE(Active(d, "LeaveConfirm"));
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(RunState(d), "no run");
  EXPECT_EQ(CurrentGameName(d), "");

  // Leave, from the X and from the back arrow, in a new run that starts untouched.
  for (const char* way : {"tap-on GameCanvas/Bar/Close", "tap-on GameCanvas/Bar/Back"}) {
    SCOPED_TRACE(way);
    StartPairs(app, "Relax");
    EXPECT_FALSE(Touched(app.Dump())) << "each run starts untouched";
    app.Must("tap-on Board/Card1");
    app.Must(way);
    app.Must("expect LeaveConfirm active true");
    app.Must("tap-on LeaveGame");
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_FALSE(Active(d, "GameCanvas"));
    EXPECT_TRUE(Active(d, "MainCanvas"));
    EXPECT_EQ(RunState(d), "no run");
  }
  d = app.Dump();
  EXPECT_EQ(SavedCounts(d, "Memory"), countsBefore) << "a run left counts nothing";
  EXPECT_EQ(PlayCount(d), playsBefore);
  EXPECT_EQ(app.Quit(), 0);
}

// The gears follow the pointer themselves, under any layer: while the question is up they keep
// still.
TEST(LeaveE2E, TheQuestionKeepsGamesThatReadThePointerStill) {
  TempFolder prefs;
  WriteEverythingOpen(prefs.Path());
  AutomationClient app(prefs.Path(), 4);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("tap-on Wheel");
  app.Must("tap-on Relax");
  app.Must("frames 2");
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
      return std::hypot(held.wheelAt[i].first - from.first, held.wheelAt[i].second - from.second) >
             80;
    }
    ADD_FAILURE() << "no loose gear";
    return false;
  };
  EXPECT_TRUE(gearFollows());
  EXPECT_TRUE(Touched(app.Dump()));
  app.Must("tap-on GameCanvas/Bar/Close");
  app.Must("expect LeaveConfirm active true");
  EXPECT_FALSE(gearFollows());
  app.Must("tap-on KeepPlaying");
  app.Must("expect LeaveConfirm active false");
  app.Must("expect GameCanvas active true");
  EXPECT_TRUE(gearFollows());
  EXPECT_EQ(app.Quit(), 0);
}

// A won run and a lost one are left from their result screens by the back key at once, and each
// counts its result once.
TEST(LeaveE2E, AfterTheResultNothingAsksAndEachRunCountsOnce) {
  TempFolder prefs;
  WriteEverythingOpen(prefs.Path());
  AutomationClient app(prefs.Path(), 5);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  json d = app.Dump();
  const int relaxBefore = SavedCounts(d, "Memory").value("relaxCount", 0);
  const int playsBefore = PlayCount(d);

  StartPairs(app, "Relax");
  MemoryPlayer player(app, CurrentGameName(app.Dump()));
  ASSERT_TRUE(player.PlayToWin());
  app.Must("wait 1.5");  // the win screen's reveal
  d = app.Dump();
  ASSERT_TRUE(Active(d, "WinCanvas"));
  EXPECT_TRUE(Touched(d));
  app.Must("key Escape");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_FALSE(Active(d, "LeaveConfirm"));
  EXPECT_FALSE(Active(d, "WinCanvas"));
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(SavedCounts(d, "Memory").value("relaxCount", 0), relaxBefore + 1);
  EXPECT_EQ(PlayCount(d), playsBefore + 1);

  // Lost to the clock after a tap on the board.
  const json lockBefore = SavedCounts(d, "LockPick");
  app.Must("tap-on LockPick");
  app.Must("tap-on Impossible");
  app.Must("wait 0.5");
  d = app.Dump();
  app.Must("tap " + std::to_string(d["screen"]["width"].get<double>() / 2) + " 20");
  EXPECT_TRUE(Touched(app.Dump()));
  app.Must("wait " + std::to_string(CountdownLeft(app.Dump()) + 0.5));
  d = app.Dump();
  ASSERT_TRUE(Active(d, "FailCanvas"));
  EXPECT_EQ(RunState(d), "failed");
  app.Must("key Escape");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_FALSE(Active(d, "LeaveConfirm"));
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(SavedCounts(d, "LockPick"), lockBefore);
  EXPECT_EQ(PlayCount(d), playsBefore + 1);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
