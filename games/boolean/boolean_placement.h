// BooleanPlacement: one slot of the tree. It is done when its piece belongs under the piece in
// its parent slot.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class BooleanPlacement : public Component {
 public:
  Ref<SceneObject> CurrentObject;  // run time: the piece lying here
  Ref<BooleanPlacement> parent;    // authored; none for the slots under the target

  bool IsDone() const;

  const char* TypeName() const override { return "BooleanPlacement"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
