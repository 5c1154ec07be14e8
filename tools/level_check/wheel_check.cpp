// Wheel layouts: the fewest drops that make the finish gear turn under the game's own spreading
// rules, no reachable state whose picture and turning disagree, gears that plainly touch or
// plainly do not, and a catalogue that names every layout in order of rising difficulty.
#include <set>
#include <string>

#include "content/wheel/wheel_layouts.h"
#include "engine/core/assets.h"
#include "games/wheel/wheel_solver.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb {
namespace {

// Proves each wheel layout on its own, then compares the set with the catalogue. CheckLayout
// builds the board model, tests its geometry, searches its states and stops at the first kind of
// problem, so a layout yields one result. CheckWheel collects those results in layout order, then
// appends extra failing entries for names without a layout, falls in difficulty and layouts the
// catalogue leaves out. DropsText words a drop sequence for both the misleading case and the
// shortest solution.
std::string DropsText(const WheelLayout& layout, const std::vector<wheel::Drop>& drops) {
  std::string text;
  for (const wheel::Drop& d : drops)
    text += (text.empty() ? "" : ", ") + layout.wheels[d.wheel].id + " on place " +
            std::to_string(d.place);
  return text.empty() ? "none" : text;
}

levelcheck::LevelResult CheckLayout(const WheelLayout& layout) {
  levelcheck::LevelResult r;
  r.level = layout.templateName + " (" + layout.name + ")";
  const wheel::BoardModel board = WheelBoard(layout);
  const std::vector<std::string> geometry = wheel::GeometryProblems(board);
  if (!geometry.empty()) {
    r.detail = geometry.front();
    if (geometry.size() > 1)
      r.detail += " (and " + std::to_string(geometry.size() - 1) + " more)";
    return r;
  }
  const wheel::BoardAnalysis analysis = wheel::AnalyseBoard(board);
  if (analysis.capped) {
    r.detail = "the search stopped after " + std::to_string(analysis.states) + " states";
    return r;
  }
  if (!analysis.solvable) {
    r.detail = "no drops make the finish gear turn (" + std::to_string(analysis.states) +
               " states reached)";
    return r;
  }
  if (!analysis.misleading.empty()) {
    r.detail = "the picture misleads after the drops " + DropsText(layout, analysis.misleading) +
               ": " + analysis.misleadingWhat;
    return r;
  }
  r.solvable = true;
  r.ordered = true;
  r.shortest = static_cast<int>(analysis.fewest.size());
  int loose = 0;
  for (const WheelData& w : layout.wheels)
    loose += w.fixed ? 0 : 1;
  r.detail = std::to_string(loose) + " loose, " + std::to_string(layout.places.size()) +
             " places, " + std::to_string(analysis.states) +
             " states; drops: " + DropsText(layout, analysis.fewest);
  return r;
}

std::vector<levelcheck::LevelResult> CheckWheel() {
  const std::vector<WheelLayout> layouts = LoadWheelLayouts(WheelLayoutsFolder());
  // Filled with one result per layout first, so results[i] belongs to layouts[i]; the catalogue
  // loop relies on this, and later problems may only be appended.
  std::vector<levelcheck::LevelResult> results;
  for (const WheelLayout& layout : layouts)
    results.push_back(CheckLayout(layout));

  // The catalogue plays the templates in its order: every layout is in it, and the fewest drops
  // never fall along it.
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const std::vector<std::string>& names = catalogue[static_cast<size_t>(GameType::Wheel)]->name;
  std::set<std::string> named(names.begin(), names.end());
  int previous = 0;
  std::string previousName;
  for (const std::string& name : names) {
    // A linear search by template name; i ends at layouts.size() when nothing matches.
    size_t i = 0;
    while (i < layouts.size() && layouts[i].templateName != name)
      ++i;
    levelcheck::LevelResult problem;
    problem.level = name;
    if (i == layouts.size()) {
      problem.detail = "the catalogue names it but no wheel layout builds it";
      results.push_back(problem);
      continue;
    }
    // The layout's own result already reports the failure, and its shortest was never set.
    // Skipping it leaves previous at the last solvable layout.
    if (!results[i].solvable)
      continue;
    // Equal counts pass: 3, 3, 5 is accepted, while 3, 5, 4 reports the 4.
    if (results[i].shortest < previous) {
      problem.detail = "needs fewer drops (" + std::to_string(results[i].shortest) + ") than " +
                       previousName + " before it in the catalogue (" + std::to_string(previous) +
                       ")";
      results.push_back(problem);
    }
    // Updated even after a fall, so 5, 3, 4 reports only the 3, since 4 is compared with 3.
    previous = results[i].shortest;
    previousName = name;
  }
  for (const WheelLayout& layout : layouts)
    if (!named.count(layout.templateName)) {
      levelcheck::LevelResult problem;
      problem.level = layout.templateName;
      problem.detail = "a wheel layout the catalogue never plays";
      results.push_back(problem);
    }
  return results;
}

// The fewest drops never fall along the layouts.
const bool kRegistered = levelcheck::Register("wheel", CheckWheel, nullptr, {0, 0});

}  // namespace
}  // namespace tb
