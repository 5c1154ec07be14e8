// Slider layouts: a breadth-first search over one-cell steps proves each layout solvable and
// gives the fewest cell steps and the fewest moves (one block's slide of any length, bends
// allowed), graded by the fewest moves, which may fall by a move or a tenth from one layout to the
// next. The catalogue's rotation must name one template per layout in file order.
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
  r.ordered = true;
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
  for (const SliderLayout& layout : layouts)
    results.push_back(CheckLayout(layout));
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

const bool kRegistered = levelcheck::Register("slider", CheckShipped, CheckFile, {1, 10});

}  // namespace
}  // namespace tb
