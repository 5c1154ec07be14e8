// Plays the lock pick in the running app the way a player who knows the rule would: reads the
// pins from the dump, solves each row and taps the pins on screen. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/lock_pick/lock_pick_levels.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

using lockpick::RowMask;

struct Lock {
  std::string name;  // the template's root, named after the template
  int pins = 0;
  RowMask down[2] = {0, 0};
  bool hasWon = false;
};

inline std::string PinName(int row, int index) {
  return "Row" + std::to_string(row + 1) + "Pin" + std::to_string(index);
}

// The running lock's root: whichever template the catalogue handed out carries the game.
inline const nlohmann::json* FindLockRoot(const nlohmann::json& dump) {
  if (dump.contains("objects"))
    for (const auto& o : dump["objects"])
      if (FindComponent(o, "LockPickGame"))
        return &o;
  return nullptr;
}

// The pins as the dump shows them: each pin's LockPickItem tells whether it is down.
inline Lock ReadLock(const nlohmann::json& dump) {
  Lock lock;
  const nlohmann::json* root = FindLockRoot(dump);
  const nlohmann::json* game = root ? FindComponent(*root, "LockPickGame") : nullptr;
  if (!game)
    return lock;
  lock.name = root->value("name", "");
  lock.pins = static_cast<int>((*game)["row1Array"].size());
  lock.hasWon = game->value("HasWon", false);
  EXPECT_EQ((*game)["row2Array"].size(), (*game)["row1Array"].size());
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < lock.pins; ++i) {
      const nlohmann::json* pin = FindObject(dump, PinName(row, i));
      const nlohmann::json* item = pin ? FindComponent(*pin, "LockPickItem") : nullptr;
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
inline void TapPin(AutomationClient& app, const nlohmann::json& dump, int row, int index) {
  const nlohmann::json* pin = FindObject(dump, PinName(row, index));
  ASSERT_NE(pin, nullptr) << PinName(row, index);
  const auto [x, y] = ScreenCentre(*pin);
  app.Must("tap " + std::to_string(x) + " " + std::to_string(y));
}

// From a running lock pick game to its win: every row solved with real taps.
inline void WinLockPick(AutomationClient& app) {
  app.Must("wait 0.7");  // the start slides
  nlohmann::json d = app.Dump();
  Lock lock = ReadLock(d);
  ASSERT_GE(lock.pins, LockPickLevels::kMinPins);
  for (int row = 0; row < 2; ++row) {
    auto solution = lockpick::ShortestSolution(lock.pins, lock.down[row]);
    ASSERT_TRUE(solution.has_value()) << "row " << row + 1 << " cannot be opened";
    for (int index : *solution) {
      TapPin(app, d, row, index);
      app.Must("wait 0.6");
      d = app.Dump();  // the pins it moved stand somewhere else now
    }
  }
  EXPECT_TRUE(ReadLock(app.Dump()).hasWon);
}

}  // namespace tb::e2e
