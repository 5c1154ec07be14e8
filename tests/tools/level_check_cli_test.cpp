// The level checker's command line: a designer checks one slider layout file before it ships. A
// solvable file passes with its figures, an unsolvable or broken one fails naming the layout or the
// file and field, and a game the checker does not know is a usage error, not a silent pass.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/run_command.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

class LevelCheckCliTest : public ::testing::Test {
 protected:
  Outcome Run(const std::string& args) {
    // Appended piece by piece: GCC 12 misreads a long chained concatenation at -O2.
    std::string command = "'";
    command += TB_BINARY_DIR;
    command += "/tb_level_check' " + args;
    return RunCommand(command, dir.Path());
  }
  std::string Layout(const std::string& name, const std::string& json) {
    const auto path = dir / name;
    WriteBytes(path, json);
    return "'" + path.string() + "'";
  }
  TempFolder dir;
};

TEST_F(LevelCheckCliTest, ASliderLayoutFileIsCheckedWithItsTwoFigures) {
  Outcome o = Run("slider " + Layout("round.json", R"({"name": "Round", "main": "S", "grid": [
    "#####",
    "#SA._",
    "#...#",
    "#####"]})"));
  EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("Round"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("shortest 1 move(s)"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("fewest cell steps 3"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("1 level(s), 0 failure(s)"), std::string::npos) << o.out;
}

TEST_F(LevelCheckCliTest, AnUnsolvableOrBrokenFileFailsWithItsNameOrField) {
  Outcome shut = Run("slider " + Layout("shut.json", R"({"name": "Shut", "main": "S", "grid": [
    "######",
    "#S#..#",
    "##A..#",
    "#....#",
    "#_####"]})"));
  EXPECT_EQ(shut.exitCode, 1) << shut.out << shut.err;
  EXPECT_NE(shut.out.find("Shut"), std::string::npos) << shut.out;
  EXPECT_NE(shut.out.find("NOT SOLVABLE"), std::string::npos) << shut.out;

  Outcome bad = Run("slider " + Layout("bad.json", R"({"name": "Bad", "main": "S", "grid": [
    "#####",
    "#S.A#",
    "#..?#",
    "#_###"]})"));
  EXPECT_EQ(bad.exitCode, 1) << bad.out << bad.err;
  EXPECT_NE(bad.out.find("bad.json: field \"grid[2]\""), std::string::npos) << bad.out;

  Outcome missing = Run("slider '" + (dir / "none.json").string() + "'");
  EXPECT_EQ(missing.exitCode, 1) << missing.out << missing.err;
  EXPECT_NE(missing.out.find("none.json"), std::string::npos) << missing.out;
}

TEST_F(LevelCheckCliTest, UnknownGamesAndFilesForGamesWithoutThemAreUsageErrors) {
  Outcome unknown = Run("slidr");
  EXPECT_EQ(unknown.exitCode, 2) << unknown.out;
  EXPECT_NE(unknown.err.find("no checker for \"slidr\""), std::string::npos) << unknown.err;
  Outcome noFiles = Run("memory '" + (dir / "deck.json").string() + "'");
  EXPECT_EQ(noFiles.exitCode, 2) << noFiles.out;
  EXPECT_NE(noFiles.err.find("does not check layout files"), std::string::npos) << noFiles.err;
}

}  // namespace
}  // namespace tb
