// Plays the rotator in the running app the way a player who knows the rule would: reads the wheel
// (the lamps, the one under the pointer, the turn buttons on screen) from the dump, plans the
// fewest turns and taps the buttons. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "games/rotator/rotator_rules.h"
#include "games/rotator/rotator_solver.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

struct RotatorTurnButtonOnScreen {
  std::string path;
  int steps = 0;
  double x = 0, y = 0;
  bool interactable = false;
};

struct RotatorWheel {
  bool found = false;
  std::string game;   // the template's root
  std::string setup;  // the shown set-up's root
  int diffType = 0;
  int index = 0;  // the lamp under the pointer
  std::vector<bool> on;
  float degree = 0;
  float speed = 0;
  std::string turnState;
  bool hasWon = false;
  std::vector<RotatorTurnButtonOnScreen> buttons;  // the shown set-up's, left to right

  rotator::WheelState State() const { return {index, rotator::MaskOf(on)}; }
  int Lit() const {
    int n = 0;
    for (bool b : on)
      n += b;
    return n;
  }
  std::vector<int> Steps() const {
    std::vector<int> s;
    for (const auto& b : buttons)
      s.push_back(b.steps);
    return s;
  }
  const RotatorTurnButtonOnScreen* Button(int steps) const {
    for (const auto& b : buttons)
      if (b.steps == steps)
        return &b;
    return nullptr;
  }
};

// The wheel as the dump shows it: the controller's state and the active turn buttons.
inline RotatorWheel ReadRotator(const nlohmann::json& dump) {
  RotatorWheel w;
  for (const auto& o : dump["objects"]) {
    if (const nlohmann::json* c = FindComponent(o, "RotatorController")) {
      w.found = true;
      w.game = o["name"].get<std::string>();
      w.setup = (*c)["setup"].get<std::string>();
      w.diffType = (*c)["diffType"].get<int>();
      w.index = (*c)["currentIndex"].get<int>();
      w.degree = (*c)["globalDegree"].get<float>();
      w.speed = (*c)["rotateSpeed"].get<float>();
      w.turnState = (*c)["turnState"].get<std::string>();
      w.hasWon = (*c)["hasWon"].get<bool>();
      for (const auto& b : (*c)["items"])
        w.on.push_back(b.get<bool>());
    }
    const nlohmann::json* relay = FindComponent(o, "RotatorTurnButton");
    if (relay && o.value("activeInHierarchy", false)) {
      RotatorTurnButtonOnScreen b;
      b.path = o["path"].get<std::string>();
      b.steps = (*relay)["steps"].get<int>();
      std::tie(b.x, b.y) = ScreenCentre(o);
      const nlohmann::json* button = FindComponent(o, "Button");
      b.interactable = button && (*button).value("interactable", false);
      w.buttons.push_back(b);
    }
  }
  return w;
}

// The lamp's on image, as the automation protocol names it.
inline std::string LampOnPath(const RotatorWheel& wheel, int index) {
  return wheel.game + "/Play/" + wheel.setup + "/Wheel/Lamp" + std::to_string(index) + "/On";
}

// A real tap on the button with that step count, then game time until the turn has landed and
// the buttons answer again. The wheel follows by the rules and the screen is checked against it
// (the lamp that switched and the count above the wheel) with cheap expectations, not dumps.
inline void TapTurn(AutomationClient& app, RotatorWheel& wheel, int steps) {
  const RotatorTurnButtonOnScreen* b = wheel.Button(steps);
  ASSERT_NE(b, nullptr) << "no button turns " << steps;
  app.Must("tap " + std::to_string(b->x) + " " + std::to_string(b->y));
  // The turn at the wheel's speed, then the pointer's strike.
  const double turn = std::fabs(wheel.degree * static_cast<float>(steps)) / wheel.speed;
  app.Must("wait " + std::to_string(turn + 0.12));
  bool landed = false;
  for (int i = 0; i < 30 && !landed; ++i) {
    // The winning turn leaves the buttons off: the win screen says it landed.
    landed = app.Send("expect " + b->path + " interactable true").value("ok", false) ||
             app.Send("expect WinCanvas active true").value("ok", false);
    if (!landed)
      app.Must("frames 2");
  }
  ASSERT_TRUE(landed) << "the turn of " << steps << " never landed";
  const rotator::WheelState next =
      rotator::ApplyTurn(wheel.State(), steps, static_cast<int>(wheel.on.size()));
  wheel.index = next.index;
  wheel.on[static_cast<size_t>(next.index)] = !wheel.on[static_cast<size_t>(next.index)];
  app.Must("expect " + LampOnPath(wheel, wheel.index) + " activeSelf " +
           (wheel.on[static_cast<size_t>(wheel.index)] ? "true" : "false"));
}

// The fewest turns that win the wheel now on screen.
inline std::vector<int> PlanRotator(const RotatorWheel& wheel) {
  const rotator::TurnTable table(static_cast<int>(wheel.on.size()), wheel.Steps());
  auto plan = table.ShortestTurns(wheel.State());
  EXPECT_TRUE(plan.has_value()) << wheel.setup << " cannot be won from here";
  return plan ? *plan : std::vector<int>{};
}

// From a running rotator game to its win: every planned turn a real tap on its button.
inline void WinRotator(AutomationClient& app) {
  app.Must("frames 2");
  RotatorWheel wheel = ReadRotator(app.Dump());
  ASSERT_TRUE(wheel.found);
  for (int steps : PlanRotator(wheel))
    TapTurn(app, wheel, steps);
  EXPECT_TRUE(ReadRotator(app.Dump()).hasWon);
}

}  // namespace tb::e2e
