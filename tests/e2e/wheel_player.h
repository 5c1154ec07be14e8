// Plays the wheel puzzle in the running app the way a player who sees the gears would: reads the
// gears, pegs and what turns from the dump, finds the fewest drops with the game's own spreading
// rules, and carries each gear onto its peg with a real press, moves and a release. Shared by the
// end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/wheel/wheel_solver.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

struct WheelScreen {
  std::string root;    // the game's root object
  std::string layout;  // the layout's name, as the controller reports it
  bool winReported = false;
  wheel::BoardModel board;  // wheels where they are now, places in index order
  wheel::BoardState state;
  std::vector<std::string> wheelNames;
  std::vector<std::pair<double, double>> wheelAt, placeAt;  // screen points
};

inline std::pair<double, double> ScreenPoint(const nlohmann::json& object) {
  const nlohmann::json& s = object["screen"];
  return {s["x"].get<double>(), s["y"].get<double>()};
}

// The board as the dump shows it; an empty root when no wheel game is on screen.
inline WheelScreen ReadWheels(const nlohmann::json& dump) {
  WheelScreen out;
  const nlohmann::json* controller = nullptr;
  for (const auto& o : dump["objects"])
    if (const nlohmann::json* c = FindComponent(o, "WheelController")) {
      out.root = o["path"].get<std::string>();
      controller = c;
      break;
    }
  if (!controller)
    return out;
  out.layout = (*controller)["layout"].get<std::string>();
  out.winReported = (*controller)["winReported"].get<bool>();
  std::vector<std::string> onPlace;
  for (const auto& p : (*controller)["places"]) {
    const nlohmann::json* place =
        FindObject(dump, out.root + "/Places/" + p["place"].get<std::string>());
    if (!place) {
      ADD_FAILURE() << "no place " << p["place"];
      return {};
    }
    const nlohmann::json& at = (*place)["position"];
    out.board.places.push_back({at["x"].get<float>(), at["y"].get<float>()});
    out.placeAt.push_back(ScreenPoint(*place));
    onPlace.push_back(p["wheel"].get<std::string>());
  }
  const std::string prefix = out.root + "/Wheels/";
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"].get<std::string>();
    const nlohmann::json* w = FindComponent(o, "Wheel");
    if (!w || path.rfind(prefix, 0) != 0)
      continue;
    wheel::WheelModel m;
    m.id = o["name"].get<std::string>();
    m.home = {o["position"]["x"].get<float>(), o["position"]["y"].get<float>()};
    m.radius = (*w)["radius"].get<float>();
    m.fixed = (*w)["FixPosition"].get<bool>();
    m.finish = (*w)["FinishPoint"].get<bool>();
    m.turning = (*w)["ShouldRotate"].get<bool>();
    int at = -1;
    for (size_t p = 0; p < onPlace.size(); ++p)
      if (onPlace[p] == m.id)
        at = static_cast<int>(p);
    out.state.at.push_back(at);
    out.state.turning.push_back(m.turning ? 1 : 0);
    out.board.wheels.push_back(std::move(m));
    out.wheelNames.push_back(o["name"].get<std::string>());
    out.wheelAt.push_back(ScreenPoint(o));
  }
  return out;
}

// Press on `from`, a few moves, release on `to`: a finger carrying a gear.
inline void DragOnScreen(AutomationClient& app, std::pair<double, double> from,
                         std::pair<double, double> to) {
  auto at = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y); };
  app.Must("press " + at(from.first, from.second));
  constexpr int kSteps = 5;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    app.Must("move " + at(from.first + (to.first - from.first) * t,
                          from.second + (to.second - from.second) * t));
  }
  app.Must("release " + at(to.first, to.second));
}

// From a wheel game on screen, with nothing placed yet, to its win: the fewest drops, each
// checked against the rules' prediction of what lies where and what turns. `afterDrop` (when
// given) runs after each drop with the number done and the total. Returns the last dump.
inline nlohmann::json WinWheels(AutomationClient& app,
                                const std::function<void(size_t, size_t)>& afterDrop = nullptr) {
  nlohmann::json d = app.Dump();
  const WheelScreen start = ReadWheels(d);
  if (start.root.empty()) {
    ADD_FAILURE() << "no wheel game on screen";
    return d;
  }
  EXPECT_FALSE(wheel::FinishTurns(start.board, start.state));
  const wheel::BoardAnalysis plan = wheel::AnalyseBoard(start.board, 500000, true);
  if (!plan.solvable) {
    ADD_FAILURE() << start.layout << " cannot be won";
    return d;
  }
  wheel::BoardState expected = start.state;
  WheelScreen now = start;
  for (size_t i = 0; i < plan.fewest.size(); ++i) {
    const wheel::Drop& drop = plan.fewest[i];
    SCOPED_TRACE(start.wheelNames[drop.wheel] + " onto place " + std::to_string(drop.place));
    // From where the gear is now: it may have been carried before.
    DragOnScreen(app, now.wheelAt[drop.wheel], now.placeAt[static_cast<size_t>(drop.place)]);
    app.Must("wait 0.2");  // the checks the drop started have run
    expected = wheel::DropOnPlace(start.board, expected, drop.wheel, drop.place);
    d = app.Dump();
    now = ReadWheels(d);
    EXPECT_EQ(now.state.at, expected.at);
    EXPECT_EQ(now.state.turning, expected.turning);
    EXPECT_FALSE(now.winReported) << "the win comes a second after the finish turns";
    if (afterDrop)
      afterDrop(i + 1, plan.fewest.size());
  }
  EXPECT_TRUE(wheel::FinishTurns(start.board, expected));
  app.Must("wait 1");
  app.Must("expect WinCanvas active true");
  d = app.Dump();
  EXPECT_TRUE(ReadWheels(d).winReported);
  return d;
}

}  // namespace tb::e2e
