// The maze solver: finds how to turn a maze so that its ball reaches the exit, by running the
// game's own physics and its MazeTurner. A move holds one control until the maze has turned to
// the next quarter (a multiple of 90 degrees), then lets go until the ball comes to rest; a state
// is the maze's quarter and the cell the ball rests in. The search finds the fewest changes of
// direction. At the start the ball waits in its cell until the first hold, as in the game.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resumable.h"
#include "games/labyrinth/maze_body.h"
#include "games/labyrinth/maze_layout.h"

namespace tb::maze {

// Slower than this (units per second), with the maze still, the ball is at rest.
inline constexpr float kRestSpeed = 0.05f;

// Hold "Left" (+1, counter-clockwise) or "Right" (-1) until the maze has turned `degrees`, then
// wait for the ball to settle.
struct MazeMove {
  int dir = 1;
  float degrees = 90;
};

// Where a move left things.
struct MoveOutcome {
  float angle = 0;        // the maze's orientation after the move, degrees
  Vec2 ballLocal;         // where the ball rests, in the maze's own space
  bool won = false;       // the ball touched the exit on the way
  bool settled = true;    // it came to rest within the time allowed
  float widestReach = 0;  // the farthest the ball's centre got from the maze's centre, per axis
  int frames = 0;         // frames of 1/60 s the move took, turning and settling
};

struct MazeSolution {
  bool solved = false;
  std::vector<MazeMove> moves;
  int directionChanges = 0;  // between consecutive moves
  // The states the moves are expected to leave the ball in (one per move).
  std::vector<MoveOutcome> expected;
};

class MazeSolver {
 public:
  explicit MazeSolver(MazeLayout layout, float speed = kTurnSpeed);

  // One move run through the physics from the ball at `ballLocal` with the maze at `angle`: the
  // control held for the frames that turn it `degrees` (0 only lets the ball settle), then let
  // go. `ballWaits`: the ball is still held where it is until this hold, as at the start.
  MoveOutcome Simulate(float angle, Vec2 ballLocal, int dir, float degrees,
                       bool ballWaits = false) const;

  // From the ball waiting on its start cell with the maze turned to `startAngle` (the game
  // opens the maze level, at 0).
  MazeSolution SolveFromStart(float startAngle = 0);
  // From the ball at `ballLocal` with the maze at `angle`: resting there, or waiting for the
  // first hold. `lastDir`: the control held last (0 none), so holding the other one first counts
  // as a change of direction.
  MazeSolution SolveFrom(float angle, Vec2 ballLocal, bool ballWaits = false, int lastDir = 0);

  // Resting states reached so far (by any search) from which no moves reach the exit: a player
  // would be stuck there. Explores everything reachable from what has been found first.
  int TrapStates();

  // The moves found are kept, so searches after the first run little or no physics. The
  // versions below pause after each move they run through the physics.
  Resumable<MazeSolution> SolveFromInSlices(float angle, Vec2 ballLocal, bool ballWaits,
                                            int lastDir);
  Resumable<int> TrapStatesInSlices();
  // Every resting state reachable from the level's start, as the level checker explores them,
  // with both moves from each: later searches from the ball as it lies then only run its own
  // first moves. Returns the trap states. Once done, Explored() is true.
  Resumable<int> ExploreFromStart();
  bool Explored() const { return explored_; }
  // The way on from the ball as it lies in play: its first moves run from exactly where it
  // rests, the rest over the states found so far (new ones are run as they are met).
  Resumable<MazeSolution> SolveLive(float angle, Vec2 ballLocal, bool ballWaits, int lastDir);
  int StatesFound() const { return static_cast<int>(nodes_.size()); }
  float WidestReach() const { return widestReach_; }

  const MazeLayout& Layout() const { return layout_; }

 private:
  using Node = std::pair<int, int>;  // quarter 0..3, cell index
  struct NodeInfo {
    Vec2 ballLocal;                      // a resting position in that cell
    bool ballWaits = false;              // the start: the ball held there until the first hold
    std::optional<MoveOutcome> next[2];  // [0] Left, [1] Right
  };
  Node NodeOf(const MoveOutcome& o) const;
  Node Intern(const MoveOutcome& o, bool ballWaits = false);
  const MoveOutcome& Next(Node n, int dir);
  // Runs a move through the physics unless it was run before.
  bool Known(Node n, int dir) const;
  // `fromRest`: the resting state is itself a state of the search (else only the first moves).
  Resumable<MazeSolution> Search(std::vector<std::pair<MazeMove, MoveOutcome>> firstMoves,
                                 MoveOutcome rest, bool ballWaits, int lastDir, bool fromRest);
  // The resting state and the first moves from the ball as it lies.
  Resumable<MazeSolution> SolveFromImpl(float angle, Vec2 ballLocal, bool ballWaits, int lastDir,
                                        bool live);

  MazeLayout layout_;
  float speed_;
  std::map<Node, NodeInfo> nodes_;
  float widestReach_ = 0;
  bool explored_ = false;
};

// The quarter an angle lies on (0..3), or -1 when it is not within `slack` of one.
int QuarterOf(float degrees, float slack = 0.01f);

}  // namespace tb::maze
