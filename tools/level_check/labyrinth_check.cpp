// Labyrinth levels. The rings: a drag's effect on the rings' angles relative to the innermost one
// has full rank, so every start lines up; the fewest drags are reported over a sample of starts.
// Each maze: from every sampled start orientation (the rings can leave the maze turned any way)
// the solver, running the game's own physics, finds quarter turns that bring the ball to the exit;
// the figure is the most changes of direction any sampled start needs. No start may roll the ball
// in without a turn, and no resting state the search reaches may be a trap from which the exit
// cannot be reached.
#include <algorithm>
#include <string>

#include "content/labyrinth/maze_loader.h"
#include "engine/core/random.h"
#include "games/labyrinth/maze_solver.h"
#include "games/labyrinth/ring_rules.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {

namespace {

constexpr float kTolerance = 5;
constexpr int kRingSamples = 400;
constexpr int kAngleStep = 30;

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
      v = static_cast<float>(random.Range(0, 350));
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
  maze::MazeSolver solver(layout);
  int worst = 0, worstAngle = 0, mostMoves = 0;
  for (int angle = 0; angle < 360; angle += kAngleStep) {
    const maze::MazeSolution s = solver.SolveFromStart(static_cast<float>(angle));
    if (!s.solved) {
      r.detail = "the exit cannot be reached from the start with the maze at " +
                 std::to_string(angle) + " degrees";
      return r;
    }
    if (s.moves.empty()) {
      r.detail = "the ball rolls into the exit by itself with the maze at " +
                 std::to_string(angle) + " degrees: nothing to solve";
      return r;
    }
    if (s.directionChanges > worst) {
      worst = s.directionChanges;
      worstAngle = angle;
    }
    mostMoves = std::max(mostMoves, static_cast<int>(s.moves.size()));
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
  r.solvable = true;
  r.shortest = worst;
  r.detail = "(direction changes at the worst start, " + std::to_string(worstAngle) +
             " degrees; up to " + std::to_string(mostMoves) + " quarter turns; " +
             std::to_string(solver.StatesFound()) + " resting states, no traps)";
  return r;
}

std::vector<LevelResult> CheckLabyrinth() {
  std::vector<LevelResult> results;
  results.push_back(CheckRings());
  for (const MazeLayout& layout : LoadMazes(MazesFolder()))
    results.push_back(CheckMaze(layout));
  return results;
}

const bool kRegistered = Register("labyrinth", CheckLabyrinth);

}  // namespace

}  // namespace tb::levelcheck
