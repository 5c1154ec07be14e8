// Plays the difference conveyor in the running app the way a sharp-eyed player would: reads the
// reference and every moving copy from the dump, waits until the copy whose picture differs is
// well on screen and taps it there. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/automation_client.h"

namespace tb::e2e {

struct ConveyorCopy {
  std::string name;
  std::string sprite;
  bool isOn = false;  // what the game says; the player goes by the picture
  double x = 0, y = 0;
  // Its row's travel on screen: pixels a second (negative: leftwards), where a copy re-enters
  // and where it wraps.
  double speed = 0, startX = 0, wrapX = 0;
};

struct Conveyor {
  bool found = false;  // the game is on screen
  std::string reference;
  int answered = 0;  // correct answers so far
  bool decided = false;
  int swapsRunning = 0;
  double screenWidth = 0;
  // Where copies show, in screen pixels: the screen, less what the curtains at the rows' ends
  // cover (on a landscape screen the rows stand beside the side column).
  double left = 0, right = 0;
  std::vector<ConveyorCopy> copies;
};

inline const nlohmann::json* ComponentOf(const nlohmann::json& dump, const std::string& object,
                                         const std::string& type) {
  const nlohmann::json* o = FindObject(dump, object);
  return o ? FindComponent(*o, type) : nullptr;
}

inline Conveyor ReadConveyor(const nlohmann::json& dump) {
  Conveyor c;
  const nlohmann::json* game = ComponentOf(dump, "DifferenceGame", "DiffController");
  const nlohmann::json* canvas = ComponentOf(dump, "DifferenceGame", "Canvas");
  const nlohmann::json* reference = ComponentOf(dump, "ReferenceFrame/Reference", "Image");
  if (!game || !canvas || !reference)
    return c;
  c.found = true;
  c.reference = (*reference)["sprite"].get<std::string>();
  c.answered = (*game)["found"].get<int>();
  c.decided = (*game)["decided"].get<bool>();
  c.swapsRunning = (*game)["swapsRunning"].get<int>();
  c.screenWidth = dump["screen"]["width"].get<double>();
  c.left = 0;
  c.right = c.screenWidth;
  if (const nlohmann::json* curtain = FindObject(dump, "CurtainLeft")) {
    const nlohmann::json& r = (*curtain)["screenRect"];
    c.left = std::max(c.left, r["x"].get<double>() + r["width"].get<double>());
  }
  if (const nlohmann::json* curtain = FindObject(dump, "CurtainRight"))
    c.right = std::min(c.right, (*curtain)["screenRect"]["x"].get<double>());
  const double scale = (*canvas)["scaleFactor"].get<double>();
  for (int r = 1;; ++r) {
    const std::string row = "Row" + std::to_string(r);
    const nlohmann::json* item = ComponentOf(dump, "DifferenceGame/Play/" + row, "DiffItem");
    const nlohmann::json* start = FindObject(dump, row + "Start");
    const nlohmann::json* end = FindObject(dump, row + "End");
    const nlohmann::json* respawn = FindObject(dump, row + "Respawn");
    if (!item || !start || !end || !respawn)
      break;
    const double speed = (*item)["speed"].get<double>() * scale;
    const double startX = ScreenCentre(*start).first;
    const double wrapX = (ScreenCentre(*end).first + ScreenCentre(*respawn).first) / 2;
    for (int k = 0; k < (*item)["copies"].get<int>(); ++k) {
      const nlohmann::json* o = FindObject(dump, row + "Copy" + std::to_string(k));
      const nlohmann::json* diff = o ? FindComponent(*o, "DiffImage") : nullptr;
      const nlohmann::json* image = o ? FindComponent(*o, "Image") : nullptr;
      if (!diff || !image) {
        ADD_FAILURE() << "no copy " << row << "Copy" << k;
        continue;
      }
      ConveyorCopy copy;
      copy.name = (*o)["name"].get<std::string>();
      copy.sprite = (*image)["sprite"].get<std::string>();
      copy.isOn = (*diff)["isOn"].get<bool>();
      std::tie(copy.x, copy.y) = ScreenCentre(*o);
      copy.speed = speed;
      copy.startX = startX;
      copy.wrapX = wrapX;
      c.copies.push_back(copy);
    }
  }
  return c;
}

// Copies are tapped only this far inside the window they show in (a fifth of a narrow one), so
// they neither wrap nor leave during a tap.
inline constexpr double kTapMargin = 200;
inline double TapMargin(double windowWidth) {
  return std::min(kTapMargin, windowWidth * 0.2);
}

// Seconds until the copy is well inside the window [left, right], going along its row and round
// the wrap.
inline double SecondsUntilTappable(const ConveyorCopy& copy, double left, double right) {
  const double dir = copy.speed < 0 ? -1 : 1;
  const double pace = std::abs(copy.speed);
  if (pace <= 0)
    return -1;
  const double margin = TapMargin(right - left);
  // Along the direction of travel: where it is, where it wraps, where it re-enters, and the
  // stretch of the window a tap may land in, from the side copies come from.
  const double at = dir * copy.x, wrap = dir * copy.wrapX, start = dir * copy.startX;
  const double entry = dir > 0 ? left + margin : -(right - margin);
  const double exit = entry + (right - left) - 2 * margin;
  const double target = entry + 40;
  if (at >= entry && at <= exit)
    return 0;
  if (at < entry)
    return (target - at) / pace;
  return ((wrap - at) + (target - start)) / pace;
}

// Taps a copy whose picture is (`different`) or is not like the reference, once one is well on
// screen: from one look it reckons when the rows bring it round, waits that long and looks
// again. Returns the copy tapped; `seen` gets the conveyor as it was at the tap.
inline ConveyorCopy TapCopy(AutomationClient& app, bool different, Conveyor* seen = nullptr) {
  for (int look = 0; look < 8; ++look) {
    const Conveyor c = ReadConveyor(app.Dump());
    if (!c.found) {
      ADD_FAILURE() << "the difference game is not on screen";
      return {};
    }
    double soonest = -1;
    for (const ConveyorCopy& copy : c.copies) {
      if ((copy.sprite != c.reference) != different)
        continue;
      const double wait = SecondsUntilTappable(copy, c.left, c.right);
      if (wait == 0) {
        EXPECT_EQ(copy.isOn, different) << copy.name << " shows " << copy.sprite;
        app.Must("tap " + std::to_string(copy.x) + " " + std::to_string(copy.y));
        if (seen)
          *seen = c;
        return copy;
      }
      if (wait > 0 && (soonest < 0 || wait < soonest))
        soonest = wait;
    }
    if (soonest < 0)
      break;
    app.Must("wait " + std::to_string(soonest));
  }
  ADD_FAILURE() << "no " << (different ? "different" : "matching") << " copy came on screen";
  return {};
}

// From a running difference game to its win: three differences found with real taps.
inline void WinDifference(AutomationClient& app) {
  for (int find = 1; find <= 3; ++find) {
    SCOPED_TRACE("difference " + std::to_string(find));
    TapCopy(app, true);
    app.Must("wait 0.3");  // the reference's swap
    const Conveyor c = ReadConveyor(app.Dump());
    EXPECT_EQ(c.answered, find);
    EXPECT_EQ(c.swapsRunning, 0);
  }
}

}  // namespace tb::e2e
