// Every game's levels at the four phone sizes, each board measured as it opens and with the hint
// showing (its marks are pieces a player must see). The suite walks a sample, every fifth level
// and the last; TB_SCREEN_AUDIT_LEVELS=all walks them all (tools/scripts/screen_audit.sh --levels).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/audit/level_tour.h"
#include "tests/audit/screen_rules.h"

namespace tb::audit {
namespace {

using nlohmann::json;

TEST(LevelsToWalk, EveryFifthAndTheLastOrEveryOneOrTheFirstAndLast) {
  struct Case {
    int count;
    int step;
    std::vector<int> places;
  };
  const Case cases[] = {
      {30, 5, {0, 5, 10, 15, 20, 25, 29}},
      {26, 5, {0, 5, 10, 15, 20, 25}},  // the last is a fifth already
      {1, 5, {0}},
      {4, 1, {0, 1, 2, 3}},
      {30, 0, {0, 29}},
      {2, 0, {0, 1}},
      {1, 0, {0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelsToWalk(c.count, c.step), c.places) << c.count << " step " << c.step;
}

struct SizeAndGame {
  ScreenSize size;
  GameType game;
  std::string Name() const { return size.Name() + "_" + GameData::GameTypeName(game); }
  friend void PrintTo(const SizeAndGame& p, std::ostream* out) { *out << p.Name(); }
};

class EveryLevel : public ::testing::TestWithParam<SizeAndGame> {};

TEST_P(EveryLevel, KeepsThePhoneFloor) {
  const ScreenSize size = GetParam().size;
  const GameType game = GetParam().game;
  const bool audit = std::getenv("TB_SCREEN_AUDIT") != nullptr;
  // The suite keeps to the smallest phone of each shape, where boards are tightest; the audit
  // script walks all four.
  if (!audit && size.width != 360 && size.width != 640)
    GTEST_SKIP() << "the larger phones run with TB_SCREEN_AUDIT=1 (tools/scripts/screen_audit.sh)";
  const char* levels = std::getenv("TB_SCREEN_AUDIT_LEVELS");
  LevelWalkOptions options;
  // The suite opens each game's first and last level; the audit script every fifth
  // (TB_SCREEN_AUDIT=1) or every one (TB_SCREEN_AUDIT_LEVELS=all).
  options.step = levels && std::string(levels) == "all" ? 1 : audit ? 5 : 0;
  const char* keep = std::getenv("TB_SCREEN_AUDIT_SHOTS");
  const std::string name = GameData::GameTypeName(game);
  const std::filesystem::path shots =
      keep ? std::filesystem::path(keep)
           : std::filesystem::temp_directory_path() /
                 ("tb-audit-levels-" + size.Name() + "-" + name + "-" + std::to_string(::getpid()));
  options.saveDumps = keep != nullptr;  // a walk in the suite leaves nothing to read
  int screens = 0, violations = 0;
  TourEveryLevel(
      size, game, options, shots,
      [&](const std::string& screen, int level, const json& dump, const RgbaPicture& picture) {
        ++screens;
        for (const Violation& v : AuditScreen(dump, picture)) {
          ++violations;
          ADD_FAILURE() << size.Name() << " " << screen << " level " << level << ": " << v.rule
                        << ": " << v.object << ": " << v.figure;
        }
      });
  std::printf("%s %s: %d screens, %d violations\n", size.Name().c_str(), name.c_str(), screens,
              violations);
  if (!keep)
    std::filesystem::remove_all(shots);
}

std::vector<SizeAndGame> EverySizeAndGame() {
  std::vector<SizeAndGame> out;
  for (const ScreenSize size :
       {ScreenSize{360, 640}, ScreenSize{390, 844}, ScreenSize{640, 360}, ScreenSize{844, 390}})
    for (int i = 0; i < GameData::kGameTypeCount; ++i)
      out.push_back({size, static_cast<GameType>(i)});
  return out;
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, EveryLevel, ::testing::ValuesIn(EverySizeAndGame()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace tb::audit
