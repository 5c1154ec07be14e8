// The wheel puzzle's model, its drop step and the breadth-first search over drops.
#include "games/wheel/wheel_solver.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

#include "games/wheel/wheel_rules.h"

namespace tb::wheel {

namespace {

// Plays the gear puzzle on plain data, without the scene. DropOnPlace makes the next BoardState
// from a copy, finding contacts through Neighbours and updating the turning flags with two local
// checks. AnalyseBoardInSlices is the one search behind every Analyse function: it tries each
// loose wheel on each empty place and keeps the states whose Key is new. LinkedToDriver works out
// from contact alone what should turn, which Disagreement compares with the flags.
// GeometryProblems needs no search and checks only the board's measurements.
bool AnyTurning(const BoardState& state, const std::vector<size_t>& wheels) {
  for (size_t w : wheels)
    if (state.turning[w])
      return true;
  return false;
}

// The re-check of a placed wheel after a pick-up: no neighbour stops it, a turning one starts
// it, a still one changes nothing.
void CheckRotation(const BoardModel& board, BoardState& state, size_t wheel) {
  // The flags are read as they stand now, so a wheel restarted earlier in the same pass can start
  // this one.
  const std::vector<size_t> listed = Neighbours(board, state, wheel);
  if (listed.empty())
    state.turning[wheel] = 0;
  else if (AnyTurning(state, listed))
    state.turning[wheel] = 1;
}

// The check a drop starts: a placed wheel touching a turning one turns, and so does every wheel
// it touches.
void CheckNeighbours(const BoardModel& board, BoardState& state, size_t wheel) {
  if (state.at[wheel] < 0)
    return;
  const std::vector<size_t> listed = Neighbours(board, state, wheel);
  if (!AnyTurning(state, listed))
    return;
  // Turning spreads one contact outwards per check; reaching further depends on the later checks
  // of the caller's pass.
  state.turning[wheel] = 1;
  for (size_t w : listed)
    state.turning[w] = 1;
}

std::string Key(const BoardState& s) {
  std::string key;
  for (size_t i = 0; i < s.at.size(); ++i) {
    // Two characters per wheel, so no separator is needed: place 3 and turning gives the character
    // of value 5, then '1'. Home (-1) becomes 1. With 8-bit characters, place indices up to 254
    // stay distinct from each other and from home.
    key += static_cast<char>(s.at[i] + 2);
    key += s.turning[i] ? '1' : '0';
  }
  return key;
}

// What is wrong with the picture after a drop, or nothing.
std::string Disagreement(const BoardModel& board, const BoardState& s) {
  const std::vector<char> linked = LinkedToDriver(board, s);
  for (size_t w = 0; w < board.wheels.size(); ++w) {
    // A linked wheel that stays still is reported only if it is a finish wheel; a wheel turning
    // without a link is reported whichever it is.
    if (board.wheels[w].finish && linked[w] && !s.turning[w])
      return "the finish wheel " + board.wheels[w].id + " is linked to the driver but stays still";
    if (s.turning[w] && !linked[w])
      return "wheel " + board.wheels[w].id + " turns with nothing driving it";
  }
  return {};
}

}  // namespace

BoardState StartState(const BoardModel& board) {
  BoardState s;
  s.at.assign(board.wheels.size(), -1);
  s.turning.assign(board.wheels.size(), 0);
  for (size_t w = 0; w < board.wheels.size(); ++w)
    s.turning[w] = board.wheels[w].turning ? 1 : 0;
  return s;
}

Vec2 PositionOf(const BoardModel& board, const BoardState& state, size_t wheel) {
  const int place = state.at[wheel];
  return place >= 0 ? board.places[static_cast<size_t>(place)] : board.wheels[wheel].home;
}

bool Touching(const BoardModel& board, const BoardState& state, size_t a, size_t b) {
  const float reach = board.wheels[a].radius + board.wheels[b].radius;
  // The comparison is strict: radii of 1 and 0.5 touch at a distance of 1.4 but not at exactly
  // 1.5.
  return (PositionOf(board, state, a) - PositionOf(board, state, b)).Length() < reach;
}

std::vector<size_t> Neighbours(const BoardModel& board, const BoardState& state, size_t wheel) {
  std::vector<size_t> out;
  for (size_t w = 0; w < board.wheels.size(); ++w) {
    // Only the other wheel has to be fixed or placed. A loose wheel at home can therefore list
    // neighbours without being listed by them.
    if (w == wheel || !(board.wheels[w].fixed || state.at[w] >= 0))
      continue;
    if (Touching(board, state, wheel, w))
      out.push_back(w);
  }
  return out;
}

int WheelOn(const BoardState& state, int place) {
  for (size_t w = 0; w < state.at.size(); ++w)
    if (state.at[w] == place)
      return static_cast<int>(w);
  return -1;
}

BoardState DropOnPlace(const BoardModel& board, const BoardState& state, size_t wheel, int place) {
  // The caller must pass a loose wheel and an empty place; neither is checked here.
  BoardState s = state;
  const int places = static_cast<int>(board.places.size());
  // The press.
  s.turning[wheel] = 0;
  const int from = s.at[wheel];
  if (from >= 0) {
    // Still where it was while the re-check runs (its contacts end only when it moves), but no
    // longer on the place.
    std::vector<size_t> onPlace(board.places.size(), SIZE_MAX);
    // The lifted wheel is left out of this table but keeps its old place in s.at, so Neighbours
    // still lists it, now as a still wheel.
    for (size_t w = 0; w < s.at.size(); ++w)
      if (s.at[w] >= 0 && w != wheel)
        onPlace[static_cast<size_t>(s.at[w])] = w;
    // Lifting from place 2 stops the wheels on places 3 and up, while those on 0 and 1 keep their
    // flags until the re-check.
    for (int p = from; p < places; ++p)
      if (onPlace[static_cast<size_t>(p)] != SIZE_MAX)
        s.turning[onPlace[static_cast<size_t>(p)]] = 0;
    // Rising order matters: a wheel on place 3 that touches a turning fixed wheel restarts first,
    // and can then restart one on place 4.
    for (int p = 0; p < places; ++p)
      if (onPlace[static_cast<size_t>(p)] != SIZE_MAX)
        CheckRotation(board, s, onPlace[static_cast<size_t>(p)]);
  }
  // The release over the empty place, then the checks in place order.
  s.at[wheel] = place;
  // One pass only, so order shows in the result. Say places 0, 1 and 2 form a chain, the driver
  // touches only place 2, and that place is filled last. The checks of 0 and 1 find nothing
  // turning, the check of 2 starts 2 and 1, and the wheel on 0 stays still.
  for (int p = 0; p < places; ++p) {
    const int w = WheelOn(s, p);
    if (w >= 0)
      CheckNeighbours(board, s, static_cast<size_t>(w));
  }
  return s;
}

bool FinishTurns(const BoardModel& board, const BoardState& state) {
  for (size_t w = 0; w < board.wheels.size(); ++w)
    if (board.wheels[w].finish && state.turning[w])
      return true;
  return false;
}

std::vector<char> LinkedToDriver(const BoardModel& board, const BoardState& state) {
  std::vector<char> linked(board.wheels.size(), 0);
  std::deque<size_t> open;
  // Drivers come from the model's flags, not from state.turning, so the result does not depend on
  // the turning it is compared with.
  for (size_t w = 0; w < board.wheels.size(); ++w)
    if (board.wheels[w].fixed && board.wheels[w].turning) {
      linked[w] = 1;
      open.push_back(w);
    }
  while (!open.empty()) {
    const size_t w = open.front();
    open.pop_front();
    for (size_t n : Neighbours(board, state, w))
      if (!linked[n]) {
        // Marked when queued, so a wheel reached from two sides enters the queue once.
        linked[n] = 1;
        open.push_back(n);
      }
  }
  return linked;
}

BoardAnalysis AnalyseBoard(const BoardModel& board, size_t maxStates, bool untilWon) {
  return AnalyseBoardFrom(board, StartState(board), maxStates, untilWon);
}

BoardAnalysis AnalyseBoardFrom(const BoardModel& board, const BoardState& from, size_t maxStates,
                               bool untilWon) {
  return AnalyseBoardInSlices(board, from, maxStates, untilWon).RunToEnd();
}

// Taken by value because the coroutine can be suspended after the caller's own objects are gone.
Resumable<BoardAnalysis> AnalyseBoardInSlices(BoardModel board, BoardState from, size_t maxStates,
                                              bool untilWon) {
  BoardAnalysis result;
  struct Node {
    BoardState state;
    size_t parent;
    Drop drop;
    bool won = false;  // the run ends here: nothing is played on
  };
  std::vector<Node> nodes;
  std::map<std::string, size_t> seen;
  // Follows parent indices back to node 0, which has no drop of its own. Inserting at the front
  // restores playing order: if node 5 came from 2 and 2 from 0, the result is the drop of 2, then
  // that of 5.
  auto path = [&](size_t n) {
    std::vector<Drop> drops;
    for (; n != 0; n = nodes[n].parent)
      drops.insert(drops.begin(), nodes[n].drop);
    return drops;
  };
  nodes.push_back({from, 0, {}});
  seen[Key(nodes[0].state)] = 0;
  // The vector is both queue and record. States are expanded in the order they were added, so the
  // first win found uses the fewest drops.
  for (size_t head = 0; head < nodes.size(); ++head) {
    co_await PauseIfDue{4};
    if (nodes[head].won)
      continue;
    // Copied: nodes grows below.
    const BoardState state = nodes[head].state;
    for (size_t w = 0; w < board.wheels.size(); ++w) {
      if (board.wheels[w].fixed)
        continue;
      for (int p = 0; p < static_cast<int>(board.places.size()); ++p) {
        // This also skips the place the wheel already lies on.
        if (WheelOn(state, p) >= 0)
          continue;
        BoardState next = DropOnPlace(board, state, w, p);
        const std::string key = Key(next);
        if (seen.count(key))
          continue;
        // Tested only once a further new state turns up, so a board with exactly maxStates states
        // still finishes uncapped.
        if (nodes.size() >= maxStates) {
          result.capped = true;
          result.states = nodes.size();
          co_return result;
        }
        // The size before the push is the index the new node will get.
        seen[key] = nodes.size();
        nodes.push_back({std::move(next), head, {w, p}});
        const BoardState& added = nodes.back().state;
        if (!untilWon && result.misleading.empty()) {
          std::string what = Disagreement(board, added);
          if (!what.empty()) {
            result.misleading = path(nodes.size() - 1);
            result.misleadingWhat = std::move(what);
          }
        }
        if (FinishTurns(board, added)) {
          if (!result.solvable) {
            result.solvable = true;
            result.fewest = path(nodes.size() - 1);
            if (untilWon) {
              result.states = nodes.size();
              co_return result;
            }
          }
          nodes.back().won = true;
        }
      }
    }
  }
  result.states = nodes.size();
  co_return result;
}

namespace {

std::string Figure(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
  return buffer;
}

// A spot a gear can stand on: a fixed wheel, or a place with one of the loose sizes on it.
struct Spot {
  std::string name;
  Vec2 at;
  float radius;
  int direction;
  int place;  // -1 for a fixed wheel
};

}  // namespace

std::vector<std::string> GeometryProblems(const BoardModel& board) {
  std::vector<Spot> spots;
  // Sizes are matched by exact float equality, here and in the comparisons below.
  std::map<float, int> looseOfSize;
  for (const WheelModel& w : board.wheels)
    if (!w.fixed)
      ++looseOfSize[w.radius];
  for (size_t w = 0; w < board.wheels.size(); ++w)
    if (board.wheels[w].fixed)
      spots.push_back({board.wheels[w].id, board.wheels[w].home, board.wheels[w].radius,
                       board.wheels[w].direction, -1});
  for (size_t p = 0; p < board.places.size(); ++p) {
    std::set<float> sizes;
    for (size_t w = 0; w < board.wheels.size(); ++w) {
      // One spot per distinct size: loose radii 1, 1 and 0.5 give two spots on each place, not
      // three.
      if (board.wheels[w].fixed || !sizes.insert(board.wheels[w].radius).second)
        continue;
      spots.push_back({"a gear like " + board.wheels[w].id + " on place " + std::to_string(p),
                       board.places[p], board.wheels[w].radius, PlaceDirection(static_cast<int>(p)),
                       static_cast<int>(p)});
    }
  }
  std::vector<std::string> problems;
  for (const WheelModel& w : board.wheels)
    for (size_t p = 0; p < board.places.size(); ++p)
      if (w.fixed && (board.places[p] - w.home).Length() < w.radius + kPegShows)
        problems.push_back("place " + std::to_string(p) + " hides under " + w.id);
  for (size_t i = 0; i < spots.size(); ++i)
    for (size_t j = i + 1; j < spots.size(); ++j) {
      const Spot& a = spots[i];
      const Spot& b = spots[j];
      // One place holds one gear, and one loose gear stands on one place at a time.
      if (a.place >= 0 && a.place == b.place)
        continue;
      // Equal sizes on two different places can only occur together if the board has two such
      // gears.
      if (a.place >= 0 && b.place >= 0 && a.radius == b.radius && looseOfSize[a.radius] < 2)
        continue;
      // Positive when the circles overlap, negative for a gap. For two gears of radius 1, centres
      // 1.98 apart overlap by 0.02 and are barely touching; 2.1 apart leaves a gap of 0.1, almost
      // touching; 1.9 and 2.2 pass this test. The branches after it therefore see only clear
      // overlaps.
      const float overlap = a.radius + b.radius - (a.at - b.at).Length();
      if (overlap > -kLeastClearance && overlap < kLeastMesh)
        problems.push_back(a.name + " and " + b.name + " are " +
                           (overlap > 0 ? "barely touching (overlap " : "almost touching (gap ") +
                           Figure(overlap > 0 ? overlap : -overlap) + ")");
      else if (overlap > 0 && a.place < 0 && b.place < 0)
        problems.push_back("the fixed wheels " + a.name + " and " + b.name + " touch");
      else if (overlap > 0 && a.direction == b.direction)
        problems.push_back(a.name + " and " + b.name + " touch but would turn the same way");
    }
  return problems;
}

}  // namespace tb::wheel
