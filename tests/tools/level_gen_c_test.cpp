// The level generator of Stacks, the slider and the labyrinth: the shipped Stacks variants are
// exactly what its command in the README writes (so they can be made again, and no hand edit
// drifts from the generator unseen), a different seed draws different levels, and one seed
// writes the same slider layouts and mazes each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/engine/run_command.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

// Every *.json of `folder` by name, with its bytes.
std::map<std::string, std::string> JsonFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json")
      files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

class LevelGenCTest : public ::testing::Test {
 protected:
  // Generates `game` with `args` into a fresh folder and returns its files.
  std::map<std::string, std::string> Generate(const std::string& game, const std::string& args) {
    const std::filesystem::path out = dir / (game + std::to_string(++runs));
    std::string command = "'";
    command += TB_BINARY_DIR;
    command += "/tb_level_gen_c' " + game + " '" + out.string() + "' " + args;
    const Outcome o = RunCommand(command, dir.Path());
    EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
    return std::filesystem::exists(out) ? JsonFiles(out) : std::map<std::string, std::string>{};
  }
  TempFolder dir;
  int runs = 0;
};

TEST_F(LevelGenCTest, TheShippedStacksVariantsAreWhatTheGeneratorWrites) {
  const auto shipped = JsonFiles(std::filesystem::path(TB_SOURCE_DIR) / "content/boolean/variants");
  const auto made = Generate("boolean", "--seed 1");
  EXPECT_GE(made.size(), 30u);
  EXPECT_EQ(made, shipped) << "run the README's command to write the variants again";
  EXPECT_NE(Generate("boolean", "--seed 2"), made) << "another seed draws other variants";
}

// The slider's and the labyrinth's searches take minutes for thirty levels: a short run, twice,
// shows one seed writes the same files, the hand-made levels first.
TEST_F(LevelGenCTest, OneSeedWritesTheSameSliderLayoutsAndMazesEachTime) {
  for (const std::string game : {"slider", "labyrinth"}) {
    SCOPED_TRACE(game);
    const std::string args = game == "slider" ? "--seed 5 --count 7" : "--seed 5 --count 4";
    const auto first = Generate(game, args);
    EXPECT_EQ(first.size(), game == "slider" ? 7u : 4u);
    EXPECT_EQ(Generate(game, args), first);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.begin()->first,
              game == "slider" ? "01_first_slide.json" : "01_first_steps.json");
  }
}

TEST_F(LevelGenCTest, AnUnknownGameOrABadNumberIsAUsageError) {
  std::string command = "'";
  command += TB_BINARY_DIR;
  command += "/tb_level_gen_c' ";
  EXPECT_EQ(RunCommand(command + "wheel '" + (dir / "x").string() + "'", dir.Path()).exitCode, 2);
  EXPECT_EQ(
      RunCommand(command + "boolean '" + (dir / "x").string() + "' --seed x", dir.Path()).exitCode,
      2);
  EXPECT_FALSE(std::filesystem::exists(dir / "x")) << "nothing is written on a usage error";
}

}  // namespace
}  // namespace tb
