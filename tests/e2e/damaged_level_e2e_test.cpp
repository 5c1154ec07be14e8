// A damaged level file costs only itself in the real app: the log names the file and the field,
// the game's other levels still play (the rotation passes over the lost one), and a game whose
// every level is damaged shows "not available" on its tile, whose tap does nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/labyrinth/maze_loader.h"
#include "content/rotator/rotator_wheels.h"
#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A data folder sharing the packaged assets and content, except for the given content folders,
// which are copied so their files can be damaged.
struct DataCopy {
  TempFolder root;
  explicit DataCopy(const std::vector<std::string>& copied) {
    fs::create_directories(root / "content");
    fs::create_directory_symlink(DataRoot() / "assets", root / "assets");
    for (const auto& entry : fs::directory_iterator(DataRoot() / "content")) {
      const fs::path to = root / "content" / entry.path().filename();
      if (std::find(copied.begin(), copied.end(), entry.path().filename()) != copied.end())
        fs::copy(entry.path(), to, fs::copy_options::recursive);
      else if (entry.is_directory())
        fs::create_directory_symlink(entry.path(), to);
      else
        fs::copy(entry.path(), to);
    }
  }
  fs::path Content(const std::string& relative) const { return root / "content" / relative; }
};

// A short headless run on `data`: its exit code and its log.
std::pair<int, std::string> RunOn(const fs::path& data) {
  TempFolder prefs;
  const CommandRun run =
      RunCommand("TINKERBOX_DATA_DIR='" + data.string() + "' '" + TinkerboxPath().string() +
                 "' --headless --frames 1 --prefs-dir '" + prefs.Path().string() + "'");
  return {run.code, run.output};
}

// The app started on `data` under automation; the environment is put back once it runs.
std::unique_ptr<AutomationClient> StartOn(const fs::path& data, const fs::path& prefs) {
  ::setenv("TINKERBOX_DATA_DIR", data.c_str(), 1);
  auto app = std::make_unique<AutomationClient>(prefs);
  ::unsetenv("TINKERBOX_DATA_DIR");
  return app;
}

TEST(DamagedLevelE2E, ADamagedLevelCostsOnlyItselfAndAGameWithNoneLeftShowsUnavailable) {
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const GameData& labyrinth = *catalogue[static_cast<size_t>(GameType::Labyrinth)];
  const GameData& rotator = *catalogue[static_cast<size_t>(GameType::PatternWheel)];
  const std::vector<MazeLayout> mazes = LoadMazes(MazesFolder());
  ASSERT_GE(mazes.size(), 2u);
  ASSERT_EQ(labyrinth.name.size(), mazes.size()) << "one maze a template";

  DataCopy data({"labyrinth", "rotator"});
  // The first maze loses its name; every rotator wheel file is damaged a different way.
  const fs::path firstMaze = ListJsonFiles(data.Content("labyrinth/mazes")).front();
  const std::string maze = ReadWholeFile(firstMaze);
  std::ofstream(firstMaze, std::ios::binary) << Replaced(maze, "\"" + mazes[0].name + "\"", "\"\"");
  const std::vector<fs::path> wheels = ListJsonFiles(data.Content("rotator/wheels"));
  ASSERT_FALSE(wheels.empty());
  for (size_t i = 0; i < wheels.size(); ++i) {
    const std::string wheel = ReadWholeFile(wheels[i]);
    std::ofstream(wheels[i], std::ios::binary)
        << (i % 2 ? std::string("{") : Replaced(wheel, "\"setups\"", "\"setup\""));
  }

  // The start goes on; the log names each damaged file and its field.
  const auto [code, logged] = RunOn(data.root.Path());
  EXPECT_EQ(code, 0) << logged;
  EXPECT_NE(logged.find(firstMaze.filename().string() + ": field \"name\""), std::string::npos)
      << logged;
  EXPECT_NE(logged.find(wheels[0].filename().string() + ": field \"setup\""), std::string::npos)
      << logged;

  TempFolder prefs;
  // Enough wins to open both games, read from the catalogue.
  WritePrefs(prefs.Path(), {{"playCount", std::max(labyrinth.playLimit, rotator.playLimit)},
                            {"fistStartPrefs", 1},
                            {"Story", 1}});
  const std::unique_ptr<AutomationClient> running = StartOn(data.root.Path(), prefs.Path());
  AutomationClient& app = *running;
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");

  // The game with no level left: its tile says so, and neither the control nor a finger's tap on
  // it leaves the menu.
  app.Must("expect PatternWheel enabled false");
  nlohmann::json d = app.Dump();
  EXPECT_EQ(TextOf(d, "PatternWheel/Lock/Caption"), "not available");
  EXPECT_TRUE(Active(d, "PatternWheel/Lock"));
  const nlohmann::json* tile = FindObject(d, "PatternWheel");
  ASSERT_NE(tile, nullptr);
  const auto [x, y] = ScreenCentre(*tile);
  app.Send("tap-on PatternWheel");
  app.Must("tap " + std::to_string(x) + " " + std::to_string(y));
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_FALSE(Active(d, "DifficultyCanvas"));
  EXPECT_EQ(CurrentGameName(d), "");

  // The labyrinth still plays: its first start passes over the lost maze to the next one.
  app.Must("expect Labyrinth enabled true");
  app.Must("tap-on Labyrinth");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_EQ(CurrentGameName(d), labyrinth.name[1]);
  EXPECT_TRUE(Active(d, "GameCanvas")) << "the player is in the game, not back at the menu";
  EXPECT_FALSE(Active(d, "MainCanvas"));
}

}  // namespace
}  // namespace tb::e2e
