// CircleController: keeps two pointer objects orbiting a pivot, reversing on every press. The
// labyrinth uses it as a cue that the rings are turned by dragging around them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class SceneObject;

class CircleController : public Component {
 public:
  // Authored.
  Ref<SceneObject> Pointer1;
  Ref<SceneObject> Pointer2;
  Ref<SceneObject> Pivot;
  float Speed = 1;  // degrees per second
  // Run time.
  int dir = 1;  // +1 counter-clockwise, -1 clockwise

  void Update() override;

  const char* TypeName() const override { return "CircleController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

// Orbits `o` about a world point: position and orientation both turn. UI elements move through
// their rectangle, which the layout keeps as the truth.
void OrbitAbout(SceneObject& o, Vec2 worldPivot, float degrees);

}  // namespace tb
