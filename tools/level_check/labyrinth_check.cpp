// Labyrinth levels. The rings: a drag's effect on the rings' angles relative to the innermost one
// has full rank, so every start lines up; the fewest drags are reported over a sample of starts.
// Each maze: from its start (the maze opens level, the ball waiting in its start cell until the
// first hold) the solver, running the game's own physics and turning, finds quarter turns that
// bring the ball to the exit; the figure is the fewest changes of direction. No resting state the
// ball can reach may be a trap from which the exit cannot be reached.
#include <algorithm>
#include <string>

#include "content/labyrinth/maze_loader.h"
#include "engine/core/random.h"
#include "games/labyrinth/maze_solver.h"
#include "games/labyrinth/ring_rules.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {

namespace {

constexpr float kTolerance = rings::kAlignTolerance;
constexpr int kRingSamples = 400;

LevelResult CheckRings() {
  LevelResult r;
  r.level = "rings";
  const int rank = rings::RelativeEffectRank(rings::kRingCount);
  if (rank != rings::kRingCount - 1) {
    r.detail = "the drags' effect on the relative angles has rank " + std::to_string(rank) +
               ", not " + std::to_string(rings::kRingCount - 1) + ": some starts cannot line up";
    return r;
  }
  Random random(7);
  int worst = 0, total = 0, histogram[rings::kRingCount + 1] = {};
  for (int s = 0; s < kRingSamples; ++s) {
    rings::RingAngles a{};
    for (float& v : a)
      v = static_cast<float>(random.Range(0, rings::kStartAngleEnd));
    // The exact drags must line this start up, whatever the fewest are.
    rings::RingAngles lined = a;
    const rings::RingAngles drags = rings::AligningDrags(a);
    for (int i = 0; i < rings::kRingCount; ++i)
      rings::ApplyDrag(lined, i, drags[static_cast<size_t>(i)]);
    if (!rings::RingsAligned(lined, 0.01f)) {
      r.detail = "the aligning drags miss a start";
      return r;
    }
    const int n = rings::FewestDrags(a, kTolerance);
    worst = std::max(worst, n);
    total += n;
    ++histogram[n];
  }
  r.solvable = true;
  r.shortest = worst;
  r.detail = "(full rank " + std::to_string(rank) + "; drags over " + std::to_string(kRingSamples) +
             " random starts: 1: " + std::to_string(histogram[1]) +
             ", 2: " + std::to_string(histogram[2]) + ", 3: " + std::to_string(histogram[3]) +
             ", mean " + std::to_string(static_cast<double>(total) / kRingSamples).substr(0, 4) +
             ")";
  return r;
}

LevelResult CheckMaze(const MazeLayout& layout) {
  LevelResult r;
  r.level = layout.name;
  r.ordered = true;
  maze::MazeSolver solver(layout);
  const maze::MazeSolution s = solver.SolveFromStart();
  if (!s.solved) {
    r.detail = "the exit cannot be reached from the start";
    return r;
  }
  if (s.moves.empty()) {
    r.detail = "the ball is in the exit before any turn: nothing to solve";
    return r;
  }
  const int traps = solver.TrapStates();
  if (traps > 0) {
    r.detail = std::to_string(traps) + " resting state(s) of the ball cannot reach the exit";
    return r;
  }
  const float inside = layout.InnerHalfExtent();
  if (solver.WidestReach() > inside) {
    r.detail = "the ball got outside the maze in the search";
    return r;
  }
  std::string turns;
  for (const maze::MazeMove& m : s.moves)
    turns += m.dir > 0 ? 'L' : 'R';
  r.solvable = true;
  r.shortest = s.directionChanges;
  r.detail = "(direction changes from the level start; " + std::to_string(s.moves.size()) +
             " quarter turns " + turns + "; " + std::to_string(solver.StatesFound()) +
             " resting states, no traps)";
  return r;
}

std::vector<LevelResult> CheckLabyrinth() {
  std::vector<LevelResult> results;
  results.push_back(CheckRings());
  for (const MazeLayout& layout : LoadMazes(MazesFolder()))
    results.push_back(CheckMaze(layout));
  return results;
}

const bool kRegistered = Register("labyrinth", CheckLabyrinth, nullptr, {1, 0});

}  // namespace

}  // namespace tb::levelcheck
