// The rotator's hint: the turn button that starts a fewest-turns win from the wheel as it stands,
// and the component that reads the wheel and its buttons.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/rotator/rotator_solver.h"

namespace tb {

class RotatorController;

namespace rotator {
// what = {the counter to turn by}; Stuck when no turns of these counters win from `state`.
HintAnswer NextTurn(const TurnTable& table, WheelState state);
}  // namespace rotator

class RotatorHint : public HintSource {
 public:
  Ref<RotatorController> controller;  // authored

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "RotatorHint"; }

 private:
  // The buttons' table, made by the first hint's work and kept for the run (one work at a time
  // touches it).
  struct Cache {
    std::shared_ptr<const rotator::TurnTable> table;
    std::vector<int> counters;
    int items = 0;
  };
  std::shared_ptr<Cache> cache_ = std::make_shared<Cache>();
};

}  // namespace tb
