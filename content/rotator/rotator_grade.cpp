// Grading a rotator set-up over every start it can be played from.
#include "content/rotator/rotator_grade.h"

#include "games/rotator/rotator_solver.h"

namespace tb {

namespace {

using rotator::ItemMask;

// Every set of `picks` different items among from .. count-1, as masks.
void Scrambles(int count, int picks, int from, ItemMask mask, std::vector<ItemMask>& out) {
  // Picks go in rising order, so each set comes out once: with count 5, picks 4 and from 1 the one
  // result is items 1 to 4, mask 30.
  if (picks == 0) {
    out.push_back(mask);
    return;
  }
  for (int i = from; i < count; ++i)
    Scrambles(count, picks - 1, i + 1, mask | ItemMask{1} << i, out);
}

}  // namespace

std::vector<ItemMask> RotatorStarts(const RotatorSetupData& setup) {
  const ItemMask authored = rotator::MaskOf(setup.start);
  if (setup.difficulty == DifficultyType::Relax)
    return {authored};
  std::vector<ItemMask> flips;
  // Starting from 1 keeps item 0 out of every scramble. Four flips give 330 starts on a wheel of
  // 12 and a single one on a wheel of 5.
  Scrambles(setup.ItemCount(), rotator::kScrambleFlips, 1, 0, flips);
  std::vector<ItemMask> starts;
  for (ItemMask f : flips)
    starts.push_back(authored ^ f);
  return starts;
}

RotatorGrade GradeRotatorSetup(const RotatorSetupData& setup) {
  RotatorGrade grade;
  const int n = setup.ItemCount();
  const rotator::TurnTable table(n, setup.buttons);
  const std::vector<ItemMask> starts = RotatorStarts(setup);
  grade.starts = starts.size();
  for (ItemMask s : starts) {
    // A scramble lands here when the lamps it flips are exactly the ones authored off.
    if (s == rotator::AllOn(n)) {
      grade.problem = "a start has every lamp lit already";
      return grade;
    }
    const int turns = table.FewestTurns({0, s});
    if (turns < 0) {
      grade.problem = "no turns light every lamp from the start " + std::to_string(s);
      return grade;
    }
    // worst begins at -1, so the first start is taken; on a tie the earlier one stays.
    if (turns > grade.worst) {
      grade.worst = turns;
      grade.worstStart = s;
    }
  }
  grade.solvable = true;
  if (const auto plan = table.ShortestTurns({0, grade.worstStart}))
    grade.worstTurns = *plan;
  return grade;
}

}  // namespace tb
