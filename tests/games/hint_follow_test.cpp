// A player who only follows hints: from every shipped level, started as the game deals it and
// then pushed around by seeded random legal moves, taking the hint's step each time wins, in at
// most the level checker's shortest count plus the moves already wasted. The same next-step
// functions answer the game's hint button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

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
#include "games/memory/memory_hint.h"
#include "games/road_repair/road_repair_hint.h"
#include "games/rotator/rotator_hint.h"
#include "games/slider/slider_hint.h"
#include "games/visit_once/visit_once_hint.h"
#include "games/wheel/wheel_hint.h"

namespace tb::test {
namespace {

// The looping tests share one shape: build a position, spoil it with random moves, then ask the
// game's hint function for a step and apply it with that game's own rules until the win. A step
// limit asserted inside the loop makes hints that circle fail instead of hanging. The games'
// solvers supply the limits, so a failure can mean that the hint, the solver or the rules
// disagree. Each looping test seeds its own generator, so it repeats on its own, but an added or
// removed draw shifts the positions that come after it in that test.
constexpr int kRunsPerLevel = 12;
// Inclusive: the draws pass kMostWasted + 1, so a run wastes 0 to 6 moves, and the zero keeps
// untouched starts in the sample.
constexpr int kMostWasted = 6;

// Gives 0 to below - 1, so `below` must be at least 1; with 0 the range would run from 0 to -1,
// which the distribution does not allow. The standard fixes the generator's sequence but not how
// the distribution maps it, so another standard library can deal other positions from the same
// seed.
int Draw(std::mt19937& rng, int below) {
  return std::uniform_int_distribution<int>(0, below - 1)(rng);
}

TEST(HintFollowTest, LockPickOpensEveryLockInTheShortestTapsPlusTheWasted) {
  std::mt19937 rng(29);
  const auto sets = LoadLockPickLevelSets(LockPickLevelsFolder());
  ASSERT_FALSE(sets.empty());
  for (const LockPickLevels& level : sets) {
    const int pins = level.pinsPerRow;
    for (int run = 0; run < kRunsPerLevel; ++run) {
      const size_t p1 = static_cast<size_t>(Draw(rng, static_cast<int>(level.patterns.size())));
      // Two different patterns without redrawing: draw from one fewer, then step over p1. With 5
      // patterns and p1 = 2, the draws 0, 1, 2, 3 become 0, 1, 3, 4. A level needs at least two
      // patterns for this.
      size_t p2 = static_cast<size_t>(Draw(rng, static_cast<int>(level.patterns.size()) - 1));
      p2 += p2 >= p1 ? 1 : 0;
      lockpick::RowMask rows[2] = {lockpick::PatternDownMask(level.patterns[p1].indexes),
                                   lockpick::PatternDownMask(level.patterns[p2].indexes)};
      // A tap changes one row only, so the rows are solved apart and their lengths added. A row
      // without a solution has no value to read, and value() throws there, which fails the test.
      int shortest = 0;
      for (lockpick::RowMask r : rows)
        shortest += static_cast<int>(lockpick::ShortestSolution(pins, r).value().size());
      // The limit below relies on a wasted tap putting the win at most one tap further off.
      const int wasted = Draw(rng, kMostWasted + 1);
      for (int w = 0; w < wasted; ++w) {
        const int r = Draw(rng, 2);
        rows[r] = lockpick::ApplyTap(rows[r], pins, Draw(rng, pins));
      }
      int taps = 0;
      for (;;) {
        const HintAnswer a = lockpick::NextTap(pins, rows[0], rows[1]);
        if (a.kind == HintAnswer::Kind::Solved)
          break;
        ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << level.name;
        // what[0] is the row and what[1] the pin, the same pair a random tap draws.
        rows[a.what[0]] = lockpick::ApplyTap(rows[a.what[0]], pins, a.what[1]);
        ASSERT_LE(++taps, shortest + wasted) << level.name << " run " << run;
      }
      // The rows are compared with the open mask itself, so a hint that says Solved too early is
      // caught here.
      EXPECT_EQ(rows[0], lockpick::AllDown(pins));
      EXPECT_EQ(rows[1], lockpick::AllDown(pins));
    }
  }
}

TEST(HintFollowTest, OneWayFinishesEveryLayoutAndPointsAtUndoFromADeadEnd) {
  std::mt19937 rng(29);
  const auto layouts = LoadVisitOnceLayouts(VisitOnceLayoutsFolder());
  ASSERT_FALSE(layouts.empty());
  // Counts runs that met a dead end at least once, not the dead ends themselves, so the last check
  // can tell whether the Stuck branch was ever taken.
  int deadEnds = 0;
  for (const VisitOnceLayout& layout : layouts) {
    const visitonce::Graph graph = VisitOnceGraph(layout);
    for (int run = 0; run < kRunsPerLevel; ++run) {
      // The start counts as visited from the outset, and the last entry is where the player
      // stands. The list must not become empty, since back() is read on each step.
      std::vector<int> walked{graph.start};
      // Captures the list by reference, so the answer follows later steps and undos.
      auto unvisited = [&](int n) {
        return std::find(walked.begin(), walked.end(), n) == walked.end();
      };
      const int wasted = Draw(rng, kMostWasted + 1);
      for (int w = 0; w < wasted; ++w) {
        std::vector<int> open;
        for (int n : graph.neighbours[static_cast<size_t>(walked.back())])
          if (unvisited(n))
            open.push_back(n);
        // A random walk can trap itself before its wasted moves are used up, which is why the
        // count below comes from the list and not from `wasted`.
        if (open.empty())
          break;
        walked.push_back(open[static_cast<size_t>(Draw(rng, static_cast<int>(open.size())))]);
      }
      // The start is not a move: a walk of start and two more nodes gives 2.
      const int made = static_cast<int>(walked.size()) - 1;
      int moves = 0;
      bool sawStuck = false;
      for (;;) {
        const HintAnswer a = visitonce::NextNode(graph, walked);
        if (a.kind == HintAnswer::Kind::Solved)
          break;
        if (a.kind == HintAnswer::Kind::Stuck) {
          // With only the start left there is nothing to undo, and popping it would leave no
          // current node for the next hint.
          ASSERT_GT(walked.size(), 1u) << layout.name << ": stuck at the start";
          walked.pop_back();  // the Undo the hint points at
          sawStuck = true;
        } else {
          ASSERT_EQ(a.kind, HintAnswer::Kind::Step);
          const auto& next = graph.neighbours[static_cast<size_t>(walked.back())];
          // Appending accepts any number, so the rules are checked here first: the hinted node
          // must be next to the current one and not yet walked.
          ASSERT_NE(std::find(next.begin(), next.end(), a.what[0]), next.end());
          ASSERT_TRUE(unvisited(a.what[0]));
          walked.push_back(a.what[0]);
        }
        // An undo counts as a move too. The limit leaves room to take back each random move and
        // then walk the layout from the start: with 3 made and a counter of 10, up to 13.
        ASSERT_LE(++moves, layout.counter + made) << layout.name << " run " << run;
      }
      deadEnds += sawStuck ? 1 : 0;
      // No node can be in the list twice, so a length equal to the graph's size means that each
      // one was visited.
      EXPECT_EQ(static_cast<int>(walked.size()), graph.Size());
    }
  }
  EXPECT_GT(deadEnds, 0) << "no run walked into a dead end: the Undo hint went untested";
}

TEST(HintFollowTest, RotatorLightsEveryWheelInTheFewestTurnsFromWhereWastedTurnsLeftIt) {
  std::mt19937 rng(29);
  const auto wheels = LoadRotatorWheels(RotatorWheelsFolder());
  ASSERT_FALSE(wheels.empty());
  for (const RotatorWheelsData& data : wheels)
    for (const RotatorSetupData& setup : data.setups) {
      const int items = setup.ItemCount();
      // Depends only on the item count and the buttons, so one table serves all runs of a setup.
      const rotator::TurnTable table(items, setup.buttons);
      for (int run = 0; run < kRunsPerLevel; ++run) {
        // Any lamps, as the scramble and earlier turns leave them.
        rotator::WheelState state{Draw(rng, items),
                                  static_cast<rotator::ItemMask>(Draw(rng, 1 << items))};
        // A negative count means no sequence of turns wins from this state. Random lamps can land
        // there, and then the hint has to say Stuck instead of naming a turn.
        const int fewest = table.FewestTurns(state);
        if (fewest < 0) {
          EXPECT_EQ(rotator::NextTurn(table, state).kind, HintAnswer::Kind::Stuck);
          continue;
        }
        const int wasted = Draw(rng, kMostWasted + 1);
        for (int w = 0; w < wasted; ++w)
          state = rotator::ApplyTurn(
              state,
              setup.buttons[static_cast<size_t>(Draw(rng, static_cast<int>(setup.buttons.size())))],
              items);
        // A turn flips the lamp it lands on, so a wasted turn is not always undone by one more:
        // the hints must win in the fewest turns from where the wasted turns left the wheel.
        const int fewestNow = table.FewestTurns(state);
        // Asked again because the state has changed: being winnable before the wasted turns does
        // not settle whether it still is.
        if (fewestNow < 0) {
          EXPECT_EQ(rotator::NextTurn(table, state).kind, HintAnswer::Kind::Stuck);
          continue;
        }
        int turns = 0;
        // The win is judged after a turn, so a wheel whose lamps all happen to be on at the start
        // still takes one. The table has to count at least one turn for such a state, or the limit
        // inside the loop fails.
        do {
          const HintAnswer a = rotator::NextTurn(table, state);
          ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << data.templateName << " " << setup.name;
          state = rotator::ApplyTurn(state, a.what[0], items);
          ASSERT_LE(++turns, fewestNow) << data.templateName << " " << setup.name << " run " << run;
        } while (state.on != rotator::AllOn(items));
        // The limit inside the loop stops hints that are too slow; equality also catches a win in
        // fewer turns than the table calls the fewest.
        EXPECT_EQ(turns, fewestNow) << data.templateName << " " << setup.name << " run " << run;
      }
    }
}

TEST(HintFollowTest, RoadRepairLaysEveryRoadInTheCheckersTapsPlusTheWasted) {
  std::mt19937 rng(29);
  const auto layouts = LoadRoadMatrices(RoadMatricesFolder());
  ASSERT_FALSE(layouts.empty());
  for (const RoadMatrix& layout : layouts) {
    // The loop is sized by the codes, so the layout's matrix must hold at least as many entries.
    road::LayoutCodes codes{};
    for (size_t k = 0; k < codes.size(); ++k)
      codes[k] = layout.matrix[k];
    // Proved once from the codes, before any kind or turn is drawn, so its worstTaps serves as the
    // limit for each board dealt below.
    const road::LayoutProof proof = road::ProveLayout(codes, layout.startIndex, layout.endIndex);
    ASSERT_TRUE(proof.solvable) << layout.name;
    const int start = road::StartTileOf(layout.startIndex), end = road::EndTileOf(layout.endIndex);
    for (int run = 0; run < kRunsPerLevel / 2; ++run) {
      road::StartBoard board{};
      for (size_t k = 0; k < board.size(); ++k) {
        // A code that fixes the kind leaves only the turn to chance. Braces evaluate left to
        // right, so a free tile draws its kind first and its turn second, while a fixed tile uses
        // up one draw.
        const std::optional<road::TileKind> fixed = road::FixedKind(codes[k]);
        board[k] = {fixed ? *fixed : road::KindFromDraw(Draw(rng, 2)), Draw(rng, 4)};
      }
      const int wasted = Draw(rng, kMostWasted + 1);
      for (int w = 0; w < wasted; ++w) {
        road::StartTile& t = board[static_cast<size_t>(Draw(rng, road::kTileCount))];
        // Tiles turn one way only and 3 wraps to 0, so a tile pushed one past its place can need
        // three more taps to come round.
        t.turns = (t.turns + 1) % 4;
      }
      // Rebuilds the sides from the board on each call, so it sees the latest tap, and it judges
      // the win by tracing the road and not by the hint's word.
      auto won = [&] {
        road::BoardSides sides{};
        for (size_t k = 0; k < board.size(); ++k)
          sides[k] = road::SidesOf(board[k].kind, board[k].turns);
        return road::TraceRoad(sides, start, end).complete;
      };
      int taps = 0;
      // Tested before the first hint: a deal, or a wasted tap, that already completes the road
      // needs no taps, and the hint is not asked.
      while (!won()) {
        const HintAnswer a = road::NextTap(board, start, end);
        ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << layout.name;
        road::StartTile& t = board[static_cast<size_t>(a.what[0])];
        t.turns = (t.turns + 1) % 4;
        ASSERT_LE(++taps, proof.worstTaps + wasted) << layout.name << " run " << run;
      }
    }
  }
}

TEST(HintFollowTest, DecrypterLinksEveryBoardInTheCheckersTapsPlusTheWasted) {
  std::mt19937 rng(29);
  const auto layouts = LoadDecrypterLayouts(DecrypterLayoutsFolder());
  ASSERT_FALSE(layouts.empty());
  for (const DecrypterLayout& layout : layouts) {
    const DecrypterBoardModel board = DecrypterModel(layout);
    const DecrypterSolution solution = SolveBoard(board);
    ASSERT_TRUE(solution.solvable) << layout.name;
    for (int run = 0; run < kRunsPerLevel; ++run) {
      // Runs parallel to board.pieces: index i is the angle of piece i, and hints name pieces by
      // that same index.
      std::vector<float> degrees;
      for (const DecrypterPieceModel& p : board.pieces) {
        const std::vector<float> starts = StartAngles(p.authoredAngle);
        degrees.push_back(starts[static_cast<size_t>(Draw(rng, static_cast<int>(starts.size())))]);
      }
      // Sixty degrees a tap, wrapped below 360: 300 goes to 0. Six taps bring a piece back to
      // where it was.
      auto tap = [&](size_t piece) { degrees[piece] = std::fmod(degrees[piece] + 60, 360.0f); };
      const int wasted = Draw(rng, kMostWasted + 1);
      for (int w = 0; w < wasted; ++w)
        tap(static_cast<size_t>(Draw(rng, static_cast<int>(degrees.size()))));
      auto allInPlace = [&] {
        for (size_t i = 0; i < degrees.size(); ++i)
          if (!PieceInPlaceAt(board, i, degrees[i]))
            return false;
        return true;
      };
      int taps = 0;
      // A board dealt with its pieces already in place therefore still needs a tap: the hint has
      // to answer Step there, and worstTaps has to cover the taps that follow.
      do {  // the check runs as a tap's turn ends
        const HintAnswer a = decrypter::NextTap(board, degrees);
        ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << layout.name;
        tap(static_cast<size_t>(a.what[0]));
        ASSERT_LE(++taps, solution.worstTaps + wasted) << layout.name << " run " << run;
      } while (!allInPlace());
    }
  }
}

TEST(HintFollowTest, SliderBringsTheStarOutInTheFewestMovesPlusTheWasted) {
  std::mt19937 rng(29);
  const auto layouts = LoadSliderLayouts(SliderLayoutsFolder());
  ASSERT_FALSE(layouts.empty());
  const SliderSide sides[] = {SliderSide::Top, SliderSide::Bot, SliderSide::Left,
                              SliderSide::Right};
  for (const SliderLayout& layout : layouts) {
    const SliderBoard& board = layout.board;
    const SliderSolution start = SolveSlider(board);
    ASSERT_TRUE(start.solvable) << layout.name;
    for (int run = 0; run < 2; ++run) {  // each hint is a whole search: a few runs a layout
      SliderPositions at = StartPositions(board);
      // Counts steps really taken. A draw the board refuses uses up a try but must not loosen the
      // limit.
      int wasted = 0;
      for (int w = Draw(rng, kMostWasted + 1); w > 0; --w) {
        const int block = Draw(rng, static_cast<int>(board.blocks.size()));
        const SliderSide side = sides[Draw(rng, 4)];
        if (!SliderCanStep(board, at, block, side))
          continue;
        at[static_cast<size_t>(block)] = SliderStepped(at[static_cast<size_t>(block)], side);
        ++wasted;
        // Stops at a solved board, so no random step is made after the win; the first hint then
        // has to say Solved.
        if (SliderSolved(board, at))
          break;
      }
      int moves = 0;
      for (;;) {
        const HintAnswer a = slider::NextMove(board, at);
        if (a.kind == HintAnswer::Kind::Solved)
          break;
        ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << layout.name;
        // The hint gives the block and then both coordinates of its new position, so the block is
        // set there outright instead of stepped towards a side.
        at[static_cast<size_t>(a.what[0])] = {a.what[1], a.what[2]};
        ASSERT_LE(++moves, start.fewestMoves + wasted) << layout.name << " run " << run;
      }
    }
  }
}

TEST(HintFollowTest, StacksFillsEveryVariantsTreeInTheCheckersDragsPlusTheWasted) {
  std::mt19937 rng(29);
  const auto variants = LoadBooleanVariants(BooleanVariantsFolder());
  ASSERT_FALSE(variants.empty());
  // The solver sees only which piece is in which slot, so one count holds for all variants; their
  // pictures matter only in the rule check after the win.
  const int shortest = boolean::SolveBoard(boolean::kEmptyBoard).drags;
  EXPECT_EQ(shortest, boolean::kPieces);  // every piece dragged once from the tray
  for (const BooleanVariant& v : variants) {
    for (int run = 0; run < kRunsPerLevel; ++run) {
      boolean::Board board = boolean::kEmptyBoard;
      const int wasted = Draw(rng, kMostWasted + 1);
      for (int w = 0; w < wasted; ++w) {
        const int row = Draw(rng, boolean::kPieces);
        const int slot = Draw(rng, boolean::kSlots + 1);  // one past the slots: back to the tray
        // Taking a piece out is a wasted drag too, and so is a draw that changes nothing. Both
        // raise the limit by one.
        board = slot == boolean::kSlots ? boolean::TakenOut(board, row)
                                        : boolean::Dropped(board, {row, slot});
      }
      int drags = 0;
      for (;;) {
        const HintAnswer a = boolean::NextDrag(board);
        if (a.kind == HintAnswer::Kind::Solved)
          break;
        ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << v.item.name;
        // Checked before reading: a shorter answer would make the next line read past its end.
        ASSERT_EQ(a.what.size(), 2u);
        board = boolean::Dropped(board, {a.what[0], a.what[1]});
        ASSERT_LE(++drags, shortest + wasted) << v.item.name << " run " << run;
      }
      // Two separate judgements of the win: the first by which piece is in which slot, the second
      // by whether this variant's pictures obey its rule.
      ASSERT_TRUE(boolean::IndexWin(board)) << v.item.name;
      EXPECT_TRUE(
          boolean::ShowsRule(board, BooleanRows(v.item), BooleanTarget(v.item), v.item.rule))
          << v.item.name << ": the won tree's pictures disagree";
    }
  }
}

TEST(HintFollowTest, StacksMovesAWrongPieceOutOfTheWayFirst) {
  // Row 0 sits under the target, where only rows 4 and 5 belong: it goes to its own slot under
  // slot 0 or 1 before any piece comes from the tray, freeing the slot it blocks.
  const boolean::Board board = {0, -1, -1, -1, -1, -1};
  // The board is indexed by slot and holds a row, or -1 when empty, so here row 0 is in slot 0.
  const HintAnswer a = boolean::NextDrag(board);
  ASSERT_EQ(a.kind, HintAnswer::Kind::Step);
  EXPECT_EQ(a.what[0], 0);
  EXPECT_GE(a.what[1], 2);
  // Moving row 0 takes the place of its drag from the tray, so the total is still one drag a
  // piece, as from an empty board.
  EXPECT_EQ(boolean::SolveBoard(board).drags, boolean::kPieces);
  // One piece short of a win: that piece, into its slot.
  const boolean::Board almost = {4, 5, 0, 1, 2, -1};
  const HintAnswer last = boolean::NextDrag(almost);
  ASSERT_EQ(last.kind, HintAnswer::Kind::Step);
  // Of rows 0 to 5 only 3 is missing, and only slot 5 is empty; the answer gives the row first,
  // then the slot.
  EXPECT_EQ(last.what, (std::vector<int>{3, 5}));
}

TEST(HintFollowTest, GearsTurnTheStarGearOfEveryLayoutInTheCheckersDropsPlusTheWasted) {
  std::mt19937 rng(29);
  const auto layouts = LoadWheelLayouts(WheelLayoutsFolder());
  ASSERT_FALSE(layouts.empty());
  for (const WheelLayout& layout : layouts) {
    const wheel::BoardModel board = WheelBoard(layout);
    const wheel::BoardAnalysis start = wheel::AnalyseBoard(board, 500000, true);
    ASSERT_TRUE(start.solvable) << layout.name;
    // Indexes into board.wheels of the gears a player may move. Random drops draw from this list,
    // so a layout needs at least one.
    std::vector<size_t> loose;
    for (size_t w = 0; w < board.wheels.size(); ++w)
      if (!board.wheels[w].fixed)
        loose.push_back(w);
    for (int run = 0; run < 4; ++run) {  // each hint is a whole search: a few runs a layout
      wheel::BoardState state = wheel::StartState(board);
      int wasted = 0;
      // The win is tested before each try, so random drops stop once the star gear turns.
      for (int w = Draw(rng, kMostWasted + 1); w > 0 && !wheel::FinishTurns(board, state); --w) {
        const size_t gear = loose[static_cast<size_t>(Draw(rng, static_cast<int>(loose.size())))];
        const int place = Draw(rng, static_cast<int>(board.places.size()));
        // A negative WheelOn means the place is free. A taken one is skipped and not counted,
        // which keeps the limit tight.
        if (wheel::WheelOn(state, place) >= 0)
          continue;
        state = wheel::DropOnPlace(board, state, gear, place);
        ++wasted;
      }
      int drops = 0;
      for (;;) {
        const HintAnswer a = wheel::NextDrop(board, state);
        if (a.kind == HintAnswer::Kind::Solved)
          break;
        ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << layout.name;
        const size_t gear = static_cast<size_t>(a.what[0]);
        // The hinted drop is held to the same rules as the random ones, and before it is made,
        // because afterwards the peg would hold the gear in any case.
        ASSERT_FALSE(board.wheels[gear].fixed) << layout.name;
        ASSERT_LT(wheel::WheelOn(state, a.what[1]), 0) << layout.name << ": the peg is taken";
        state = wheel::DropOnPlace(board, state, gear, a.what[1]);
        // `fewest` lists the drops of a shortest solution from the start state, so its length is
        // the count.
        ASSERT_LE(++drops, static_cast<int>(start.fewest.size()) + wasted)
            << layout.name << " run " << run;
      }
      EXPECT_TRUE(wheel::FinishTurns(board, state));
    }
  }
}

TEST(HintFollowTest, LabyrinthRingsLineUpInTheFewestDragsPlusTheWasted) {
  std::mt19937 rng(29);
  for (int run = 0; run < 300; ++run) {
    rings::RingAngles angles{};
    for (float& a : angles)
      a = static_cast<float>(Draw(rng, rings::kStartAngleEnd));
    const int fewest = rings::FewestDrags(angles, rings::kAlignTolerance);
    const int wasted = Draw(rng, kMostWasted + 1);
    // Tenths of a degree from -360.0 to 359.9. Hints turn by whole degrees, so the rings can end a
    // fraction apart, and the tolerance has to absorb that.
    for (int w = 0; w < wasted; ++w)  // drags by any amount, not only whole degrees
      rings::ApplyDrag(angles, Draw(rng, rings::kRingCount),
                       static_cast<float>(Draw(rng, 7200)) / 10 - 360);
    int drags = 0;
    for (;;) {
      const HintAnswer a = rings::NextRingDrag(angles, rings::kAlignTolerance);
      if (a.kind == HintAnswer::Kind::Solved)
        break;
      ASSERT_EQ(a.kind, HintAnswer::Kind::Step);
      // The direction must agree with the sign of the turn, and the turn must go the short way
      // round: -90, not 270.
      ASSERT_EQ(a.direction, a.what[1] > 0 ? 1 : -1);
      ASSERT_LE(std::abs(a.what[1]), 180);
      rings::ApplyDrag(angles, a.what[0], static_cast<float>(a.what[1]));
      // Wasted drags soon stop mattering, since three hinted drags must do from anywhere: with
      // fewest 2 and 5 wasted the limit is 3, not 7.
      ASSERT_LE(++drags, std::min(fewest + wasted, 3)) << "run " << run;
    }
    EXPECT_TRUE(rings::RingsAligned(angles, rings::kAlignTolerance));
  }
}

// Holds the hinted control until the maze reaches its next quarter, as a player does.
float ToNextQuarter(float angle, int dir) {
  // fmod keeps the sign of the angle, so a negative remainder is moved up into 0 to 90: -30
  // becomes 60.
  float within = std::fmod(angle, 90.0f);
  within = within < 0 ? within + 90 : within;
  const float left = dir > 0 ? 90 - within : within;
  // Within half a degree of a quarter the hold goes on to the one after, or it would barely turn
  // the maze: at angle 0 turning down, 0 becomes 90. Otherwise the rest is rounded up, so 59.3
  // becomes 60.
  return left < 0.5f ? left + 90 : std::ceil(left);  // whole frames that cover the turn
}

// The maze's physics is run for every resting state of a level once, and for each hint's first
// moves, so the suite plays a sample: the first maze of every five and the last
// (TB_HINT_EVERY_MAZE=1 plays them all, about 75 s under the sanitizers).
TEST(HintFollowTest, LabyrinthBallReachesTheFlagInTheCheckersChangesPlusTheWasted) {
  std::mt19937 rng(29);
  const auto mazes = LoadMazes(MazesFolder());
  ASSERT_FALSE(mazes.empty());
  // Only the variable's presence counts; setting it to 0 also plays them all.
  const bool every = std::getenv("TB_HINT_EVERY_MAZE") != nullptr;
  for (size_t m = 0; m < mazes.size(); ++m) {
    // With 12 mazes this keeps 0, 5, 10 and 11.
    if (!every && m % 5 != 0 && m + 1 != mazes.size())
      continue;
    const MazeLayout& layout = mazes[m];
    maze::MazeSolver solver(layout);
    const maze::MazeSolution start = solver.SolveFromStart();
    ASSERT_TRUE(start.solved) << layout.name;
    maze::MazeSolver hints(layout);      // the level's own, as the game keeps one
    for (int run = 0; run < 1; ++run) {  // each hint runs the physics: one run a maze
      float angle = 0;
      Vec2 ball = layout.CellCentre(layout.start);
      bool waits = true;
      // Zero means no hold yet, so the first one does not count as a change of direction.
      int last = 0;
      int wasted = 0;
      bool won = false;
      // Random holds, some let go between quarters.
      for (int w = Draw(rng, 4); w > 0 && !won; --w) {
        const int dir = Draw(rng, 2) ? 1 : -1;
        // 10 to 129 degrees, so a hold can end short of a quarter or past one.
        const float degrees = static_cast<float>(10 + Draw(rng, 120));
        const maze::MoveOutcome o = solver.Simulate(angle, ball, dir, degrees, waits);
        ++wasted;
        // Angle, ball, waits and last form the position together. Both loops carry them over after
        // each hold, or the next simulation and hint would start from a place the ball is not in.
        angle = o.angle, ball = o.ballLocal, waits = false, last = dir, won = o.won;
      }
      int changes = 0, holds = 0;
      while (!won) {
        const HintAnswer a = maze::NextTurn(hints, angle, ball, waits, last);
        ASSERT_EQ(a.kind, HintAnswer::Kind::Step) << layout.name << " run " << run;
        const int dir = a.direction;
        // Also compares the first hint with the last random hold: after a hold of 1, the hints -1,
        // -1, 1 make two changes.
        changes += last != 0 && last != dir ? 1 : 0;
        const maze::MoveOutcome o =
            solver.Simulate(angle, ball, dir, ToNextQuarter(angle, dir), waits);
        angle = o.angle, ball = o.ballLocal, waits = false, last = dir, won = o.won;
        ASSERT_LE(changes, start.directionChanges + wasted) << layout.name << " run " << run;
        // Hints that keep turning one way add no changes and would slip under the limit above, so
        // the holds are capped as well.
        ASSERT_LT(++holds, 200) << layout.name << ": the hints go round in circles";
      }
    }
  }
}

TEST(HintFollowTest, PairsNamesTheTurnedUpCardsPartnerElseAPairNotFound) {
  // One card up of pair 2: its partner. None up: the first pair not found. All found: solved.
  HintAnswer a = memory::NextPair({true, false, false}, 2);
  // The first argument flags the pairs already found; the second is the pair of the card turned
  // up, or -1 for none.
  ASSERT_EQ(a.kind, HintAnswer::Kind::Step);
  EXPECT_EQ(a.what, std::vector<int>{2});
  a = memory::NextPair({true, false, false}, -1);
  EXPECT_EQ(a.what, std::vector<int>{1});
  // A found pair's card is never offered, even as the one turned up.
  a = memory::NextPair({true, false, false}, 0);
  EXPECT_EQ(a.what, std::vector<int>{1});
  EXPECT_EQ(memory::NextPair({true, true}, -1).kind, HintAnswer::Kind::Solved);
}

}  // namespace
}  // namespace tb::test
