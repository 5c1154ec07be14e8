// How hard a rotator set-up is: every start its difficulty can give (the authored states at
// Relax, each scramble of four items besides item 0 at Hard and Impossible) searched for its
// fewest turns. The level checker proves the shipped wheels with it and the generator grades
// the ones it makes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "content/rotator/rotator_wheels.h"
#include "games/rotator/rotator_rules.h"

namespace tb {

struct RotatorGrade {
  bool solvable = false;
  int worst = -1;                    // the fewest turns of the hardest start
  rotator::ItemMask worstStart = 0;  // that start
  std::vector<int> worstTurns;       // one shortest list of turns from it
  size_t starts = 0;
  std::string problem;  // why it cannot be won, when it cannot
};

// Every start `setup` can be played from, as masks.
std::vector<rotator::ItemMask> RotatorStarts(const RotatorSetupData& setup);
RotatorGrade GradeRotatorSetup(const RotatorSetupData& setup);

}  // namespace tb
