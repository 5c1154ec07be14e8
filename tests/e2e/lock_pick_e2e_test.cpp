// The lock pick played in the real app from the menu to recorded wins, the first two locks in the
// order the catalogue hands them out: the pins are read from the dump, the row solver picks the
// taps, and every tap is a real tap on the pin's rectangle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/lock_pick_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

// One run of the lock from the menu to its recorded win; `wins` counts this one. With
// TB_E2E_SCREENSHOTS naming a folder, the lock is saved at its start, halfway and open.
void PlayOneRun(AutomationClient& app, const std::string& lockName, int pins, int wins) {
  SCOPED_TRACE(lockName);
  const char* shots = std::getenv("TB_E2E_SCREENSHOTS");
  auto shot = [&](const char* when) {
    if (shots)
      app.Must(std::string("screenshot ") + shots + "/" + lockName + "_" + when + ".png");
  };
  app.Must("tap-on LockPick");
  app.Must("tap-on Relax");
  app.Must("wait 0.7");  // the start slides

  json d = app.Dump();
  Lock lock = ReadLock(d);
  ASSERT_EQ(lock.name, lockName) << "the catalogue hands the locks out in turn";
  ASSERT_EQ(lock.pins, pins);
  ASSERT_FALSE(lock.hasWon);
  std::vector<int> plan[2];
  for (int row = 0; row < 2; ++row) {
    EXPECT_NE(lock.down[row], lockpick::AllDown(lock.pins)) << "row " << row + 1 << " open";
    auto solution = lockpick::ShortestSolution(lock.pins, lock.down[row]);
    ASSERT_TRUE(solution.has_value()) << "row " << row + 1 << " cannot be opened";
    plan[row] = *solution;
  }
  shot("start");

  int taps = 0;
  for (int row = 0; row < 2; ++row)
    for (int index : plan[row]) {
      SCOPED_TRACE(PinName(row, index));
      app.Must("expect WinCanvas active false");
      const RowMask expected = lockpick::ApplyTap(lock.down[row], lock.pins, index);
      const RowMask otherRow = lock.down[1 - row];
      TapPin(app, d, row, index);
      app.Must("wait 0.6");  // the tap's slides end and the pins unlock
      d = app.Dump();
      lock = ReadLock(d);
      EXPECT_EQ(lock.down[row], expected);
      EXPECT_EQ(lock.down[1 - row], otherRow);
      if (++taps == 2)
        shot("mid");
    }
  EXPECT_GT(taps, 0);
  EXPECT_TRUE(lock.hasWon);
  shot("solved");  // the win screen is still revealing itself over the open lock

  app.Must("wait 1.5");  // the win screen's reveal
  d = app.Dump();
  const json* win = FindObject(d, "WinCanvas");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->value("activeInHierarchy", false));
  const json* message = FindObject(d, lockName + "/Status/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ((*FindComponent(*message, "Text"))["text"], "Unlocked!");

  // Recorded: one more Relax win under the game's key, and the play count.
  const json& texts = d["prefs"]["texts"];
  ASSERT_TRUE(texts.contains("LockPick")) << d["prefs"].dump();
  const json counts = SavedCounts(d, "LockPick");
  EXPECT_EQ(counts.value("relaxCount", -1), wins);
  EXPECT_EQ(counts.value("hardCount", -1), 0);
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), wins);

  app.Must("tap-on WinContinue");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_EQ(FindLockRoot(d), nullptr) << "the game is gone after the win";
  if (wins == 1) {
    app.Must("wait 0.5");  // the one-time notice after a first game ignores taps at first
    app.Must("tap-on LockedOk");
  }
  app.Must("frames 2");
}

TEST(LockPickE2E, TheFirstTwoLocksFromTheMenuToRecordedWinsThroughRealTaps) {
  // The second lock is whichever the catalogue lists second, with its pins from its own file.
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const std::vector<std::string>& names = catalogue[static_cast<size_t>(GameType::LockPick)]->name;
  ASSERT_GE(names.size(), 2u);
  int secondPins = 0;
  for (const LockPickLevels& lock : LoadLockPickLevelSets(LockPickLevelsFolder()))
    if (lock.name == names[1])
      secondPins = lock.pinsPerRow;
  ASSERT_GT(secondPins, 0) << names[1];
  for (int seed : {3, 11}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder prefs;
    AutomationClient app(prefs.Path(), seed);
    ASSERT_TRUE(app.Running());
    app.Must("tap-on StoryIntroStart");
    app.Must("frames 2");
    PlayOneRun(app, "LockPickGame", 5, 1);
    PlayOneRun(app, names[1], secondPins, 2);
    EXPECT_EQ(app.Quit(), 0);
  }
}

}  // namespace
}  // namespace tb::e2e
