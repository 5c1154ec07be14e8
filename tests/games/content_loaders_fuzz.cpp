// Fuzz targets for the games' content files: every loader refuses bad text with a ContentError,
// and what it accepts is safe for the game to lay out and play.
#include <cstdlib>

#include "content/boolean/boolean_variants.h"
#include "content/decrypter/decrypter_layouts.h"
#include "content/difference/difference_levels.h"
#include "content/howto/how_to_loader.h"
#include "content/labyrinth/maze_loader.h"
#include "content/lock_pick/lock_pick_levels.h"
#include "content/memory/memory_decks.h"
#include "content/road_repair/road_matrix_loader.h"
#include "content/rotator/rotator_wheels.h"
#include "content/visit_once/visit_once_layouts.h"
#include "content/wheel/wheel_layouts.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "games/road_repair/road_repair_rules.h"
#include "shell/game_data.h"
#include "tests/fuzz/fuzz_content.h"

using namespace tb;

// Feeds fuzzer bytes to the content parsers, one target per kind of file. Each target hands
// FuzzContent two callbacks: the first parses through an AssetReader, the second takes the parsed
// value and runs the game's own layout or rule code on it. Most results are cast to void, because
// the calls only have to finish without crashing; no target shares state with another.
TB_FUZZ_TARGET(road_matrix) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseRoadMatrix(r); },
      [](const RoadMatrix& m) {
        // The board is built tile by tile from the codes, from the start to the end column.
        for (int code : m.matrix)
          (void)road::FixedKind(code);
        (void)road::StartTileOf(m.startIndex);
        (void)road::EndTileOf(m.endIndex);
      });
}

TB_FUZZ_TARGET(memory_deck) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseMemoryDeck(r); },
      [](const MemoryDeck& deck) {
        const CardGrid grid = LayoutCards(deck);
        for (int i = 0; i < deck.columns * deck.rows; ++i)
          (void)grid.CardCentre(i);
      });
}

TB_FUZZ_TARGET(how_to_cards) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ReadHowToCards(r); },
      [](const std::vector<HowToPage>& pages) {
        // What is accepted is one page a game, each naming its texts and a picture.
        if (pages.size() != static_cast<size_t>(GameData::kGameTypeCount))
          std::abort();
        for (const HowToPage& page : pages)
          if (page.text.empty() || page.title.empty() || page.picture.empty())
            std::abort();
      });
}

TB_FUZZ_TARGET(lock_pick_levels) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ReadLockPickLevels(r); },
      [](const LockPickLevels& levels) {
        for (const LockPickPattern& p : levels.patterns) {
          const lockpick::RowMask down = lockpick::PatternDownMask(p.indexes);
          // No accepted row starts open.
          if (down == lockpick::AllDown(levels.pinsPerRow))
            std::abort();
          (void)lockpick::ShortestSolution(levels.pinsPerRow, down);
        }
      });
}

// Stops at building the model and does not run the solver: a layout may parse and still have no
// solution, such as one arrow with neighbours in two directions.
TB_FUZZ_TARGET(decrypter_layout) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseDecrypterLayout(r); },
      [](const DecrypterLayout& layout) { (void)DecrypterModel(layout); });
}

TB_FUZZ_TARGET(boolean_variant) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseBooleanVariant(r); },
      [](const BooleanVariant& v) {
        // The winning stack of an accepted variant follows its rule.
        const auto rows = BooleanRows(v.item);
        const auto join = [&](size_t a, size_t b) {
          return boolean::Combine(v.item.rule, rows[a], rows[b]);
        };
        if (join(0, 1) != rows[4] || join(2, 3) != rows[5] || join(4, 5) != BooleanTarget(v.item))
          std::abort();
      });
}

TB_FUZZ_TARGET(visit_once_layout) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseVisitOnceLayout(r); },
      [](const VisitOnceLayout& layout) {
        // An accepted layout is won by a walk over every node.
        if (static_cast<size_t>(layout.counter) + 1 != layout.nodes.size())
          std::abort();
        for (size_t i = 0; i < layout.nodes.size(); ++i)
          (void)VisitOnceNodeCentre(layout, i);
        (void)VisitOnceGraph(layout);
      });
}

TB_FUZZ_TARGET(wheel_layout) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseWheelLayout(r); },
      [](const WheelLayout& layout) { (void)WheelBoard(layout); });
}

// The empty second callback means only the parsing itself is exercised here.
TB_FUZZ_TARGET(rotator_wheels) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ReadRotatorWheels(r); },
      [](const RotatorWheelsData&) {});
}

TB_FUZZ_TARGET(difference_levels) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ReadDifferenceLevels(r); },
      [](const DifferenceLevels&) {});
}

// Maps the start cell to its centre and back to a cell, so both conversions run; the exit needs
// only its centre.
TB_FUZZ_TARGET(labyrinth_maze) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseMaze(r); },
      [](const MazeLayout& m) {
        // The template puts the ball and the exit on cells.
        (void)m.CellAt(m.CellCentre(m.start));
        (void)m.CellCentre(m.exit);
      });
}
