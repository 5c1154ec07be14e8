// The maze solver: moves run through the physics, and a search over the states they lead to.
#include "games/labyrinth/maze_solver.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <set>
#include <tuple>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "games/labyrinth/ball_behaviour.h"
#include "games/labyrinth/maze_turner.h"

namespace tb::maze {

namespace {

// Simulate plays one move in a scene of its own and reports where the ball ends up. NodeOf reduces
// that to a quarter and a cell, Intern files it in nodes_, and Next runs a move from a filed node
// at most once, keeping the outcome there. Search and TrapStatesInSlices both walk this shared
// graph, so what one has run the other reuses. Nodes must be interned before Next is asked about
// them. The coroutines pause between physics runs, and the plain versions run them to the end.
constexpr double kFrame = 1.0 / 60;  // the game's frames, as the automation runs them
constexpr int kSettleFrames = 15;    // at rest this many frames in a row
constexpr int kMaxSettleFrames = 6 * 60;
constexpr int kDirs[] = {1, -1};  // Left, Right

float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

int QuarterOf(float degrees, float slack) {
  const float a = Wrap360(degrees);
  const float q = std::round(a / 90.0f);
  if (std::fabs(a - q * 90.0f) > slack)
    return -1;
  // With a slack of 0.5, 359.8 gives q = 4, only 0.2 off 360, and % 4 brings it back to quarter 0.
  return static_cast<int>(q) % 4;
}

MazeSolver::MazeSolver(MazeLayout layout, float speed)
    : layout_(std::move(layout)), speed_(speed) {}

// The result depends on the arguments, the layout and the speed, not on an earlier run, which is
// what lets Next keep it.
MoveOutcome MazeSolver::Simulate(float angle, Vec2 ballLocal, int dir, float degrees,
                                 bool ballWaits) const {
  Scene scene;
  auto mazeRoot = SceneObject::Create("Maze");
  BuildMazeBody(mazeRoot.get(), layout_);
  mazeRoot->GetTransform().SetLocalEulerAngles({0, 0, angle});
  auto ballRoot = SceneObject::Create("Ball");
  MakeBall(ballRoot.get());
  auto* turner = mazeRoot->AddComponent<MazeTurner>();
  turner->speed = speed_;
  turner->ball = ballRoot.get();
  // MazeTurner::OnEnable reads this and the ball reference to decide whether to make the body
  // kinematic, so both are set before the maze joins the scene.
  turner->ballReleased = !ballWaits;
  SceneObject* m = scene.Add(mazeRoot);
  // Goes through the maze's transform, so the angle must already be set for the ball to land in
  // the right cell.
  ballRoot->GetTransform().SetPosition(
      m->GetTransform().TransformPoint({ballLocal.x, ballLocal.y, 0}));
  SceneObject* ball = scene.Add(ballRoot);
  auto* body = ball->GetComponent<Rigidbody2D>();
  auto* behaviour = ball->GetComponent<BallBehaviour>();
  behaviour->reportsWin = false;

  MoveOutcome out;
  auto track = [&] {
    const Vec3 local = m->GetTransform().InverseTransformPoint(ball->GetTransform().Position());
    out.widestReach = std::max({out.widestReach, std::fabs(local.x), std::fabs(local.y)});
    out.ballLocal = local.XY();
    out.won = out.won || behaviour->Reported();
  };
  // The control is held for whole frames, as a finger holds it; the turner turns whole steps.
  const int heldFrames =
      static_cast<int>(std::lround(degrees / (speed_ * static_cast<float>(kFrame))));
  // At a speed of 60 a frame turns 1 degree, so 90 degrees takes 90 frames. For 0 degrees the loop
  // is skipped, holding stays 0 and a waiting ball is not released.
  for (int i = 0; i < heldFrames && !out.won; ++i) {
    turner->holding = dir;
    scene.Frame(kFrame);
    ++out.frames;
    track();
  }
  turner->holding = 0;
  int still = 0;
  out.settled = false;
  for (int i = 0; i < kMaxSettleFrames && !out.won; ++i) {
    scene.Frame(kFrame);
    ++out.frames;
    track();
    // Whole steps still pending turn after the control is let go, and the step after the last turn
    // changes the ball's velocity, so neither moment may count as rest.
    const bool turning = turner->pending != 0 || turner->lastStepTurn != 0;
    // One faster frame starts the count again, so a ball that slows only briefly, as where it
    // reverses, is not taken to be at rest.
    still = !turning && body->Velocity().Length() < kRestSpeed ? still + 1 : 0;
    if (still >= kSettleFrames) {
      out.settled = true;
      break;
    }
  }
  out.angle = Wrap360(m->GetTransform().EulerAngles().z);
  return out;
}

// The cell index runs row by row: row 2, column 3 in a maze of size 10 is 23. Resting places
// within one cell share a node.
MazeSolver::Node MazeSolver::NodeOf(const MoveOutcome& o) const {
  const MazeCell c = layout_.CellAt(o.ballLocal);
  return {QuarterOf(o.angle, 0.5f), c.row * layout_.size + c.col};
}

MazeSolver::Node MazeSolver::Intern(const MoveOutcome& o, bool ballWaits) {
  const Node n = NodeOf(o);
  auto it = nodes_.find(n);
  // The first arrival fixes the node's ball position. Later ones leave it alone, because the kept
  // moves were run from it.
  if (it == nodes_.end()) {
    nodes_[n].ballLocal = o.ballLocal;
    nodes_[n].ballWaits = ballWaits;
  }
  return n;
}

// Throws if n was never interned. The reference stays good while nodes are added, as std::map does
// not move its elements.
const MoveOutcome& MazeSolver::Next(Node n, int dir) {
  NodeInfo& info = nodes_.at(n);
  std::optional<MoveOutcome>& slot = info.next[dir > 0 ? 0 : 1];
  if (!slot) {
    slot =
        Simulate(static_cast<float>(n.first) * 90.0f, info.ballLocal, dir, 90.0f, info.ballWaits);
    widestReach_ = std::max(widestReach_, slot->widestReach);
  }
  return *slot;
}

bool MazeSolver::Known(Node n, int dir) const {
  const auto it = nodes_.find(n);
  return it != nodes_.end() && it->second.next[dir > 0 ? 0 : 1].has_value();
}

Resumable<MazeSolution> MazeSolver::Search(std::vector<std::pair<MazeMove, MoveOutcome>> firstMoves,
                                           MoveOutcome rest, bool ballWaits, int lastDir,
                                           bool fromRest) {
  MazeSolution solution;
  if (rest.won) {
    solution.solved = true;
    co_return solution;
  }
  // A search state: a resting node and the direction of the move that led there (0 at the start).
  using State = std::tuple<int, int, int>;  // quarter, cell, last dir
  using Cost = std::pair<int, int>;         // direction changes, moves
  struct Step {
    State from;
    bool fromStart = false;
    MazeMove move;
    MoveOutcome outcome;
  };
  // Pairs compare their first part first, so {1, 5} beats {2, 2}: fewer changes of direction win,
  // and moves only break ties. The last direction belongs to the state because the next move's
  // cost depends on it.
  std::map<State, Cost> best;
  std::map<State, Step> parent;
  using Entry = std::pair<Cost, State>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  // Cannot clash with a resting state: those reached by a move end in 1 or -1, and the start has a
  // quarter of 0 or more.
  const State kGoal{-1, -1, 0};
  auto consider = [&](State s, Cost c, Step step) {
    auto it = best.find(s);
    if (it != best.end() && !(c < it->second))
      return;
    best[s] = c;
    parent[s] = std::move(step);
    open.push({c, s});
  };

  if (fromRest && QuarterOf(rest.angle, 0.5f) >= 0) {
    const Node n = Intern(rest, ballWaits);
    best[{n.first, n.second, lastDir}] = {0, 0};
    open.push({{0, 0}, {n.first, n.second, lastDir}});
  }
  for (auto& [move, outcome] : firstMoves) {
    Step step{{}, true, move, outcome};
    // With lastDir 1, a first move Left costs {0, 1} and Right {1, 1}.
    const Cost c{lastDir != 0 && lastDir != move.dir ? 1 : 0, 1};
    if (outcome.won) {
      consider(kGoal, c, step);
      continue;
    }
    const Node n = Intern(outcome);
    consider({n.first, n.second, move.dir}, c, step);
  }

  while (!open.empty()) {
    auto [cost, s] = open.top();
    open.pop();
    // A state whose cost improved is pushed again, and its older, dearer entry is skipped here.
    if (best.at(s) < cost)
      continue;
    // Stops when the goal is taken out, not when it is first found, since a cheaper route could
    // still be queued.
    if (s == kGoal)
      break;
    const Node n{std::get<0>(s), std::get<1>(s)};
    const int last = std::get<2>(s);
    for (int dir : kDirs) {
      // Must be asked before Next, which fills the slot; only a fresh physics run earns a pause.
      const bool ran = !Known(n, dir);
      const MoveOutcome o = Next(n, dir);
      if (ran)
        co_await PauseIfDue{};
      const Cost c{cost.first + (last != 0 && last != dir ? 1 : 0), cost.second + 1};
      Step step{s, false, {dir, 90.0f}, o};
      if (o.won) {
        consider(kGoal, c, step);
        continue;
      }
      const Node to = Intern(o);
      consider({to.first, to.second, dir}, c, step);
    }
  }
  if (!best.count(kGoal))
    co_return solution;
  solution.solved = true;
  solution.directionChanges = best.at(kGoal).first;
  for (State s = kGoal;;) {
    const Step& step = parent.at(s);
    solution.moves.push_back(step.move);
    solution.expected.push_back(step.outcome);
    if (step.fromStart)
      break;
    s = step.from;
    // The start costs {0, 0}, which nothing undercuts, so it never gets a parent.
    if (!parent.count(s))
      break;  // the start node
  }
  // The walk went from goal to start; both lists are turned round so that each move keeps its own
  // outcome.
  std::reverse(solution.moves.begin(), solution.moves.end());
  std::reverse(solution.expected.begin(), solution.expected.end());
  co_return solution;
}

Resumable<MazeSolution> MazeSolver::SolveFromImpl(float angle, Vec2 ballLocal, bool ballWaits,
                                                  int lastDir, bool live) {
  // Zero degrees only lets the ball settle, so the direction passed has no effect.
  const MoveOutcome rest = Simulate(angle, ballLocal, 1, 0, ballWaits);
  // Simulate is const and these runs bypass Next, so the reach is noted here.
  widestReach_ = std::max(widestReach_, rest.widestReach);
  co_await PauseIfDue{};
  std::vector<std::pair<MazeMove, MoveOutcome>> firstMoves;
  const int quarter = QuarterOf(rest.angle, 0.5f);
  if (!rest.won && (quarter < 0 || live)) {
    std::vector<MazeMove> moves;
    float from = rest.angle;
    if (quarter < 0) {
      // Off a quarter: the first move turns to the nearest quarter either way, held for the
      // whole frames that cover it (fewer would leave the last step of the turn undone).
      const float within = std::fmod(Wrap360(rest.angle), 90.0f);
      // At 100.5 degrees, within is 10.5: Left needs 79.5, rounded up to 80, and Right 10.5,
      // rounded up to 11.
      moves = {MazeMove{1, std::ceil(90.0f - within)}, MazeMove{-1, std::ceil(within)}};
    } else {
      // On a quarter, in play: both quarter turns from exactly where the ball rests, as a state
      // found before would run them from where it rested then.
      moves = {MazeMove{1, 90.0f}, MazeMove{-1, 90.0f}};
      // Drops the small drift QuarterOf lets through, matching the exact quarter Next starts from.
      from = static_cast<float>(quarter) * 90.0f;
    }
    for (const MazeMove m : moves) {
      MoveOutcome o = Simulate(from, rest.ballLocal, m.dir, m.degrees, ballWaits);
      widestReach_ = std::max(widestReach_, o.widestReach);
      firstMoves.push_back({m, o});
      co_await PauseIfDue{};
    }
  }
  // In live play the resting state is left out, as its node may hold another ball position in the
  // same cell.
  co_return co_await Search(std::move(firstMoves), rest, ballWaits, lastDir, !live);
}

Resumable<MazeSolution> MazeSolver::SolveFromInSlices(float angle, Vec2 ballLocal, bool ballWaits,
                                                      int lastDir) {
  return SolveFromImpl(angle, ballLocal, ballWaits, lastDir, false);
}

Resumable<MazeSolution> MazeSolver::SolveLive(float angle, Vec2 ballLocal, bool ballWaits,
                                              int lastDir) {
  return SolveFromImpl(angle, ballLocal, ballWaits, lastDir, true);
}

MazeSolution MazeSolver::SolveFrom(float angle, Vec2 ballLocal, bool ballWaits, int lastDir) {
  return SolveFromInSlices(angle, ballLocal, ballWaits, lastDir).RunToEnd();
}

MazeSolution MazeSolver::SolveFromStart(float startAngle) {
  return SolveFrom(startAngle, layout_.CellCentre(layout_.start), true);
}

int MazeSolver::TrapStates() {
  return TrapStatesInSlices().RunToEnd();
}

Resumable<int> MazeSolver::ExploreFromStart() {
  // Only the nodes this leaves behind matter; without them the trap count would have nowhere to
  // begin.
  co_await SolveFromInSlices(0, layout_.CellCentre(layout_.start), true, 0);
  const int traps = co_await TrapStatesInSlices();
  explored_ = true;
  co_return traps;
}

Resumable<int> MazeSolver::TrapStatesInSlices() {
  // Everything reachable from the nodes found so far, with both moves from each.
  std::vector<Node> work;
  // Copied first, because Intern adds to nodes_ while the work goes on.
  for (const auto& [n, info] : nodes_)
    work.push_back(n);
  std::set<Node> done;
  std::map<Node, std::vector<Node>> edges;
  std::set<Node> winning;
  while (!work.empty()) {
    const Node n = work.back();
    work.pop_back();
    if (!done.insert(n).second)
      continue;
    for (int dir : kDirs) {
      const bool ran = !Known(n, dir);
      const MoveOutcome o = Next(n, dir);
      if (ran)
        co_await PauseIfDue{};
      if (o.won) {
        winning.insert(n);
        continue;
      }
      const Node to = Intern(o);
      edges[to].push_back(n);  // reversed
      if (!done.count(to))
        work.push_back(to);
    }
  }
  // Backwards from the nodes with a winning move.
  std::set<Node> canWin = winning;
  std::vector<Node> frontier(winning.begin(), winning.end());
  while (!frontier.empty()) {
    const Node n = frontier.back();
    frontier.pop_back();
    for (const Node& from : edges[n])
      if (canWin.insert(from).second)
        frontier.push_back(from);
  }
  // Every node in canWin was also explored, so the difference cannot go below zero: 12 explored
  // with 9 able to win leaves 3 traps.
  co_return static_cast<int>(done.size() - canWin.size());
}

}  // namespace tb::maze
