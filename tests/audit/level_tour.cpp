// One launch a game: a returning player with every game open and every card seen, who starts the
// game again and again, each start taking the next level; a level not to be looked at is left as
// soon as it opens.
#include "tests/audit/level_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/audit/screen_look.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/labyrinth_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::audit {

namespace {

using e2e::AutomationClient;
using nlohmann::json;

const json& ComponentOf(const json& dump, const std::string& object, const std::string& type) {
  static const json kNone = json::object();
  const json* o = e2e::FindObject(dump, object);
  const json* c = o ? e2e::FindComponent(*o, type) : nullptr;
  return c ? *c : kNone;
}

const json& Hints(const json& dump) {
  return ComponentOf(dump, "GameCanvas", "HintController");
}

struct OpenLevel {
  int number = 0;  // as the game's title shows it, 1 first
  int count = 0;
};

OpenLevel LevelShown(const json& dump) {
  const json& game = ComponentOf(dump, "Services/GameController", "GameController");
  return {game.value("level", 0), game.value("levelCount", 0)};
}

class LevelWalk {
 public:
  LevelWalk(const ScreenSize& size, GameType game, bool saveDumps,
            const std::filesystem::path& shots, const LevelVisitor& visit)
      : size_(size),
        game_(game),
        name_(GameData::GameTypeName(game)),
        saveDumps_(saveDumps),
        shots_(shots),
        visit_(visit) {}

  // Looks at the first level, then at every other one or at the sample.
  void Walk(int step) {
    TempFolder prefs;
    e2e::WritePrefs(prefs.Path(),
                    {{"playCount", 10}, {"fistStartPrefs", 1}, {"Story", 1}, {"storyEnd", 1}},
                    e2e::EveryCountedGameWonOnce());
    AutomationClient app(prefs.Path(), 1, {"--size", size_.Name()});
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    // The first level says how many there are.
    const int count = LookAtLevel(app, 1);
    ASSERT_GT(count, 0) << name_ << ": the first level did not open";
    int next = 1;  // the place the next start opens
    for (int place : LevelsToWalk(count, step)) {
      if (place == 0)
        continue;
      for (; next < place; ++next) {
        Start(app);
        Leave(app);
      }
      if (LookAtLevel(app, place + 1) == 0)
        return;
      ++next;
    }
    EXPECT_EQ(app.Quit(), 0);
  }

 private:
  void Start(AutomationClient& app) {
    app.Must("wait 0.7");  // the menu's slide
    app.Must("tap-on " + name_);
    app.Must("tap-on Hard");
    app.Must("wait 0.7");  // the board's
  }

  // Back to the menu (by the turn screen's own arrow over a board too big for the screen); a
  // board touched on the way asks first, and is left.
  void Leave(AutomationClient& app) {
    const bool turn = e2e::Active(app.Dump(), "TurnPhoneScreen");
    app.Must(turn ? "tap-on GameCanvas/TurnPhoneScreen/Bar/Back" : "tap-on GameCanvas/Bar/Back");
    app.Send("tap-on LeaveGame");
  }

  // Starts the game, looks at each of its boards as it opens and with the hint showing, and
  // leaves. Returns the level count the game shows; 0, with a test failure, when the board shown
  // is not level `number` (1 first) or a hint did not show.
  int LookAtLevel(AutomationClient& app, int number) {
    SCOPED_TRACE(name_ + " level " + std::to_string(number));
    Start(app);
    if (e2e::Active(app.Dump(), "TurnPhoneScreen"))  // a board too big for this screen
      return TurnScreen(app, number);
    const OpenLevel level = Board(app, number, "");
    if (level.number == 0 || !Hint(app, number, ""))
      return 0;
    if (game_ == GameType::Labyrinth) {  // the maze opens once the rings line up
      e2e::AlignRings(app);
      if (::testing::Test::HasFatalFailure() || Board(app, number, "_maze").number == 0)
        return 0;
      // A hint is worked out for the ball at rest: asked while it rolls, it no longer fits. A
      // ball that rolls home on its own leaves nothing to hint.
      app.Must("wait 1.5");  // most balls have come to rest by then: fewer looks while it rolls
      const e2e::LabyrinthView rest = e2e::WaitForRest(app);
      if (!rest.ballActive || rest.gameState != 2) {
        app.Must("wait 2");  // the ball's way in and the win screen's reveal
        app.Must("tap-on WinContinue");
        return level.count;
      }
      if (!Hint(app, number, "_maze"))
        return 0;
    }
    Leave(app);
    return level.count;
  }

  // Looks at the board as it stands. Returns the level it says it is; none, with a test failure,
  // when it is not level `number`.
  OpenLevel Board(AutomationClient& app, int number, const std::string& stage) {
    json dump;
    RgbaPicture picture;
    if (!TakeLook(app, File("board", number, stage), 1.0, dump, picture, saveDumps_))
      return {};
    const OpenLevel level = LevelShown(dump);
    if (level.number != number) {
      ADD_FAILURE() << name_ << " opened level " << level.number << " for level " << number;
      return {};
    }
    visit_("board_" + name_ + stage, number, dump, picture);
    return level;
  }

  // Looks at the screen asking to turn the phone over level `number` and leaves from it. Returns
  // the level count, as LookAtLevel.
  int TurnScreen(AutomationClient& app, int number) {
    json dump;
    RgbaPicture picture;
    if (!TakeLook(app, File("turn", number, ""), 0.5, dump, picture, saveDumps_))
      return 0;
    const OpenLevel level = LevelShown(dump);
    if (level.number != number) {
      ADD_FAILURE() << name_ << " opened level " << level.number << " for level " << number;
      return 0;
    }
    visit_("turn_" + name_, number, dump, picture);
    Leave(app);
    return level.count;
  }

  // Asks for a hint and looks at the board once it shows; false, with a test failure, when it
  // never does.
  bool Hint(AutomationClient& app, int number, const std::string& stage) {
    app.Must("tap-on Hint");
    // The answer is worked out on a side task: a cheap look at the hint's layer until it shows
    // (the bound only keeps a broken build from hanging), then a quarter second for its marks
    // and words to come in.
    for (int frame = 0; frame < 6000; frame += 3) {
      if (app.Send("expect GameCanvas/HintLayer active true").value("ok", false))
        break;
      app.Must("frames 3");
    }
    json dump;
    RgbaPicture picture;
    if (!TakeLook(app, File("hint", number, stage), 0.25, dump, picture, saveDumps_))
      return false;
    const json& hint = Hints(dump);
    if (hint.value("showing", false) && !hint.value("thinking", true)) {
      visit_("hint_" + name_ + stage, number, dump, picture);
      return true;
    }
    ADD_FAILURE() << name_ << stage << " level " << number << ": the hint never showed "
                  << hint.dump();
    return false;
  }

  std::filesystem::path File(const std::string& what, int number, const std::string& stage) const {
    char level[8];
    std::snprintf(level, sizeof level, "L%02d", number);
    return shots_ / (size_.Name() + "_" + name_ + "_" + level + "_" + what + stage + ".png");
  }

  ScreenSize size_;
  GameType game_;
  std::string name_;
  bool saveDumps_;
  std::filesystem::path shots_;
  LevelVisitor visit_;
};

}  // namespace

std::vector<int> LevelsToWalk(int count, int step) {
  std::vector<int> places;
  if (step <= 0)
    step = std::max(1, count - 1);
  for (int place = 0; place < count; place += step)
    places.push_back(place);
  if (count > 0 && places.back() != count - 1)
    places.push_back(count - 1);
  return places;
}

void TourEveryLevel(const ScreenSize& size, GameType game, const LevelWalkOptions& options,
                    const std::filesystem::path& shots, const LevelVisitor& visit) {
  std::filesystem::create_directories(shots);
  LevelWalk(size, game, options.saveDumps, shots, visit).Walk(options.step);
}

}  // namespace tb::audit
