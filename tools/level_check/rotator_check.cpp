// Rotator wheels: for every set-up, every start its difficulty can give (the authored states at
// Relax, each scramble of four items besides item 0 at Hard and Impossible) must be won with its
// buttons. Each turn flips the item it lands on, so this is a search, not a given. Reports the
// worst start's fewest turns per set-up, and per level (a file: one set-up per difficulty) the
// sum over its three, the figure its place in the rotation is graded by.
#include <string>
#include <vector>

#include "content/rotator/rotator_grade.h"
#include "content/rotator/rotator_wheels.h"
#include "tools/level_check/catalogue_order.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {
namespace {

std::string Steps(const std::vector<int>& turns) {
  std::string out = "turns";
  for (int t : turns)
    out += (t > 0 ? " +" : " ") + std::to_string(t);
  return out;
}

LevelResult CheckSetup(const RotatorWheelsData& wheels, const RotatorSetupData& setup) {
  LevelResult r;
  r.level = wheels.templateName + "/" + setup.name;
  const RotatorGrade grade = GradeRotatorSetup(setup);
  if (!grade.solvable) {
    r.detail = grade.problem;
    return r;
  }
  r.solvable = true;
  r.shortest = grade.worst;
  r.detail = std::to_string(grade.starts) + (grade.starts == 1 ? " start" : " starts") +
             ", worst " + Steps(grade.worstTurns);
  return r;
}

std::vector<LevelResult> CheckRotator() {
  std::vector<LevelResult> results;
  const std::vector<RotatorWheelsData> all = LoadRotatorWheels(RotatorWheelsFolder());
  const size_t levels = all.size();
  for (const RotatorWheelsData& wheels : all) {
    LevelResult level;
    level.level = wheels.templateName;
    level.solvable = true;
    level.ordered = true;
    level.shortest = 0;
    std::string items;
    for (const RotatorSetupData& setup : wheels.setups) {
      results.push_back(CheckSetup(wheels, setup));
      level.solvable = level.solvable && results.back().solvable;
      level.shortest += results.back().shortest;
      items += (items.empty() ? "" : "/") + std::to_string(setup.ItemCount());
    }
    level.detail = "turns over Relax, Hard and Impossible; " + items + " lamps";
    if (!level.solvable)
      level.detail = "a set-up above cannot be won";
    results.push_back(std::move(level));
  }
  for (LevelResult& r : CheckOneLevelATemplate(GameType::PatternWheel, levels))
    results.push_back(std::move(r));
  return results;
}

// The two hand-made wheels come first: the second needs two turns fewer than the first.
const bool kRegistered = Register("rotator", CheckRotator, nullptr, {2, 0});

}  // namespace
}  // namespace tb::levelcheck
