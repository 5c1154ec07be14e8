// Saved counters and play count read back from damaged or hand-edited files: nothing overflows,
// a bad value costs only itself, and the play count always covers the wins the counters record.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/core/json.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

using Counts = GameData::DifCounts;

// Writes a store file by hand. `ints` and `texts` are pasted in as raw JSON objects without
// checking or escaping, so a case can hold wrong types and numbers outside 32 bits. The caller
// must pass well-formed fragments, and must call this before building the ShellScene, whose
// constructor opens the store on the same folder.
void WritePrefsFile(const std::filesystem::path& folder, const std::string& ints,
                    const std::string& texts) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before anything reads it.
  std::ofstream(folder / Prefs::kFileName, std::ios::binary)
      << R"({"format":"tinkerbox-prefs","version":1,"ints":)" << ints << R"(,"texts":)" << texts
      << "}";
}

// Adds up the wins of all the scene's records, including the extra game that Progress leaves out.
// The total is 64-bit because several counters near their maximum would not fit in 32 bits.
int64_t SumOfCounters(const ShellScene& s) {
  int64_t sum = 0;
  for (const auto& r : s.records)
    sum += r->TotalWins();
  return sum;
}

TEST(SavedValuesTest, DamagedValuesAreDroppedOrClampedOneByOneAndNothingOverflows) {
  constexpr int32_t kMax = GameData::kMaxCount;
  constexpr int32_t kMaxPlays = SaveController::kMaxPlayCount;
  // One damaged file and what loading must make of it. `ints` and `texts` are the fragments for
  // WritePrefsFile; each entry of `logged` is only a part of the expected line.
  struct Case {
    const char* name;
    std::string ints;
    std::string texts;                // "Memory" is record 1; "LockPick" record 2 holds {0,1,0}
    int32_t playCount;                // after loading
    Counts memory;                    // after loading
    std::vector<std::string> logged;  // one log line each, in order
  };
  // This intact record is in every case. Its single win means the play count can never load below
  // 1, which is where "below the 1 wins" comes from.
  const std::string lockPick =
      R"("LockPick":"{\"relaxCount\":0,\"hardCount\":1,\"impossibleCount\":0}")";
  // `memory` must already be a quoted JSON string with its inner quotes escaped. An empty one
  // leaves the "Memory" key out altogether, which differs from storing an empty text.
  auto texts = [&](const std::string& memory) {
    return "{" + lockPick + (memory.empty() ? "" : ",\"Memory\":" + memory) + "}";
  };
  // Expected play counts include the LockPick win. For "negative play count", -2 is rejected, the
  // counters give 2 + 1 = 3, and the count is raised to 3. For "highest counter", relaxCount is
  // clamped to kMax, and the other two wins make kMax + 2. Counters missing from a text read as 0
  // without a log line.
  const std::vector<Case> cases = {
      {"lowest play count",
       R"({"playCount":-2147483648})",
       texts(""),
       1,
       {0, 0, 0},
       {"-2147483648 is out of range", "below the 1 wins"}},
      {"highest play count",
       R"({"playCount":2147483647})",
       texts(""),
       kMaxPlays,
       {0, 0, 0},
       {"2147483647 is out of range"}},
      {"negative play count",
       R"({"playCount":-2})",
       texts(R"("{\"relaxCount\":2}")"),
       3,
       {2, 0, 0},
       {"-2 is out of range", "below the 3 wins"}},
      {"play count beyond 32 bits (dropped by the store)",
       R"({"playCount":4294967296})",
       texts(""),
       1,
       {0, 0, 0},
       {"\"playCount\"", "below the 1 wins"}},
      {"play count held as text",
       "{}",
       R"({"playCount":"7",)" + lockPick + "}",
       1,
       {0, 0, 0},
       {"\"playCount\" is not an integer", "below the 1 wins"}},
      {"play count below the counters",
       R"({"playCount":1})",
       texts(R"("{\"relaxCount\":2,\"hardCount\":0,\"impossibleCount\":0}")"),
       3,
       {2, 0, 0},
       {"below the 3 wins"}},
      {"play count above the counters: wins the file held",
       R"({"playCount":9})",
       texts(R"("{\"relaxCount\":2}")"),
       9,
       {2, 0, 0},
       {}},
      {"one counter held as text keeps the others",
       R"({"playCount":4})",
       texts(R"("{\"relaxCount\":\"2\",\"hardCount\":3}")"),
       4,
       {0, 3, 0},
       {"\"Memory\": relaxCount is not an integer (\"2\")"}},
      {"fraction",
       R"({"playCount":4})",
       texts(R"("{\"relaxCount\":1.5,\"hardCount\":3}")"),
       4,
       {0, 3, 0},
       {"relaxCount is not an integer (1.5)"}},
      {"highest counter",
       R"({"playCount":5})",
       texts(R"("{\"relaxCount\":2147483647,\"impossibleCount\":1}")"),
       kMax + 2,
       {kMax, 0, 1},
       {"relaxCount 2147483647 is out of range", "below the"}},
      {"counter beyond 64 bits",
       R"({"playCount":5})",
       texts(R"("{\"hardCount\":99999999999999999999}")"),
       5,
       {0, 0, 0},
       {"hardCount is not an integer"}},
      {"negative counter",
       R"({"playCount":5})",
       texts(R"("{\"relaxCount\":-5,\"hardCount\":1}")"),
       5,
       {0, 1, 0},
       {"relaxCount -5 is out of range, set to 0"}},
      {"counters not JSON",
       R"({"playCount":5})",
       texts(R"("{\"relaxCo")"),
       5,
       {0, 0, 0},
       {"\"Memory\": not a JSON object"}},
      {"counters a list",
       R"({"playCount":5})",
       texts(R"("[1,2,3]")"),
       5,
       {0, 0, 0},
       {"\"Memory\": not a JSON object"}},
      {"counters held as an integer",
       R"({"playCount":5,"Memory":3})",
       texts(""),
       5,
       {0, 0, 0},
       {"\"Memory\": not a text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WritePrefsFile(folder.Path(), c.ints, c.texts);
    // The capture has to exist before the scene, because the saved values are loaded, and repairs
    // logged, while the scene is being built. Declaring the folder first also matters: the scene's
    // destructor flushes the store into it.
    LogCapture log;
    // The limits apply to records 0 to 3, so game 3 needs 4 plays; the menu checks below rely on
    // that number.
    ShellScene s(folder.Path(), {1, 2, 3, 4});
    s.FirstFrame();
    EXPECT_EQ(s.save->PlayCount(), c.playCount);
    EXPECT_EQ(s.records[1]->difficultyCounts, c.memory);
    EXPECT_EQ(s.records[2]->difficultyCounts, (Counts{0, 1, 0})) << "the good record is kept";

    // One line per repaired value, each naming what it repaired.
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
      if (line.text.find("saved ") != std::string::npos ||
          line.text.find("prefs:") != std::string::npos)
        lines.push_back(line.text);
    // Must be an ASSERT: the loop below indexes c.logged by line number and would read past its
    // end if more lines had been logged than expected.
    ASSERT_EQ(lines.size(), c.logged.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_NE(lines[i].find(c.logged[i]), std::string::npos) << lines[i];

    // The menu shows numbers that make sense, and the repaired values are what the store holds.
    const int64_t remaining = std::max<int64_t>(4 - int64_t{c.playCount}, 0);
    // With a play count of 3 the button shows 4 - 3 = 1 remaining; from 4 upwards it has to be
    // unlocked instead.
    if (remaining > 0)
      EXPECT_EQ(s.Remaining(3), std::to_string(remaining));
    else
      EXPECT_TRUE(s.Unlocked(3));
    // Just one case expects no log lines, and its text holds relaxCount alone, so it is not
    // compared with the JSON of all three counters.
    if (!c.logged.empty()) {
      EXPECT_EQ(s.prefs->GetInt("playCount"), c.playCount);
      EXPECT_EQ(s.prefs->GetString("Memory"), Json::ToJson(c.memory));
    }

    // A win after the repair counts once without overflowing anywhere (UBSan watches), except
    // at a counter's maximum, where neither the counter nor the play count moves.
    s.Win(GameType::Memory, DifficultyType::Relax);
    // True just for "highest counter": there relaxCount stays at kMax and the play count at kMax +
    // 2. In "negative play count" the same win moves relaxCount from 2 to 3 and the play count
    // from 3 to 4.
    const bool full = c.memory.relaxCount == kMax;
    EXPECT_EQ(s.records[1]->difficultyCounts.relaxCount, full ? kMax : c.memory.relaxCount + 1);
    EXPECT_EQ(s.save->PlayCount(), std::min(kMaxPlays, c.playCount + (full ? 0 : 1)));
  }
}

TEST(SavedValuesTest, PlayCountAndCountersSaturateAtTheirMaximum) {
  TempFolder folder;
  ShellScene s(folder.Path());
  s.FirstFrame();
  s.save->SetPlayCount(SaveController::kMaxPlayCount);
  // One below the maximum, so the win fills the counter while the play count, already full, stays
  // put.
  s.records[1]->difficultyCounts.hardCount = GameData::kMaxCount - 1;
  s.Win(GameType::Memory, DifficultyType::Hard);
  EXPECT_EQ(s.records[1]->difficultyCounts.hardCount, GameData::kMaxCount);
  EXPECT_EQ(s.save->PlayCount(), SaveController::kMaxPlayCount);
  s.gc->CloseGame();
  // Calls the record directly, without the controller: a full counter reports false and keeps its
  // value.
  EXPECT_FALSE(s.records[1]->SetDifCount(DifficultyType::Hard));
  EXPECT_EQ(s.records[1]->difficultyCounts.hardCount, GameData::kMaxCount);
  // A negative value becomes 0 although the counters still hold wins; the setter clamps the range
  // but does not raise the count to their sum, as loading does.
  s.save->SetPlayCount(-5);
  EXPECT_EQ(s.save->PlayCount(), 0);
}

// Plays seeded random sequences of starts, wins (twice, late or after leaving), fails, closes,
// returns and restarts over one folder. After every step the play count equals the sum of the
// counters plus at most the surplus the starting file held, and never falls below the sum.
TEST(SavedValuesTest, PlayCountFollowsTheCountersWhateverHappens) {
  struct Start {
    const char* name;
    std::string ints;
    std::string texts;
    // In the second start the counters hold 1 + 1 = 2 of 6 plays, leaving 4. In the damaged one -7
    // is rejected and the count raised to the 2 readable wins, leaving 0.
    int64_t surplus;  // play count minus counters once loaded
  };
  const std::vector<Start> starts = {
      {"fresh install", "", "", 0},
      {"file with wins beyond its counters", R"({"playCount":6})",
       R"({"Wheel":"{\"relaxCount\":1,\"hardCount\":1}"})", 4},
      {"damaged file", R"({"playCount":-7})",
       R"({"Wheel":"{\"relaxCount\":\"x\",\"hardCount\":2}","Slider":"[]"})", 0},
  };
  for (const Start& start : starts) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(start.name) + ", seed " + std::to_string(seed));
      TempFolder folder;
      // The fresh install writes no file, so the store starts from an empty folder.
      if (!start.ints.empty())
        WritePrefsFile(folder.Path(), start.ints, start.texts);
      std::mt19937 random(seed);
      // Gives 0 to n - 1; n must be positive. Plain modulo keeps the sequence the same with every
      // standard library, which uniform_int_distribution does not promise.
      auto pick = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
      };
      // Stays quiet until the end of the seed. Use EXPECT rather than ASSERT in between, since an
      // early return would leave the log silenced for later tests.
      Log::Quiet(true);
      auto s = std::make_unique<ShellScene>(folder.Path());
      // ShellScene does not connect the timer to the controller, so without this a time-up would
      // never fail a game.
      s->timer->OnTimeCountFinished.AddAuthored(s->gc, &GameController::OnFail);
      s->FirstFrame();
      // Captures the pointer `s` by reference, so it keeps working after a restart has replaced
      // the scene.
      auto check = [&](const char* step) {
        const int64_t sum = SumOfCounters(*s);
        EXPECT_GE(s->save->PlayCount(), sum) << step;
        EXPECT_LE(s->save->PlayCount(), sum + start.surplus) << step;
        // Never two of the game, win and fail layers at once.
        EXPECT_LE(int{s->gameCanvas->ActiveSelf()} + s->winCanvas->ActiveSelf() +
                      s->failCanvas->ActiveSelf(),
                  1)
            << step;
      };
      check("start");
      for (int step = 0; step < 60; ++step) {
        switch (pick(8)) {
          case 0:
          case 1:
            s->gc->SetType(static_cast<GameType>(pick(GameData::kGameTypeCount)));
            // Picks 1 to 3; difficulty value 0 is never played here.
            s->gc->SetDif(static_cast<DifficultyType>(1 + pick(3)));
            s->gc->StartTimer();
            check("start a game");
            break;
          // No game need be running here. Whether or not the win is accepted, the counter and the
          // play count must agree afterwards.
          case 2:
            s->gc->OnWin();
            check("win");
            break;
          case 3:
            s->gc->OnWin();
            s->gc->OnWin();
            check("win twice");
            break;
          case 4:
            // Time runs out in this frame; a win may land in the same frame, before or after.
            if (s->timer->shouldCount)
              s->timer->currentTime = 0.001f;
            if (pick(2) == 0)
              s->gc->OnWin();
            // A running countdown goes from 0.001 to about -0.015, below zero, so OnFail runs
            // inside this frame.
            s->scene->Frame(0.016);
            if (pick(2) == 0)
              s->gc->OnWin();
            check("time-up");
            break;
          case 5:
            s->gc->CloseGame();
            check("close");
            break;
          case 6:
            s->gc->BackToMain();
            check("back to the menu");
            break;
          case 7: {
            s->FirstFrame();  // the frame's end writes the store
            const int32_t before = s->save->PlayCount();
            // The old scene must be gone before the new one is built. Assigning directly would
            // construct the new scene first, before the old destructor's flush, and that
            // destructor would then clear the singleton slots the new scene had just filled.
            s.reset();
            s = std::make_unique<ShellScene>(folder.Path());
            s->timer->OnTimeCountFinished.AddAuthored(s->gc, &GameController::OnFail);
            s->FirstFrame();
            EXPECT_EQ(s->save->PlayCount(), before) << "a restart keeps the play count";
            check("restart");
            break;
          }
        }
      }
      Log::Quiet(false);
    }
  }
}

}  // namespace
}  // namespace tb
