// The wheel puzzle played in the real app from the menu: a player with one win opens it, and
// each start plays the catalogue's next layout. The first layouts and a sample of the later ones
// up to the last are won through real presses, moves and releases, the win recorded and saved;
// gears carried about after a win report nothing more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/wheel_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

std::vector<std::string> WheelTemplates() {
  return LoadCatalogue(ContentPath("catalogue"))[static_cast<size_t>(GameType::Wheel)]->name;
}

class WheelE2E : public testing::TestWithParam<size_t> {};

TEST_P(WheelE2E, TheLayoutIsWonFromTheMenuWithRealDrags) {
  const std::vector<std::string> templates = WheelTemplates();
  const size_t index = GetParam();
  ASSERT_LT(index, templates.size());
  const std::string& name = templates[index];
  const char* keep = std::getenv("TB_E2E_SCREENSHOTS");
  auto shot = [&](AutomationClient& app, const std::string& moment) {
    if (keep)
      app.Must("screenshot " +
               (std::filesystem::path(keep) / ("wheel_" + name + "_" + moment + ".png")).string());
  };

  TempFolder prefs;
  const int32_t opened = RecordOf(GameType::Wheel).playLimit;
  WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}, {"Story", 1}});
  AutomationClient app(prefs.Path(), 4);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("expect Wheel enabled true");  // the play limit opens it
  // Each start takes the next layout: open the earlier ones and close them unplayed.
  for (size_t i = 0; i < index; ++i) {
    app.Must("tap-on Wheel");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    app.Must("expect " + templates[i] + " exists true");
    app.Must("tap-on GameCanvas/Bar/Close");
    app.Must("frames 2");
  }
  app.Must("tap-on Wheel");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  app.Must("expect " + name + " exists true");
  shot(app, "start");
  json d = WinWheels(app, [&](size_t done, size_t total) {
    if (done == (total + 1) / 2 && done < total)
      shot(app, "mid");
  });
  EXPECT_EQ(ReadWheels(d).root, name);
  EXPECT_EQ(SavedCounts(d, "Wheel").value("relaxCount", -1), 1);
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);
  shot(app, "solved");

  if (index == 0) {
    // The wheels are off and the controller takes no input: carrying a gear off its peg and
    // back changes nothing and reports nothing.
    const WheelScreen after = ReadWheels(d);
    for (size_t w = 0; w < after.board.wheels.size(); ++w)
      if (after.state.at[w] >= 0) {
        DragOnScreen(app, after.wheelAt[w], {540, 200});
        DragOnScreen(app, {540, 200}, after.placeAt[static_cast<size_t>(after.state.at[w])]);
      }
    app.Must("wait 1.2");
    d = app.Dump();
    EXPECT_EQ(SavedCounts(d, "Wheel").value("relaxCount", -1), 1);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);
    EXPECT_EQ(ReadWheels(d).state.at, after.state.at) << "a gear moved after the win";
  }
  app.Must("wait 1.5");  // the win screen's reveal
  app.Must("tap-on WinContinue");
  app.Must("frames 2");
  app.Must("expect " + name + " exists false");
  EXPECT_EQ(app.Quit(), 0);
}

// The hand-made layouts that teach, then a sample of the later ones up to the last.
std::vector<size_t> PlayedLayouts() {
  const size_t n = WheelTemplates().size();
  std::vector<size_t> played;
  for (size_t i : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, n / 2, n - 1})
    if (i < n && (played.empty() || i > played.back()))
      played.push_back(i);
  return played;
}

INSTANTIATE_TEST_SUITE_P(SampleOfLayouts, WheelE2E, testing::ValuesIn(PlayedLayouts()));

}  // namespace
}  // namespace tb::e2e
