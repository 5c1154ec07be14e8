// The labyrinth's hint from the rings' fewest-drags plan and the maze solver, run from the rings'
// angles and from the ball and the maze as they stand.
#include "games/labyrinth/labyrinth_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "games/labyrinth/labirynth.h"
#include "games/labyrinth/maze_solver.h"
#include "games/labyrinth/maze_turner.h"

namespace tb {

namespace {
// An arrow along a ring turned further than this would cut across the rings: it shows the way,
// not the whole turn.
constexpr float kLongestArrowDegrees = 90;
}  // namespace

// Takes only the first drag of a fresh plan, so each hint is worked out from the angles as they
// are when it is asked for, and nothing of an earlier plan is kept. An empty plan means the rings
// already line up within `tolerance`.
HintAnswer rings::NextRingDrag(const RingAngles& angles, float tolerance) {
  HintAnswer answer;
  const std::vector<RingDrag> plan = FewestDragPlan(angles, tolerance);
  if (plan.empty()) {
    answer.kind = HintAnswer::Kind::Solved;
    return answer;
  }
  const int degrees = static_cast<int>(std::lround(plan.front().degrees));
  answer.kind = HintAnswer::Kind::Step;
  answer.what = {plan.front().ring, degrees};
  answer.direction = degrees > 0 ? 1 : -1;
  return answer;
}

// Runs the sliced version through without pausing, so both give the same answer.
HintAnswer maze::NextTurn(MazeSolver& solver, float angle, Vec2 ballLocal, bool ballWaits,
                          int lastDir) {
  return NextTurnInSlices(solver, angle, ballLocal, ballWaits, lastDir).RunToEnd();
}

HintWork maze::NextTurnInSlices(MazeSolver& solver, float angle, Vec2 ballLocal, bool ballWaits,
                                int lastDir) {
  HintAnswer answer;
  // The exploration is kept in the solver, so only the first hint on a solver pays for it, and
  // only if the warm-up did not finish it.
  if (!solver.Explored())
    co_await solver.ExploreFromStart();
  const MazeSolution solution = co_await solver.SolveLive(angle, ballLocal, ballWaits, lastDir);
  // Tested before the empty move list: a failed search must not be taken for a ball that is
  // already out.
  if (!solution.solved) {
    answer.kind = HintAnswer::Kind::Stuck;
    co_return answer;
  }
  if (solution.moves.empty()) {
    answer.kind = HintAnswer::Kind::Solved;
    co_return answer;
  }
  answer.kind = HintAnswer::Kind::Step;
  answer.direction = solution.moves.front().dir;
  // Repeats the direction because Picture draws nothing for a Step whose `what` is empty.
  answer.what = {answer.direction};
  co_return answer;
}

namespace {

// Work on the level's solver, holding it while it runs.
HintWork WithSolver(std::shared_ptr<maze::MazeSolver> solver, HintWork work) {
  // The pointer is a by-value parameter, so it lives in this coroutine's frame and keeps the
  // solver alive across pauses; `work` itself has only a reference to it.
  HintAnswer answer = co_await std::move(work);
  solver.reset();
  co_return answer;
}

// The returned answer is blank and serves only to end the work; the useful result is what the
// solver now remembers. The pointer is taken by value to keep the solver alive during pauses.
HintWork Explore(std::shared_ptr<maze::MazeSolver> solver) {
  co_await solver->ExploreFromStart();
  co_return HintAnswer{};
}

}  // namespace

// Built on the first call and shared from then on, which is what lets a hint profit from the
// warm-up's exploration.
std::shared_ptr<maze::MazeSolver> LabyrinthHint::Solver() {
  if (!solver_)
    solver_ = std::make_shared<maze::MazeSolver>(layout);
  return solver_;
}

HintWork LabyrinthHint::PrepareWarmUp() {
  // Asked for while no hint work runs: the solver is not in use. Once is enough; a hint whose
  // warm-up was cut short finishes it.
  if (!game.Get() || warmUpAsked_)
    return {};
  warmUpAsked_ = true;
  return Explore(Solver());
}

// Also false when there is no game, so callers that treat false as the ring stage test `game`
// first.
bool LabyrinthHint::InMaze() const {
  return game.Get() && game->gameState == Labirynth::GameStateEnum::Labirynth;
}

rings::RingAngles LabyrinthHint::Angles() const {
  rings::RingAngles angles{};
  for (int i = 0; i < rings::kRingCount; ++i)
    angles[static_cast<size_t>(i)] = game->RingAngle(i);
  return angles;
}

// Needs a live `game`. Returns false, with the outputs untouched, when the maze, the ball or the
// turner is missing.
bool LabyrinthHint::ReadMaze(float& angle, Vec2& ballLocal, bool& resting, bool& ballWaits) const {
  const SceneObject* maze = game->RotaterObj.Get();
  const SceneObject* b = ball.Get();
  const MazeTurner* turner = game->turner.Get();
  if (!maze || !b || !turner)
    return false;
  angle = maze->GetTransform().EulerAngles().z;
  // Undoes the maze's turn: with the maze at 90 degrees, a ball one unit above its centre in the
  // world is at (1, 0) here, the same cell as when unturned.
  ballLocal = maze->GetTransform().InverseTransformPoint(b->GetTransform().Position()).XY();
  const Rigidbody2D* body = b->GetComponent<Rigidbody2D>();
  // Speed alone is not enough: a ball can be momentarily slow while a held control is still
  // turning the maze. A ball without a body counts as still.
  resting = turner->holding == 0 && (!body || body->Velocity().Length() < maze::kRestSpeed);
  ballWaits = !turner->ballReleased;
  return true;
}

HintWork LabyrinthHint::PrepareHint() {
  if (!game.Get())
    return {};
  if (!InMaze()) {
    // No hint while a ring is grabbed, since its angle and its neighbours' follow the pointer
    // until release.
    if (game->gameState != Labirynth::GameStateEnum::Puzzle || game->currentCircleIndex >= 0)
      return {};
    // Angles and tolerance are captured by value, so the plan is for the rings as they stood when
    // asked.
    return HintInOneGo([angles = Angles(), tolerance = game->angleFilter]() {
      return rings::NextRingDrag(angles, tolerance);
    });
  }
  float angle = 0;
  Vec2 at;
  bool resting = false, waits = false;
  if (!ReadMaze(angle, at, resting, waits) || !resting)
    return {};  // the ball is still rolling: the button waits for it to settle
  std::shared_ptr<maze::MazeSolver> solver = Solver();
  // Taken before the call below: argument order is unspecified, so `*solver` there might be read
  // after the pointer was moved away.
  maze::MazeSolver& s = *solver;
  return WithSolver(std::move(solver), maze::NextTurnInSlices(s, angle, at, waits, game->dir));
}

// Describes the position coarsely, so tiny changes leave the key alone. Rings at 0, 90, 45 and 180
// degrees give "0,90,45,180,", with "held" added during a drag.
std::string LabyrinthHint::MoveKey() const {
  if (!game.Get())
    return {};
  std::string key;
  if (!InMaze()) {
    for (float a : Angles())
      key += std::to_string(std::lround(a)) + ",";
    return key + (game->currentCircleIndex >= 0 ? "held" : "");
  }
  float angle = 0;
  Vec2 at;
  bool resting = false, waits = false;
  if (!ReadMaze(angle, at, resting, waits))
    return "maze";
  // The cell stands in for the exact position: at 90 degrees in column 3, row 5 the key is
  // "maze90;3,5" wherever in that cell the ball lies.
  const MazeCell cell = layout.CellAt(at);
  return "maze" + std::to_string(std::lround(angle)) + ";" + std::to_string(cell.col) + "," +
         std::to_string(cell.row) + (game->turner->holding != 0 ? "held" : "");
}

HintPicture LabyrinthHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  if (!game.Get())
    return picture;
  if (answer.kind == HintAnswer::Kind::Stuck) {
    picture.line = "hint.labyrinth.stuck";
    return picture;
  }
  if (answer.kind != HintAnswer::Kind::Step || answer.what.empty())
    return picture;
  if (InMaze()) {
    const SceneObject* control =
        answer.direction > 0 ? game->LeftControl.Get() : game->RightControl.Get();
    if (control)
      picture.marks.push_back(MarkOfUi(control, 6));
    picture.line = "hint.labyrinth.hold";
    return picture;
  }
  // A ring step carries two numbers and a maze step one, so a maze answer arriving in the ring
  // stage is dropped here. The index must fit both lists, as both are read with it.
  if (answer.what.size() != 2 || answer.what[0] < 0 ||
      answer.what[0] >= static_cast<int>(game->Distances.size()) ||
      answer.what[0] >= static_cast<int>(game->Circles.size()))
    return picture;
  const size_t ring = static_cast<size_t>(answer.what[0]);
  const SceneObject* rim = game->Distances[ring].Get();
  const SceneObject* circle = game->Circles[ring].Get();
  if (!rim || !circle)
    return picture;
  // The ring's mark, and an arrow along the ring the way it turns.
  const HintMark mark = MarkOfUi(rim, 10);
  const Vec2 centre = MarkOfUi(circle).centre;
  // Clamped in degrees, then converted to radians: 150 becomes 90, about 1.57, while -30 stays and
  // becomes about -0.52.
  const float turn =
      std::clamp(static_cast<float>(answer.what[1]), -kLongestArrowDegrees, kLongestArrowDegrees) /
      rings::kDegreesPerRadian;
  const Vec2 out = mark.centre - centre;
  // Rotates the rim mark's offset about the ring's centre; at 90 degrees an offset of (100, 0)
  // becomes (0, 100).
  const Vec2 end = centre + Vec2{out.x * std::cos(turn) - out.y * std::sin(turn),
                                 out.x * std::sin(turn) + out.y * std::cos(turn)};
  picture.marks.push_back(mark);
  picture.arrow = true;
  picture.from = mark.centre;
  picture.to = end;
  picture.line = answer.direction > 0 ? "hint.labyrinth.anticlockwise" : "hint.labyrinth.clockwise";
  return picture;
}

}  // namespace tb
