// Plays the slider in the running app the way a player who has worked the puzzle out would: reads
// the layout shown and every block's place from the dump, plans the fewest moves with the solver
// and drags each block with a real press, pointer moves and a release. Shared by the end-to-end
// tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/slider/slider_layouts.h"
#include "games/slider/slider_solver.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

struct SliderOnScreen {
  bool found = false;
  std::string root;  // the template's root object
  std::string layoutName;
  const SliderLayout* layout = nullptr;
  SliderPositions at;  // every block's cell, by the layout's block order
  bool won = false;
  std::string held;
  // World to screen: the reference points Block1 and Block2 are one cell apart along x. A board
  // shown turned (lying across a landscape screen) turns that cell's step on the screen too.
  Vec2 origin;  // Block1's screen point
  Vec2 block1World;
  Vec2 cellAlongX;  // the screen step of one cell along the world's x
  float pixelsPerCell = 0;

  Vec2 ToScreen(Vec2 world) const {
    const Vec2 d = world - block1World;
    const Vec2 alongY{-cellAlongX.y, cellAlongX.x};
    return origin + cellAlongX * d.x + alongY * d.y;
  }
  Vec2 BlockCentre(int block) const {
    const SliderBlock& b = layout->board.blocks[static_cast<size_t>(block)];
    return SliderBlockCentre(layout->board, at[static_cast<size_t>(block)], b.width, b.height);
  }
};

inline Vec2 DumpVec(const nlohmann::json& v) {
  return {v.value("x", 0.0f), v.value("y", 0.0f)};
}

// The slider as the dump shows it.
inline SliderOnScreen ReadSlider(const nlohmann::json& dump,
                                 const std::vector<SliderLayout>& layouts) {
  SliderOnScreen s;
  const nlohmann::json* controller = nullptr;
  for (const auto& o : dump["objects"])
    if (const nlohmann::json* c = FindComponent(o, "SliderController")) {
      s.root = o.value("path", "");
      controller = c;
    }
  if (!controller)
    return s;
  s.layoutName = (*controller)["layout"].get<std::string>();
  s.won = (*controller)["won"].get<bool>();
  s.held = (*controller)["held"].get<std::string>();
  for (const SliderLayout& l : layouts)
    if (l.name == s.layoutName)
      s.layout = &l;
  const nlohmann::json* b1 = FindObject(dump, s.root + "/Block1");
  const nlohmann::json* b2 = FindObject(dump, s.root + "/Block2");
  if (!s.layout || !b1 || !b2 || !b1->contains("screen") || !b2->contains("screen"))
    return s;
  s.origin = DumpVec((*b1)["screen"]);
  s.block1World = DumpVec((*b1)["position"]);
  s.cellAlongX = DumpVec((*b2)["screen"]) - s.origin;
  s.pixelsPerCell = s.cellAlongX.Length();
  for (const SliderBlock& b : s.layout->board.blocks) {
    const nlohmann::json* o = FindObject(dump, s.root + "/" + s.layoutName + "/" + b.id);
    if (!o || !FindComponent(*o, "SliderItem")) {
      ADD_FAILURE() << "no block " << b.id << " in " << s.layoutName;
      return s;
    }
    s.at.push_back(SliderCellOf(s.layout->board, DumpVec((*o)["position"]), b.width, b.height));
  }
  s.found = true;
  return s;
}

inline std::string PointerAt(const char* verb, Vec2 screen) {
  return std::string(verb) + " " + std::to_string(screen.x) + " " + std::to_string(screen.y);
}

// One move: press on the block's centre, then for each straight run of steps move the finger that
// many cells further from where it took the block (a block follows the finger's travel, a cell
// for every half cell passed) and give the block a frame a cell; release where the finger is.
inline void DragMove(AutomationClient& app, SliderOnScreen& s, const SliderMove& move) {
  const Vec2 grab = s.BlockCentre(move.block);
  Vec2 travel{0, 0};
  Vec2 pointer = s.ToScreen(grab);
  app.Must(PointerAt("press", pointer));
  for (size_t i = 0; i < move.steps.size();) {
    const SliderSide side = move.steps[i];
    size_t run = 0;
    while (i + run < move.steps.size() && move.steps[i + run] == side)
      ++run;
    travel = travel + SliderSideDirection(side) * static_cast<float>(run);
    pointer = s.ToScreen(grab + travel);
    app.Must(PointerAt("move", pointer));  // the first cell moves in this frame
    if (run > 1)
      app.Must("frames " + std::to_string(run - 1));
    for (size_t k = 0; k < run; ++k)
      s.at[static_cast<size_t>(move.block)] =
          SliderStepped(s.at[static_cast<size_t>(move.block)], side);
    i += run;
  }
  app.Must(PointerAt("release", pointer));
}

// The fewest-moves plan from what the screen shows now.
inline SliderSolution PlanSlider(const SliderOnScreen& s) {
  return SolveSlider(s.layout->board, s.at);
}

// From a running slider game to its win: the fewest moves planned from what the screen shows,
// each one a real drag.
inline void WinSlider(AutomationClient& app) {
  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  SliderOnScreen s = ReadSlider(app.Dump(), layouts);
  ASSERT_TRUE(s.found);
  const SliderSolution plan = PlanSlider(s);
  ASSERT_TRUE(plan.solvable) << plan.problem;
  for (const SliderMove& move : plan.plan)
    DragMove(app, s, move);
  app.Must("expect WinCanvas active true");
}

}  // namespace tb::e2e
