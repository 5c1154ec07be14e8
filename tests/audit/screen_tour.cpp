// The walk through every screen: a fresh install (the settings and their question on the way)
// played through every game as each unlocks (the journey's path, with the how-to cards left
// unseen), then a run left to its time-up and a wrong tap in the Bonus game for the fail screens,
// with the question asked before a started run is left on the way.
#include "tests/audit/screen_tour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "shell/game_data.h"
#include "tests/audit/screen_look.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/difference_player.h"
#include "tests/e2e/every_game_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::audit {

namespace {

using e2e::AutomationClient;
using nlohmann::json;

class Walk {
 public:
  Walk(const ScreenSize& size, const std::filesystem::path& shots, const ScreenVisitor& visit)
      : size_(size), shots_(shots), visit_(visit) {}

  std::vector<std::string> SizeArgs() const { return {"--size", size_.Name()}; }
  const ScreenSize& Size() const { return size_; }

  // Lets the screen settle (slides, fades), then hands its dump and screenshot to the visitor.
  void Look(AutomationClient& app, const std::string& screen, double settle = 1.0) {
    json dump;
    RgbaPicture picture;
    if (TakeLook(app, shots_ / (size_.Name() + "_" + screen + ".png"), settle, dump, picture))
      visit_(screen, dump, picture);
  }

 private:
  ScreenSize size_;
  std::filesystem::path shots_;
  ScreenVisitor visit_;
};

// A fresh install through every game in the menu's order as each unlocks.
void EveryGameFromAFreshInstall(Walk& walk) {
  const CatalogueRecords& catalogue = SharedCatalogue();
  TempFolder prefs;
  AutomationClient app(prefs.Path(), 1, walk.SizeArgs(), /*howToSeen=*/false);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  walk.Look(app, "story");
  app.Must("tap-on StoryIntroStart");
  walk.Look(app, "menu");
  app.Must("tap-on SettingsGear");
  walk.Look(app, "settings");
  app.Must("tap-on ResetProgress");
  walk.Look(app, "reset_confirm");
  app.Must("tap-on ResetCancel");
  app.Must("tap-on SettingsBack");

  int playCount = 0;
  std::vector<bool> played(GameData::kGameTypeCount, false);
  for (int round = 0; round < GameData::kGameTypeCount; ++round) {
    const e2e::GameStop* next = nullptr;
    for (const e2e::GameStop& s : e2e::EveryGameInMenuOrder())
      if (!played[static_cast<size_t>(s.type)] &&
          playCount >= catalogue[static_cast<size_t>(s.type)]->playLimit) {
        next = &s;
        break;
      }
    ASSERT_NE(next, nullptr) << "nothing open after " << playCount << " wins";
    const std::string key = GameData::GameTypeName(next->type);
    SCOPED_TRACE("game " + key);
    app.Must("tap-on " + key);
    if (round == 0)
      walk.Look(app, "difficulty");
    app.Must(std::string("tap-on ") + DifficultyName(next->difficulty));
    walk.Look(app, "card_" + key);
    app.Must("tap-on HowToCard/Panel/GotIt");
    walk.Look(app, "board_" + key);
    if (round == 0) {
      app.Must("background on");
      walk.Look(app, "paused");
      app.Must("background off");
      app.Must("frames 2");
    }
    if (next->type == GameType::Labyrinth) {  // two boards: the rings, then the maze
      app.Must("frames 2");
      e2e::AlignRings(app);
      walk.Look(app, "board_Labyrinth_maze");
      e2e::SolveMaze(app, e2e::RunningMaze(e2e::ReadLabyrinth(app.Dump())));
    } else {
      next->win(app);
    }
    if (::testing::Test::HasFatalFailure())
      return;
    played[static_cast<size_t>(next->type)] = true;
    ++playCount;
    walk.Look(app, "win_" + key, 1.5);
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    json d = app.Dump();
    if (e2e::Active(d, "LockedCanvas")) {
      walk.Look(app, "locked", 0.6);
      app.Must("tap-on LockedOk");
      app.Must("frames 2");
    }
    if (e2e::Rendering(d, "StoryEndCanvas")) {
      walk.Look(app, "story_end", 0.6);
      app.Must("tap-on StoryEndClose");
      app.Must("frames 2");
    }
  }
  walk.Look(app, "menu_all_won");

  // The fail screens: a countdown run out, and a wrong tap in the Bonus game.
  app.Must("tap-on LockPick");
  app.Must("tap-on Impossible");
  app.Must("wait 0.7");
  // A tap at the foot of the board starts the run, so the close button asks first.
  app.Must("tap " + std::to_string(app.Dump()["screen"]["width"].get<int>() / 2) + " 4");
  app.Must("tap-on GameCanvas/Bar/Close");
  walk.Look(app, "leave_confirm");
  app.Must("tap-on KeepPlaying");
  const json d = app.Dump();
  const json* o = e2e::FindObject(d, "TimeController");
  const json* timer = o ? e2e::FindComponent(*o, "TimeController") : nullptr;
  ASSERT_NE(timer, nullptr);
  app.Must("wait " + std::to_string(timer->value("currentTime", 0.0) + 0.5));
  walk.Look(app, "fail_time_up");
  app.Must("tap-on FailContinue");
  app.Must("frames 2");
  app.Must("tap-on Demo");
  app.Must("tap-on Hard");
  app.Must("frames 2");
  e2e::TapCopy(app, false);
  walk.Look(app, "fail_wrong_tap");
  EXPECT_EQ(app.Quit(), 0);
}

// "Turn your phone" over a board made to need the other shape (no shipped board needs one), and
// gone once the phone is turned.
void TheTurnPhoneScreen(Walk& walk) {
  const ScreenSize& size = walk.Size();
  std::vector<std::string> args = walk.SizeArgs();
  args.push_back("--board-needs");
  args.push_back(size.width > size.height ? "portrait" : "landscape");
  TempFolder prefs;
  AutomationClient app(prefs.Path(), 1, args);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("tap-on StoryIntroStart");
  app.Must("tap-on Memory");
  app.Must("tap-on Hard");
  walk.Look(app, "turn_phone");
  app.Must("resize " + std::to_string(size.height) + " " + std::to_string(size.width));
  EXPECT_FALSE(e2e::Active(app.Dump(), "TurnPhoneScreen")) << "turned, the board shows";
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace

void TourEveryScreen(const ScreenSize& size, const std::filesystem::path& shots,
                     const ScreenVisitor& visit) {
  std::filesystem::create_directories(shots);
  Walk walk(size, shots, visit);
  EveryGameFromAFreshInstall(walk);
  TheTurnPhoneScreen(walk);
}

}  // namespace tb::audit
