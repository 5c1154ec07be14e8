// Every level of the Lock Pick, the Slider and the labyrinth's maze opened in the real app at the
// four phone sizes and measured against the legibility floor: bigger lock rows and slider boards
// and wider mazes must keep it as the first level does. Each start of a game takes the next level
// of its rotation, so one launch walks them all. A board too big for a phone held one way asks the
// player to turn it; the walk names each one, and each must truly not fit. Slow (every level at
// every size): it runs with TB_SCREEN_AUDIT=1, as the whole-app audit does; TB_SCREEN_AUDIT_SHOTS
// keeps the pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "tests/audit/screen_rules.h"
#include "tests/audit/screen_tour.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/labyrinth_player.h"
#include "tests/e2e/slider_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::audit {
namespace {

using e2e::AutomationClient;
using nlohmann::json;

struct BoardGame {
  GameType type;
  // From the board as it opens to the board to measure (the labyrinth's maze lies behind its
  // rings); true when the run has started, so leaving asks first.
  std::function<bool(AutomationClient&)> reachBoard;
  // Whether the board shown is too big for a phone held this way, so the player is asked to
  // turn it: a reason, or empty.
  std::function<std::string(const json& dump, const ScreenSize&)> tooBig;
};

bool Narrow(const ScreenSize& size) {
  return size.width == 640 && size.height == 360;
}

const BoardGame kGames[] = {
    {GameType::LockPick, [](AutomationClient&) { return false; },
     [](const json& dump, const ScreenSize& size) {
       // Two rows of six pins and more, side by side, need more than 640 px at 48 px a pin.
       const size_t pins = e2e::FindAll(dump, "/Row1Pin").size();
       return Narrow(size) && pins > 5 ? std::to_string(pins) + " pins a row" : std::string();
     }},
    {GameType::Slider, [](AutomationClient&) { return false; },
     [](const json& dump, const ScreenSize& size) {
       // Five cells and the frame need more than the 269 px under the bar at 48 px a cell.
       const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
       const e2e::SliderOnScreen s = e2e::ReadSlider(dump, layouts);
       if (!Narrow(size) || !s.found)
         return std::string();
       const SliderBoard& b = s.layout->board;
       return std::min(b.width, b.height) >= 5
                  ? std::to_string(b.width) + " x " + std::to_string(b.height) + " board"
                  : std::string();
     }},
    {GameType::Labyrinth,
     [](AutomationClient& app) {
       app.Must("frames 2");
       e2e::AlignRings(app);
       return true;
     },
     [](const json&, const ScreenSize&) { return std::string(); }},
};

// "Level 3 of 30" -> {3, 30}; {0, 0} when the caption says otherwise.
std::pair<int, int> LevelOf(const json& dump) {
  int n = 0, of = 0;
  const std::string caption = e2e::TextOf(dump, "LevelCaption");
  if (std::sscanf(caption.c_str(), "Level %d of %d", &n, &of) != 2)
    return {0, 0};
  return {n, of};
}

class EveryBoardLevel : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(EveryBoardLevel, KeepsThePhoneFloor) {
  if (!std::getenv("TB_SCREEN_AUDIT"))
    GTEST_SKIP() << "run with TB_SCREEN_AUDIT=1 (tools/scripts/screen_audit.sh)";
  const ScreenSize size = GetParam();
  const char* keep = std::getenv("TB_SCREEN_AUDIT_SHOTS");
  // A folder of this run's own: another run on the machine may audit the same size.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() /
      ("tb-levels-" + size.Name() + "-" + std::to_string(::getpid()));
  const std::filesystem::path shots = (keep ? std::filesystem::path(keep) : scratch) / "levels";
  std::filesystem::create_directories(shots);

  TempFolder prefs;
  e2e::WritePrefs(prefs.Path(), {{"playCount", 99}, {"fistStartPrefs", 1}, {"Story", 1}});
  AutomationClient app(prefs.Path(), 1, {"--size", size.Name()});
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  int tooBigCount = 0;
  for (const BoardGame& game : kGames) {
    const std::string key = GameData::GameTypeName(game.type);
    int count = 1;
    for (int level = 1; level <= count; ++level) {
      SCOPED_TRACE(key + " level " + std::to_string(level));
      app.Must("tap-on " + key);
      app.Must("tap-on Relax");
      app.Must("frames 2");
      const bool started = game.reachBoard(app);
      if (::testing::Test::HasFatalFailure())
        return;
      app.Must("wait 0.8");  // the start's slides and fades
      const std::string name = key + "_" + std::to_string(level);
      const std::filesystem::path file = shots / (size.Name() + "_" + name + ".png");
      app.Must("screenshot " + file.string());
      const json dump = app.Dump();
      std::ofstream(std::filesystem::path(file).replace_extension(".json")) << dump.dump(1);
      const auto [shown, of] = LevelOf(dump);
      ASSERT_EQ(shown, level) << "the rotation did not open the next level";
      count = of;
      RgbaPicture picture;
      std::string error;
      ASSERT_TRUE(ReadPictureFile(file.string(), picture, &error)) << error;
      const bool asksToTurn = e2e::Active(dump, "TurnPhoneScreen");
      if (const std::string why = game.tooBig(dump, size); !why.empty()) {
        // The player is asked to turn the phone, and rightly: measured without that screen over
        // it, the board has a target or a piece under the floor.
        std::printf("%s %s: asks to turn the phone (%s)\n", size.Name().c_str(), name.c_str(),
                    why.c_str());
        EXPECT_TRUE(asksToTurn) << name << " is too big held this way";
        json bare = dump;
        json& objects = bare["objects"];
        for (size_t i = objects.size(); i-- > 0;)
          if (objects[i].value("path", "").find("TurnPhoneScreen") != std::string::npos)
            objects.erase(i);
          else  // held while the screen shows, and measured as when played
            for (json& c : objects[i]["components"])
              if (c.value("type", "") == "Button")
                c["enabled"] = c["interactable"] = true;
        int under = 0;
        for (const Violation& v : AuditScreen(bare, picture))
          under += v.rule == "target size" || v.rule == "target gap" || v.rule == "piece size";
        EXPECT_GT(under, 0) << name << " fits after all";
        ++tooBigCount;
      } else {
        EXPECT_FALSE(asksToTurn) << name << " fits, but asks to turn the phone";
        for (const Violation& v : AuditScreen(dump, picture))
          ADD_FAILURE() << size.Name() << " " << name << ": " << v.rule << ": " << v.object << ": "
                        << v.figure;
      }
      app.Must(asksToTurn ? "tap-on TurnPhoneScreen/Bar/Back" : "tap-on GameCanvas/Bar/Back");
      if (started)
        app.Must("tap-on LeaveGame");
      app.Must("frames 2");
    }
    EXPECT_GT(count, 1) << key << " has one level only";
  }
  EXPECT_EQ(app.Quit(), 0);
  if (tooBigCount > 0)
    std::printf("%s: %d levels ask to turn the phone\n", size.Name().c_str(), tooBigCount);
  if (!keep)
    std::filesystem::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, EveryBoardLevel,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{390, 844},
                                           ScreenSize{640, 360}, ScreenSize{844, 390}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace tb::audit
