// Hints worked out in slices across frames, as the browser build does, give the very answer the
// same search gives in one go, from a table of positions of shipped levels: the slider's blocks,
// the gears' drops and the maze's ball and angle, each reached by random moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "content/labyrinth/maze_loader.h"
#include "content/slider/slider_layouts.h"
#include "content/visit_once/visit_once_layouts.h"
#include "content/wheel/wheel_layouts.h"
#include "games/labyrinth/labyrinth_hint.h"
#include "games/labyrinth/maze_solver.h"
#include "games/slider/slider_hint.h"
#include "games/visit_once/visit_once_hint.h"
#include "games/wheel/wheel_hint.h"

namespace tb::test {
namespace {

int Draw(std::mt19937& rng, int below) {
  return std::uniform_int_distribution<int>(0, below - 1)(rng);
}

// Resumes `work` with every pause due, so it stops at each one; returns the slices it took.
int RunInSlices(HintWork& work) {
  int slices = 1;
  while (!work.Resume(WorkSlice::kEveryPause))
    ++slices;
  return slices;
}

void ExpectSame(const HintAnswer& whole, const HintAnswer& sliced, const std::string& where) {
  EXPECT_EQ(static_cast<int>(sliced.kind), static_cast<int>(whole.kind)) << where;
  EXPECT_EQ(sliced.what, whole.what) << where;
  EXPECT_EQ(sliced.direction, whole.direction) << where;
}

// The first, a middle and the last of a list.
template <class T>
std::vector<const T*> Spread(const std::vector<T>& all) {
  if (all.empty())
    return {};
  return {&all.front(), &all[all.size() / 2], &all.back()};
}

TEST(HintSlicesTest, SliderInSlicesNamesTheSameMoveAsInOneGo) {
  std::mt19937 rng(7);
  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  ASSERT_FALSE(layouts.empty());
  const SliderSide sides[] = {SliderSide::Top, SliderSide::Bot, SliderSide::Left,
                              SliderSide::Right};
  for (const SliderLayout* layout : Spread(layouts))
    for (int run = 0; run < 2; ++run) {
      SliderPositions at = StartPositions(layout->board);
      for (int w = run * 12; w > 0; --w) {
        const int b = Draw(rng, static_cast<int>(layout->board.blocks.size()));
        const SliderSide side = sides[Draw(rng, 4)];
        if (SliderCanStep(layout->board, at, b, side))
          at[static_cast<size_t>(b)] = SliderStepped(at[static_cast<size_t>(b)], side);
      }
      const HintAnswer whole = slider::NextMove(layout->board, at);
      HintWork work = slider::NextMoveInSlices(layout->board, at);
      const int slices = RunInSlices(work);
      ExpectSame(whole, work.Take(), layout->name + " run " + std::to_string(run));
      if (whole.kind == HintAnswer::Kind::Step) {
        EXPECT_GT(slices, 1) << layout->name << ": the search never paused";
      }
    }
}

TEST(HintSlicesTest, GearsInSlicesNameTheSameDropAsInOneGo) {
  std::mt19937 rng(11);
  const std::vector<WheelLayout> layouts = LoadWheelLayouts(WheelLayoutsFolder());
  ASSERT_FALSE(layouts.empty());
  for (const WheelLayout* layout : Spread(layouts)) {
    const wheel::BoardModel board = WheelBoard(*layout);
    std::vector<size_t> loose;
    for (size_t w = 0; w < board.wheels.size(); ++w)
      if (!board.wheels[w].fixed)
        loose.push_back(w);
    for (int run = 0; run < 2; ++run) {
      wheel::BoardState state = wheel::StartState(board);
      for (int w = run * 4; w > 0 && !loose.empty(); --w) {
        const int place = Draw(rng, static_cast<int>(board.places.size()));
        if (wheel::WheelOn(state, place) < 0)
          state = wheel::DropOnPlace(
              board, state, loose[static_cast<size_t>(Draw(rng, static_cast<int>(loose.size())))],
              place);
      }
      const HintAnswer whole = wheel::NextDrop(board, state);
      HintWork work = wheel::NextDropInSlices(board, state);
      const int slices = RunInSlices(work);
      ExpectSame(whole, work.Take(), layout->name + " run " + std::to_string(run));
      if (whole.kind == HintAnswer::Kind::Step) {
        EXPECT_GT(slices, 1) << layout->name << ": the search never paused";
      }
    }
  }
}

TEST(HintSlicesTest, WalkInSlicesNamesTheSameDotAsInOneGo) {
  std::mt19937 rng(13);
  const std::vector<VisitOnceLayout> layouts = LoadVisitOnceLayouts(VisitOnceLayoutsFolder());
  ASSERT_FALSE(layouts.empty());
  bool stuck = false;
  for (const VisitOnceLayout* layout : Spread(layouts)) {
    const visitonce::Graph g = VisitOnceGraph(*layout);
    for (int run = 0; run < 4; ++run) {
      // Random taps on unvisited neighbours: some walks can no longer be finished.
      std::vector<int> walked{g.start};
      for (int w = run * 3; w > 0; --w) {
        std::vector<int> open;
        for (int n : g.neighbours[static_cast<size_t>(walked.back())])
          if (std::find(walked.begin(), walked.end(), n) == walked.end())
            open.push_back(n);
        if (open.empty())
          break;
        walked.push_back(open[static_cast<size_t>(Draw(rng, static_cast<int>(open.size())))]);
      }
      const HintAnswer whole = visitonce::NextNode(g, walked);
      stuck = stuck || whole.kind == HintAnswer::Kind::Stuck;
      HintWork work = visitonce::NextNodeInSlices(g, walked);
      RunInSlices(work);
      ExpectSame(whole, work.Take(), layout->name + " run " + std::to_string(run));
    }
  }
  EXPECT_TRUE(stuck) << "no walk in the table was a dead end";
}

// Each side has a solver of its own, so the sliced one finds the level's resting states itself,
// pausing after every move it runs through the physics.
TEST(HintSlicesTest, MazeInSlicesNamesTheSameControlAsInOneGo) {
  std::mt19937 rng(5);
  const std::vector<MazeLayout> mazes = LoadMazes(MazesFolder());
  ASSERT_FALSE(mazes.empty());
  for (const MazeLayout* layout : {&mazes.front(), &mazes.back()}) {
    maze::MazeSolver walker(*layout), whole(*layout), sliced(*layout);
    float angle = 0;
    Vec2 ball = layout->CellCentre(layout->start);
    bool waits = true;
    int last = 0;
    for (int position = 0; position < 3; ++position) {
      const std::string where = layout->name + " position " + std::to_string(position);
      const HintAnswer a = maze::NextTurn(whole, angle, ball, waits, last);
      HintWork work = maze::NextTurnInSlices(sliced, angle, ball, waits, last);
      const int slices = RunInSlices(work);
      ExpectSame(a, work.Take(), where);
      EXPECT_GT(slices, position == 0 ? 20 : 2) << where;
      // On by a random hold, some let go between quarters.
      last = Draw(rng, 2) ? 1 : -1;
      const maze::MoveOutcome o =
          walker.Simulate(angle, ball, last, static_cast<float>(10 + Draw(rng, 120)), waits);
      if (o.won)
        break;
      angle = o.angle, ball = o.ballLocal, waits = false;
    }
  }
}

}  // namespace
}  // namespace tb::test
