// tb_hint_bench: the slowest hint per game. From every shipped level, seeded random positions
// (the game's deal, then random legal moves) are handed to the same next-step functions the hint
// button runs, and each answer is timed. Prints per game the positions tried, the median and the
// slowest answer with the level it came from. Run it on a release build; it is not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "content/boolean/boolean_variants.h"
#include "content/decrypter/decrypter_layouts.h"
#include "content/labyrinth/maze_loader.h"
#include "content/lock_pick/lock_pick_levels.h"
#include "content/road_repair/road_matrix_loader.h"
#include "content/rotator/rotator_wheels.h"
#include "content/slider/slider_layouts.h"
#include "content/visit_once/visit_once_layouts.h"
#include "content/wheel/wheel_layouts.h"
#include "games/boolean/boolean_hint.h"
#include "games/decrypter/decrypter_hint.h"
#include "games/labyrinth/labyrinth_hint.h"
#include "games/labyrinth/maze_solver.h"
#include "games/lock_pick/lock_pick_hint.h"
#include "games/road_repair/road_repair_hint.h"
#include "games/rotator/rotator_hint.h"
#include "games/slider/slider_hint.h"
#include "games/visit_once/visit_once_hint.h"
#include "games/wheel/wheel_hint.h"

namespace tb {
namespace {

// Goes through the games one after another: main loads a game's levels, draws random positions for
// each, has Row::Time measure one hint per position, and prints the game's line before the next
// starts. Draw picks from 0 to below - 1, so below must be at least 1, and callers check lists
// that can run empty. All games share one generator, so an extra draw in one game changes the
// positions of those after it. Compare timings only between runs with the same arguments and the
// same draws.
int Draw(std::mt19937& rng, int below) {
  return std::uniform_int_distribution<int>(0, below - 1)(rng);
}

// Collects one game's timings. The slowest answer is noted as it happens because ms holds no level
// names and Print reorders it. Of equal times the first keeps its level. Time runs the hint before
// it returns, so callers can capture loop variables by reference.
struct Row {
  explicit Row(std::string name) : game(std::move(name)) {}
  std::string game;
  std::vector<double> ms;
  double slowest = 0;
  std::string slowestLevel;
  void Time(const std::string& level, const std::function<void()>& hint) {
    const auto t0 = std::chrono::steady_clock::now();
    hint();
    const double t =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ms.push_back(t);
    if (t > slowest) {
      slowest = t;
      slowestLevel = level;
    }
  }
};

// Sorts the row's samples in place, hence the non-const reference. With an even count the median
// is the upper of the middle two: of 4 samples, the third smallest. A row without samples prints
// 0.
void Print(Row& r) {
  std::sort(r.ms.begin(), r.ms.end());
  const double median = r.ms.empty() ? 0 : r.ms[r.ms.size() / 2];
  std::printf("%-12s %7zu %10.3f %10.3f  %s\n", r.game.c_str(), r.ms.size(), median, r.slowest,
              r.slowestLevel.c_str());
}

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
  using namespace tb;
  // At least one run: atoi gives 0 for text that isn't a number, which becomes 1 here. The second
  // argument is the seed.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  std::mt19937 rng(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 29u);
  // The column widths match those in Print; change them together.
  std::printf("%-12s %7s %10s %10s  %s\n", "game", "hints", "median ms", "slowest ms", "level");

  Row lock{"lock_pick"};
  for (const LockPickLevels& l : LoadLockPickLevelSets(LockPickLevelsFolder()))
    for (int run = 0; run < runs; ++run) {
      // Every pattern of the row's bits can come up: with 4 pins the mask is 0 to 15, so empty and
      // full rows are included.
      const lockpick::RowMask r1 = static_cast<lockpick::RowMask>(Draw(rng, 1 << l.pinsPerRow));
      const lockpick::RowMask r2 = static_cast<lockpick::RowMask>(Draw(rng, 1 << l.pinsPerRow));
      lock.Time(l.name, [&] { lockpick::NextTap(l.pinsPerRow, r1, r2); });
    }
  Print(lock);

  Row visit{"visit_once"};
  for (const VisitOnceLayout& layout : LoadVisitOnceLayouts(VisitOnceLayoutsFolder())) {
    const visitonce::Graph g = VisitOnceGraph(layout);
    for (int run = 0; run < runs; ++run) {
      std::vector<int> walked{g.start};
      // Takes up to Size() - 1 steps, enough to visit every node once, and only to nodes not
      // walked yet. A walk that gets stuck ends early and is still timed, so the hint is also
      // measured on dead ends.
      for (int w = Draw(rng, g.Size()); w > 0; --w) {
        std::vector<int> open;
        for (int n : g.neighbours[static_cast<size_t>(walked.back())])
          if (std::find(walked.begin(), walked.end(), n) == walked.end())
            open.push_back(n);
        if (open.empty())
          break;
        walked.push_back(open[static_cast<size_t>(Draw(rng, static_cast<int>(open.size())))]);
      }
      visit.Time(layout.name, [&] { visitonce::NextNode(g, walked); });
    }
  }
  Print(visit);

  Row rot{"rotator"};
  for (const RotatorWheelsData& data : LoadRotatorWheels(RotatorWheelsFolder()))
    for (const RotatorSetupData& s : data.setups)
      for (int run = 0; run < runs; ++run) {
        // The parts of a braced list are evaluated left to right, so the two draws keep their
        // order for a given seed. As plain function arguments their order would be unspecified.
        const rotator::WheelState state{
            Draw(rng, s.ItemCount()),
            static_cast<rotator::ItemMask>(Draw(rng, 1 << s.ItemCount()))};
        // The first hint of a run builds the table: that is the one timed.
        rot.Time(data.templateName + "/" + s.name, [&] {
          const rotator::TurnTable table(s.ItemCount(), s.buttons);
          rotator::NextTurn(table, state);
        });
      }
  Print(rot);

  Row roadRow{"road_repair"};
  for (const RoadMatrix& layout : LoadRoadMatrices(RoadMatricesFolder()))
    for (int run = 0; run < runs; ++run) {
      road::StartBoard board{};
      for (size_t k = 0; k < board.size(); ++k) {
        const auto fixed = road::FixedKind(layout.matrix[k]);
        // A tile whose kind the layout fixes keeps it and uses no draw for it; others get one of
        // two kinds. Each tile is given one of four turns, fixed kind or not.
        board[k] = {fixed ? *fixed : road::KindFromDraw(Draw(rng, 2)), Draw(rng, 4)};
      }
      roadRow.Time(layout.name, [&] {
        road::NextTap(board, road::StartTileOf(layout.startIndex),
                      road::EndTileOf(layout.endIndex));
      });
    }
  Print(roadRow);

  Row dec{"decrypter"};
  for (const DecrypterLayout& layout : LoadDecrypterLayouts(DecrypterLayoutsFolder())) {
    const DecrypterBoardModel board = DecrypterModel(layout);
    for (int run = 0; run < runs; ++run) {
      std::vector<float> degrees;
      // One angle per piece, in the order of board.pieces, from 0 to 300 degrees in sixths of a
      // turn.
      for (size_t i = 0; i < board.pieces.size(); ++i)
        degrees.push_back(60.0f * static_cast<float>(Draw(rng, 6)));
      dec.Time(layout.name, [&] { decrypter::NextTap(board, degrees); });
    }
  }
  Print(dec);

  Row sl{"slider"};
  const SliderSide sides[] = {SliderSide::Top, SliderSide::Bot, SliderSide::Left,
                              SliderSide::Right};
  for (const SliderLayout& layout : LoadSliderLayouts(SliderLayoutsFolder()))
    for (int run = 0; run < std::max(1, runs / 4); ++run) {
      SliderPositions at = StartPositions(layout.board);
      // Up to 29 tries from the start position. A blocked step is skipped but still uses up a try,
      // so the blocks stay in a position that legal steps can reach.
      for (int w = Draw(rng, 30); w > 0; --w) {
        const int b = Draw(rng, static_cast<int>(layout.board.blocks.size()));
        const SliderSide side = sides[Draw(rng, 4)];
        if (SliderCanStep(layout.board, at, b, side))
          at[static_cast<size_t>(b)] = SliderStepped(at[static_cast<size_t>(b)], side);
      }
      sl.Time(layout.name, [&] { slider::NextMove(layout.board, at); });
    }
  Print(sl);

  Row stacks{"boolean"};
  for (const BooleanVariant& v : LoadBooleanVariants(BooleanVariantsFolder()))
    for (int run = 0; run < runs; ++run) {
      boolean::Board board = boolean::kEmptyBoard;
      // Up to 11 drops on an empty board. The variant only supplies the name for the row; the
      // board is drawn without it.
      for (int w = Draw(rng, 12); w > 0; --w)
        board = boolean::Dropped(board, {Draw(rng, boolean::kPieces), Draw(rng, boolean::kSlots)});
      stacks.Time(v.item.name, [&] { boolean::NextDrag(board); });
    }
  Print(stacks);

  Row gears{"wheel"};
  for (const WheelLayout& layout : LoadWheelLayouts(WheelLayoutsFolder())) {
    const wheel::BoardModel board = WheelBoard(layout);
    std::vector<size_t> loose;
    // Fixed wheels are left out, so the random drops below never move one.
    for (size_t w = 0; w < board.wheels.size(); ++w)
      if (!board.wheels[w].fixed)
        loose.push_back(w);
    for (int run = 0; run < std::max(1, runs / 4); ++run) {
      wheel::BoardState state = wheel::StartState(board);
      // The check on loose comes before any draw from it, as Draw can't pick from nothing. A place
      // that already holds a wheel is passed over, which uses up one of the at most 7 tries.
      for (int w = Draw(rng, 8); w > 0 && !loose.empty(); --w) {
        const int place = Draw(rng, static_cast<int>(board.places.size()));
        if (wheel::WheelOn(state, place) < 0)
          state = wheel::DropOnPlace(
              board, state, loose[static_cast<size_t>(Draw(rng, static_cast<int>(loose.size())))],
              place);
      }
      gears.Time(layout.name, [&] { wheel::NextDrop(board, state); });
    }
  }
  Print(gears);

  Row ringRow{"lab. rings"};
  // There is no level list to multiply the runs here, hence ten times as many. Angles go from 0 to
  // 359.9 in tenths.
  for (int run = 0; run < runs * 10; ++run) {
    rings::RingAngles angles{};
    for (float& a : angles)
      a = static_cast<float>(Draw(rng, 3600)) / 10;
    ringRow.Time("rings", [&] { rings::NextRingDrag(angles, rings::kAlignTolerance); });
  }
  Print(ringRow);

  // The maze's resting states are found once a level, before its first hint (the game does it
  // while the rings are played): timed as a row of its own.
  Row mazeMap{"maze states"};
  Row mazeRow{"lab. maze"};
  for (const MazeLayout& layout : LoadMazes(MazesFolder())) {
    maze::MazeSolver walker(layout);
    // Kept apart from walker, so that nothing the random walks leave in their solver can reach the
    // one being timed.
    maze::MazeSolver hints(layout);
    mazeMap.Time(layout.name, [&] { hints.ExploreFromStart().RunToEnd(); });
    for (int run = 0; run < std::max(1, runs / 20); ++run) {
      float angle = 0;
      Vec2 ball = layout.CellCentre(layout.start);
      // True only until the first turn is taken over; a walk of no turns asks for the hint at the
      // start cell, with last still 0.
      bool waits = true;
      int last = 0;
      for (int w = Draw(rng, 4); w > 0; --w) {
        last = Draw(rng, 2) ? 1 : -1;
        const maze::MoveOutcome o =
            walker.Simulate(angle, ball, last, static_cast<float>(10 + Draw(rng, 120)), waits);
        // Leaves before the winning outcome is copied, so the angle and ball stay where they were
        // before that turn and the hint is asked of an unfinished maze.
        if (o.won)
          break;
        angle = o.angle, ball = o.ballLocal, waits = false;
      }
      mazeRow.Time(layout.name, [&] { maze::NextTurn(hints, angle, ball, waits, last); });
    }
  }
  Print(mazeRow);
  Print(mazeMap);
  std::printf("memory and difference read their answer from the deal: no search to time\n");
  return 0;
}
