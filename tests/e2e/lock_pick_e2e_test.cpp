// The lock pick played in the real app from the menu to a recorded win: the pins are read from
// the dump, the row solver picks the taps, and every tap is a real tap on the pin's rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/lock_pick_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

TEST(LockPickE2E, FromTheMenuToARecordedWinThroughRealTaps) {
  for (int seed : {3, 11}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder prefs;
    AutomationClient app(prefs.Path(), seed);
    ASSERT_TRUE(app.Running());
    app.Must("tap-on StoryIntroStart");
    app.Must("frames 2");
    app.Must("tap-on LockPick");
    app.Must("tap-on Relax");
    app.Must("wait 0.7");  // the start slides

    json d = app.Dump();
    Lock lock = ReadLock(d);
    ASSERT_GE(lock.pins, 5);
    ASSERT_FALSE(lock.hasWon);
    std::vector<int> plan[2];
    for (int row = 0; row < 2; ++row) {
      EXPECT_NE(lock.down[row], lockpick::AllDown(lock.pins)) << "row " << row + 1 << " open";
      auto solution = lockpick::ShortestSolution(lock.pins, lock.down[row]);
      ASSERT_TRUE(solution.has_value()) << "row " << row + 1 << " cannot be opened";
      plan[row] = *solution;
    }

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
        ++taps;
      }
    EXPECT_GT(taps, 0);
    EXPECT_TRUE(lock.hasWon);

    app.Must("wait 1.5");  // the win screen's reveal
    d = app.Dump();
    const json* win = FindObject(d, "WinCanvas");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->value("activeInHierarchy", false));
    const json* message = FindObject(d, "LockPickGame/Status/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ((*FindComponent(*message, "Text"))["text"], "Unlocked!");

    // Recorded: one Relax win under the game's key, and the play count.
    const json& texts = d["prefs"]["texts"];
    ASSERT_TRUE(texts.contains("LockPick")) << d["prefs"].dump();
    const json counts = SavedCounts(d, "LockPick");
    EXPECT_EQ(counts.value("relaxCount", -1), 1);
    EXPECT_EQ(counts.value("hardCount", -1), 0);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), 1);

    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_EQ(FindObject(d, "LockPickGame"), nullptr) << "the game is gone after the win";
    EXPECT_EQ(app.Quit(), 0);
  }
}

}  // namespace
}  // namespace tb::e2e
