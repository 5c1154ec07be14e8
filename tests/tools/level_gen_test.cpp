// The level generator writes the shipped generated levels and catalogue lists again, byte for
// byte, from the shipped seed (28, as tools/scripts/gen_levels.sh runs it): a change to a
// generator or a solver that would change the levels shows here, not in a player's game.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/run_command.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

struct GeneratedGame {
  const char* game;
  const char* folder;  // under content/
  const char* record;  // under content/catalogue/
};

// Generated files end in their place in the order of play, "_07.json"; no hand-made one does.
bool IsGenerated(const std::string& name) {
  const size_t n = name.size();
  return n > 8 && name.compare(n - 5, 5, ".json") == 0 && name[n - 8] == '_' &&
         std::isdigit(static_cast<unsigned char>(name[n - 7])) &&
         std::isdigit(static_cast<unsigned char>(name[n - 6]));
}

void PrintTo(const GeneratedGame& g, std::ostream* out) {
  *out << g.game;
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

class LevelGenTest : public ::testing::TestWithParam<GeneratedGame> {};

TEST_P(LevelGenTest, TheShippedSeedWritesTheShippedLevels) {
  const GeneratedGame& g = GetParam();
  const fs::path shipped = fs::path(TB_SOURCE_DIR) / "content";
  TempFolder dir;
  const fs::path content = dir / "content";
  fs::create_directories(content / g.folder);
  fs::create_directories(content / "catalogue");
  // Only the hand-made levels go in, and a record listing the first template alone: the
  // generator must write the rest itself.
  for (const auto& [name, bytes] : FilesOf(shipped / g.folder))
    if (!IsGenerated(name))
      WriteBytes(content / g.folder / name, bytes);
  nlohmann::ordered_json record =
      nlohmann::ordered_json::parse(ReadBytes(shipped / "catalogue" / g.record));
  record["name"] = {record["name"][0]};
  WriteBytes(content / "catalogue" / g.record, record.dump(2) + "\n");
  Outcome run = RunCommand(std::string("'") + TB_BINARY_DIR + "/tb_level_gen' " + g.game + " 28 '" +
                               content.string() + "'",
                           dir.Path());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

  const auto want = FilesOf(shipped / g.folder), got = FilesOf(content / g.folder);
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [name, bytes] : want) {
    ASSERT_TRUE(got.count(name)) << name << " was not written";
    EXPECT_EQ(got.at(name), bytes) << name << " differs";
  }
  EXPECT_EQ(ReadBytes(content / "catalogue" / g.record),
            ReadBytes(shipped / "catalogue" / g.record));
}

INSTANTIATE_TEST_SUITE_P(
    Games, LevelGenTest,
    ::testing::Values(GeneratedGame{"road_repair", "road_repair/layouts", "road_repair.json"},
                      GeneratedGame{"decrypter", "decrypter/layouts", "decrypter.json"},
                      GeneratedGame{"visit_once", "visit_once/layouts", "visit_once.json"},
                      GeneratedGame{"lock_pick", "lock_pick/locks", "lock_pick.json"}),
    [](const auto& info) { return std::string(info.param.game); });

}  // namespace
}  // namespace tb
