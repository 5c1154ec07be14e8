// Generated levels played from the menu through real taps: each start takes the next level of
// the catalogue's rotation, so a player who opens and closes a game walks along it; the tenth
// and the last level of each generated game are won by the game's own player, which reads the
// screen. With TB_E2E_SCREENSHOTS=DIR each is saved at its start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/decrypter/decrypter_layouts.h"
#include "content/road_repair/road_matrix_loader.h"
#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/decrypter_player.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/lock_pick_player.h"
#include "tests/e2e/road_repair_player.h"
#include "tests/e2e/visit_once_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

struct GeneratedGame {
  GameType type;
  const char* button;  // the menu's button
  std::function<void(AutomationClient&)> win;
  // The running level's name and every level's, in the order of play: the template's own name,
  // or for games whose levels share one game object, the layout the controller shows.
  std::function<std::string(const nlohmann::json&)> shown;
  std::vector<std::string> levels;
};

std::string ShownLayout(const nlohmann::json& d, const char* root, const char* controller) {
  const nlohmann::json* o = FindObject(d, root);
  const nlohmann::json* c = o ? FindComponent(*o, controller) : nullptr;
  return c ? c->value("layout", "") : "";
}

template <class Layout>
std::vector<std::string> NamesOf(const std::vector<Layout>& layouts) {
  std::vector<std::string> names;
  for (const Layout& l : layouts)
    names.push_back(l.name);
  return names;
}

void Start(AutomationClient& app, const GeneratedGame& g) {
  app.Must(std::string("tap-on ") + g.button);
  app.Must("tap-on Relax");
  app.Must("frames 2");
}

TEST(GeneratedLevelsE2E, TheTenthAndTheLastLevelAreWonFromTheMenu) {
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  auto listed = [&](GameType type) { return catalogue[static_cast<size_t>(type)]->name; };
  const std::vector<GeneratedGame> games = {
      {GameType::LockPick, "LockPick", WinLockPick, CurrentGameName, listed(GameType::LockPick)},
      {GameType::RoadRepair, "RoadRepair", [](AutomationClient& a) { WinRoadRepair(a); },
       [](const nlohmann::json& d) {
         return ShownLayout(d, "RoadRepairGame", "RoadRepairController");
       },
       NamesOf(LoadRoadMatrices(RoadMatricesFolder()))},
      {GameType::Decrypter, "Decrypter", [](AutomationClient& a) { WinDecrypter(a); },
       [](const nlohmann::json& d) {
         return ShownLayout(d, "DecrypterGame", "DecrypterController");
       },
       NamesOf(LoadDecrypterLayouts(DecrypterLayoutsFolder()))},
      {GameType::VisitOnce, "VisitOnce", WinVisitOnce, CurrentGameName,
       listed(GameType::VisitOnce)},
  };
  const char* shots = std::getenv("TB_E2E_SCREENSHOTS");
  for (const GeneratedGame& g : games) {
    const std::vector<std::string>& levels = g.levels;
    SCOPED_TRACE(g.button);
    ASSERT_EQ(levels.size(), listed(g.type).size()) << "one template a level";
    ASSERT_GE(levels.size(), 30u);
    TempFolder prefs;
    // The wins behind the player that open the game.
    WritePrefs(prefs.Path(), {{"playCount", catalogue[static_cast<size_t>(g.type)]->playLimit},
                              {"fistStartPrefs", 1},
                              {"Story", 1}});
    AutomationClient app(prefs.Path(), 6);
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must(std::string("expect ") + g.button + " enabled true");
    size_t next = 0;  // the level the next start takes
    for (size_t level : {size_t{9}, levels.size() - 1}) {
      SCOPED_TRACE("level " + std::to_string(level + 1) + " of " + std::to_string(levels.size()));
      for (; next < level; ++next) {  // opened and closed at once: the rotation moves on
        Start(app, g);
        EXPECT_EQ(g.shown(app.Dump()), levels[next]);
        app.Must("tap-on GameCanvas/Bar/Close");
        app.Must("frames 2");
      }
      Start(app, g);
      ++next;
      ASSERT_EQ(g.shown(app.Dump()), levels[level]);
      if (shots)
        app.Must(std::string("screenshot ") + shots + "/" + g.button + "_" + levels[level] +
                 ".png");
      g.win(app);
      app.Must("expect WinCanvas active true");
      app.Must("wait 1.5");  // the win screen's reveal
      app.Must("tap-on WinContinue");
      app.Must("frames 2");
    }
    // After the last level the rotation starts again at the first.
    Start(app, g);
    EXPECT_EQ(g.shown(app.Dump()), levels.front());
    EXPECT_EQ(app.Quit(), 0);
  }
}

}  // namespace
}  // namespace tb::e2e
