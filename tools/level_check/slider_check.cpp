// Slider layouts: a breadth-first search over one-cell steps proves each layout solvable and
// gives the fewest cell steps and the fewest moves (one block's slide of any length, bends
// allowed). The shipped layouts must not get easier along the catalogue's rotation (by more than
// a move or a tenth), which must name one template per layout in file order.
// `tb_level_check slider FILE` checks a layout before it ships.
#include <algorithm>
#include <string>

#include "content/slider/slider_layouts.h"
#include "engine/core/assets.h"
#include "games/slider/slider_solver.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb {
namespace {

// A plan written as block ids each followed by its steps: "AUU SDD" (Up, Down, Left, Right).
char StepLetter(SliderSide side) {
  switch (side) {
    case SliderSide::Top:
      return 'U';
    case SliderSide::Bot:
      return 'D';
    case SliderSide::Right:
      return 'R';
    case SliderSide::Left:
      break;
  }
  return 'L';
}

levelcheck::LevelResult CheckLayout(const SliderLayout& layout, SliderSolution* out = nullptr) {
  levelcheck::LevelResult r;
  r.level = layout.name;
  const SliderSolution solution = SolveSlider(layout.board);
  if (out)
    *out = solution;
  if (!solution.solvable) {
    r.detail = layout.source + ": " + solution.problem;
    return r;
  }
  r.solvable = true;
  r.shortest = solution.fewestMoves;
  r.detail = "fewest cell steps " + std::to_string(solution.fewestSteps) + "; " +
             std::to_string(layout.board.blocks.size()) + " blocks, " +
             std::to_string(solution.arrangements) + " arrangements searched; moves:";
  for (const SliderMove& m : solution.plan) {
    r.detail += " " + layout.board.blocks[static_cast<size_t>(m.block)].id;
    for (SliderSide s : m.steps)
      r.detail += StepLetter(s);
  }
  return r;
}

std::vector<levelcheck::LevelResult> CheckShipped() {
  std::vector<levelcheck::LevelResult> results;
  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  SliderSolution previous;
  for (size_t i = 0; i < layouts.size(); ++i) {
    SliderSolution solution;
    results.push_back(CheckLayout(layouts[i], &solution));
    // A player meets them in this order: the fewest moves may dip a little from one layout to
    // the next, never by more than a move or a tenth.
    if (i > 0 && solution.solvable && previous.solvable &&
        previous.fewestMoves - solution.fewestMoves > std::max(1, previous.fewestMoves / 10)) {
      levelcheck::LevelResult r;
      r.level = layouts[i].name;
      r.detail = "much easier than \"" + layouts[i - 1].name + "\" before it (" +
                 std::to_string(solution.fewestMoves) + " moves against " +
                 std::to_string(previous.fewestMoves) +
                 "): the rotation may fall by at most a move or a tenth";
      results.push_back(std::move(r));
    }
    previous = solution;
  }
  // The catalogue rotates through one template per layout, in the layouts' order.
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const std::vector<std::string>& names = catalogue[static_cast<size_t>(GameType::Slider)]->name;
  for (size_t i = 0; i < std::max(names.size(), layouts.size()); ++i) {
    const std::string expected = i < layouts.size() ? SliderTemplateName(i) : "(none)";
    const std::string named = i < names.size() ? names[i] : "(none)";
    if (expected == named)
      continue;
    levelcheck::LevelResult r;
    r.level = i < layouts.size() ? layouts[i].name : named;
    r.detail = "the catalogue's template " + std::to_string(i + 1) + " is \"" + named +
               "\" but the layouts give \"" + expected + "\"";
    results.push_back(std::move(r));
  }
  return results;
}

std::vector<levelcheck::LevelResult> CheckFile(const std::string& file) {
  return {CheckLayout(LoadSliderLayoutFile(file))};
}

const bool kRegistered = levelcheck::Register("slider", CheckShipped, CheckFile);

}  // namespace
}  // namespace tb
