// RotatorItem: one item on the rotator's wheel, on or off. Its on image is shown exactly while
// it is on; the off look lies underneath, a different shape, so the two read apart without
// colour.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class SceneObject;

class RotatorItem : public Component {
 public:
  bool isOn = false;              // authored start value, then run time
  Ref<SceneObject> visibleImage;  // the on image, authored to match the start value

  // Flips the item without a sound (the start scramble).
  void StartVisibility();
  // Flips the item and plays the on or off sound.
  void SetVisibility();

  const char* TypeName() const override { return "RotatorItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void Flip();
};

}  // namespace tb
