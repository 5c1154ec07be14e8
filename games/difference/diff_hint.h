// Spot the Difference's hint: the row carrying the odd picture, followed as the row runs, and the
// component that reads it from the controller.
#pragma once

#include "engine/core/ref.h"
#include "games/common/hint_source.h"

namespace tb {

class DiffController;

class DiffHint : public HintSource {
 public:
  Ref<DiffController> controller;  // authored

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "DiffHint"; }
};

}  // namespace tb
