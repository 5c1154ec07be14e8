// The lock pick played in the real app from the menu to a recorded win: the pins are read from
// the dump, the row solver picks the taps, and every tap is a real tap on the pin's rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/lock_pick/lock_pick_rules.h"
#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using lockpick::RowMask;
using nlohmann::json;

struct Lock {
  int pins = 0;
  RowMask down[2] = {0, 0};
  bool hasWon = false;
};

std::string PinName(int row, int index) {
  return "Row" + std::to_string(row + 1) + "Pin" + std::to_string(index);
}

// The pins as the dump shows them: each pin's LockPickItem tells whether it is down.
Lock ReadLock(const json& dump) {
  Lock lock;
  const json* root = FindObject(dump, "LockPickGame");
  const json* game = root ? FindComponent(*root, "LockPickGame") : nullptr;
  if (!game)
    return lock;
  lock.pins = static_cast<int>((*game)["row1Array"].size());
  lock.hasWon = game->value("HasWon", false);
  EXPECT_EQ((*game)["row2Array"].size(), (*game)["row1Array"].size());
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < lock.pins; ++i) {
      const json* pin = FindObject(dump, PinName(row, i));
      const json* item = pin ? FindComponent(*pin, "LockPickItem") : nullptr;
      if (!item) {
        ADD_FAILURE() << "no pin " << PinName(row, i);
        continue;
      }
      if (item->value("IsDown", false))
        lock.down[row] |= RowMask{1} << i;
    }
  return lock;
}

// A real tap at the centre of the pin's rectangle on screen.
void TapPin(AutomationClient& app, const json& dump, int row, int index) {
  const json* pin = FindObject(dump, PinName(row, index));
  ASSERT_NE(pin, nullptr) << PinName(row, index);
  const json& r = (*pin)["screenRect"];
  const double x = r["x"].get<double>() + r["width"].get<double>() / 2;
  const double y = r["y"].get<double>() + r["height"].get<double>() / 2;
  app.Must("tap " + std::to_string(x) + " " + std::to_string(y));
}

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
    const json counts = json::parse(texts["LockPick"].get<std::string>());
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
