// The wheel puzzle as the level checker and the test player see it: wheels as circles, places as
// points, and the game's own spreading rules applied to one drop at a time (the press that picks
// a wheel up, its re-check, the drop and the checks that follow it, once each in place order).
// A breadth-first search over drops finds the fewest that make the finish wheel turn, and flags
// states whose picture and turning disagree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resumable.h"

namespace tb::wheel {

struct WheelModel {
  std::string id;
  Vec2 home;             // where it lies at the start; fixed wheels never leave it
  float radius = 0;      // its collider: two wheels touch when their circles overlap
  bool fixed = false;    // cannot be picked up
  bool finish = false;   // its turning wins
  bool turning = false;  // at the start (the driving wheels)
  int direction = 0;     // fixed wheels: +1 counter-clockwise, -1 clockwise
};

struct BoardModel {
  std::vector<WheelModel> wheels;
  std::vector<Vec2> places;  // in index order
};

// What decides the spreading: where each wheel lies and which wheels turn.
struct BoardState {
  std::vector<int> at;        // per wheel: the index of the place it lies on, or -1 (at home)
  std::vector<char> turning;  // per wheel
  bool operator==(const BoardState&) const = default;
};

BoardState StartState(const BoardModel& board);
Vec2 PositionOf(const BoardModel& board, const BoardState& state, size_t wheel);
bool Touching(const BoardModel& board, const BoardState& state, size_t a, size_t b);
// The wheels `wheel` counts as neighbours: those it touches that lie on a place or are fixed.
std::vector<size_t> Neighbours(const BoardModel& board, const BoardState& state, size_t wheel);
// The wheel on `place`, or -1.
int WheelOn(const BoardState& state, int place);
// A loose wheel carried onto an empty place: picked up (stopping it; if it lay on a place, the
// wheels on that place and higher ones stop and every placed wheel is re-checked in place
// order), put down, and each placed wheel checked once in place order.
BoardState DropOnPlace(const BoardModel& board, const BoardState& state, size_t wheel, int place);
bool FinishTurns(const BoardModel& board, const BoardState& state);
// Wheels linked to a driving wheel through touching wheels that are fixed or on a place: what
// the picture shows as driven.
std::vector<char> LinkedToDriver(const BoardModel& board, const BoardState& state);

struct Drop {
  size_t wheel = 0;
  int place = 0;
};

struct BoardAnalysis {
  bool solvable = false;
  std::vector<Drop> fewest;  // the fewest drops that make the finish wheel turn
  size_t states = 0;         // states reached by drops (all of them, unless capped)
  bool capped = false;       // the search stopped at its state limit
  // A reachable state after which the picture and the turning disagree: the finish linked but
  // still, or a wheel turning with nothing driving it. Empty when there is none.
  std::vector<Drop> misleading;
  std::string misleadingWhat;
};

// Every state reachable by drops from the start, breadth first; with `untilWon` only until the
// fewest drops are known (no misleading-state search then).
BoardAnalysis AnalyseBoard(const BoardModel& board, size_t maxStates = 500000,
                           bool untilWon = false);
// The same search from a state the board has reached (the live drops of a game in play).
BoardAnalysis AnalyseBoardFrom(const BoardModel& board, const BoardState& from,
                               size_t maxStates = 500000, bool untilWon = false);
// The same search, pausing along the way (a hint worked out across frames), on its own copies.
Resumable<BoardAnalysis> AnalyseBoardInSlices(BoardModel board, BoardState from,
                                              size_t maxStates = 500000, bool untilWon = false);

// Gears that touch must overlap by this much, and gears that do not must stand this far apart,
// so the picture tells which is which at a glance (world units).
inline constexpr float kLeastMesh = 0.03f;
inline constexpr float kLeastClearance = 0.12f;
// A peg must show beside a fixed wheel: its centre this far outside the wheel's rim.
inline constexpr float kPegShows = 0.4f;
// What the picture would get wrong for any loose wheel on any place: gears that almost touch or
// barely touch, touching gears that would turn the same way, fixed wheels touching each other,
// a peg hidden under a fixed wheel.
std::vector<std::string> GeometryProblems(const BoardModel& board);

}  // namespace tb::wheel
