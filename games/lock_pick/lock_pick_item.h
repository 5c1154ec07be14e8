// LockPickItem: one pin of the lock. A move slides it up or down over half a second; when it
// comes to rest it turns green if down, white if up, and asks the game whether the lock is open.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class RectTransform;

class LockPickItem : public Component {
 public:
  static constexpr float kMoveSeconds = 0.5f;

  float distance = 0;       // authored: how far the pin slides, in anchored-y units
  Ref<RectTransform> rect;  // the pin's own rectangle, taken before the first frame
  int dir = -1;             // the next move's direction: -1 while up, +1 while down

  bool IsDown() const { return dir == 1; }

  void Start() override;
  // Bound to the pin's button in content.
  void OnClick();
  // Slides the pin to its other position.
  void Move();

  const char* TypeName() const override { return "LockPickItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  Routine MoveRoutine(float targetY);
};

}  // namespace tb
