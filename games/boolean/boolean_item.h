// BooleanItem: one puzzle variant as data: six piece patterns (rows 0 to 5) and the target
// pattern (row 6), and the picture rule its pieces are drawn to.
#pragma once

#include <string>
#include <vector>

#include "games/boolean/boolean_rules.h"

namespace tb {

struct BooleanItem {
  // One row: a cell each, in the order of a piece's cells; true lit, false clear.
  struct BoolData {
    std::vector<bool> boolArray;
  };
  std::string name;
  boolean::BoolRule rule = boolean::BoolRule::Either;
  std::vector<BoolData> boolItems;  // at least seven rows

  static constexpr int kTargetRow = 6;
};

}  // namespace tb
