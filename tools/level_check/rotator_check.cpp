// Rotator wheels: for every set-up, every start its difficulty can give (the authored states at
// Relax, each scramble of four items besides item 0 at Hard and Impossible) must be won with its
// buttons. Each turn flips the item it lands on, so this is a search, not a given. Reports the
// worst start's fewest turns.
#include <string>
#include <vector>

#include "content/rotator/rotator_wheels.h"
#include "games/rotator/rotator_rules.h"
#include "games/rotator/rotator_solver.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {
namespace {

using rotator::ItemMask;

// Every set of `picks` different items among 1 .. count-1, as masks.
void Scrambles(int count, int picks, int from, ItemMask mask, std::vector<ItemMask>& out) {
  if (picks == 0) {
    out.push_back(mask);
    return;
  }
  for (int i = from; i < count; ++i)
    Scrambles(count, picks - 1, i + 1, mask | ItemMask{1} << i, out);
}

std::string Steps(const std::vector<int>& turns) {
  std::string out = "turns";
  for (int t : turns)
    out += (t > 0 ? " +" : " ") + std::to_string(t);
  return out;
}

LevelResult CheckSetup(const RotatorWheelsData& wheels, const RotatorSetupData& setup) {
  LevelResult r;
  r.level = wheels.templateName + "/" + setup.name;
  const int n = setup.ItemCount();
  const rotator::TurnTable table(n, setup.buttons);
  const ItemMask authored = rotator::MaskOf(setup.start);
  std::vector<ItemMask> starts;
  if (setup.difficulty == DifficultyType::Relax)
    starts.push_back(authored);
  else {
    std::vector<ItemMask> flips;
    Scrambles(n, rotator::kScrambleFlips, 1, 0, flips);
    for (ItemMask f : flips)
      starts.push_back(authored ^ f);
  }
  int worst = -1;
  ItemMask worstStart = 0;
  for (ItemMask s : starts) {
    const rotator::WheelState start{0, s};
    if (s == rotator::AllOn(n)) {
      r.detail = "a start has every lamp lit already";
      return r;
    }
    const int turns = table.FewestTurns(start);
    if (turns < 0) {
      r.detail = "no turns light every lamp from the start " + std::to_string(s);
      return r;
    }
    if (turns > worst) {
      worst = turns;
      worstStart = s;
    }
  }
  r.solvable = true;
  r.shortest = worst;
  const auto plan = table.ShortestTurns({0, worstStart});
  r.detail = std::to_string(starts.size()) + (starts.size() == 1 ? " start" : " starts") +
             ", worst " + Steps(plan ? *plan : std::vector<int>{});
  return r;
}

std::vector<LevelResult> CheckRotator() {
  std::vector<LevelResult> results;
  for (const RotatorWheelsData& wheels : LoadRotatorWheels(RotatorWheelsFolder()))
    for (const RotatorSetupData& setup : wheels.setups)
      results.push_back(CheckSetup(wheels, setup));
  return results;
}

const bool kRegistered = Register("rotator", CheckRotator);

}  // namespace
}  // namespace tb::levelcheck
