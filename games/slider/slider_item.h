// SliderItem: one block of the slider. Each drag step pulls it one cell towards the side marker
// nearest the pointer, if that side is free and the pointer is far enough beyond the marker.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class SliderItem : public Component {
 public:
  // Authored: four side markers in the order Top, Bot, Right, Left, each on the middle of the side
  // it names; probe origins along each edge, just inside the block but outside its collider.
  std::vector<Ref<SceneObject>> mouseSides;
  std::vector<Ref<SceneObject>> rightRays;
  std::vector<Ref<SceneObject>> leftRays;
  std::vector<Ref<SceneObject>> topRays;
  std::vector<Ref<SceneObject>> botRays;
  Ref<SceneObject> EndItem;  // the main block only: the exit point
  // Shown on the main block once it has arrived, the shape cue beside its green tint (optional).
  Ref<SceneObject> solvedMark;

  // Run time: whether the last drag step found the chosen side free.
  bool canMove = false;

  // One drag step towards the pointer's world point `mouseWorldPos`; `distance` is the cell size.
  // Returns whether the block moved.
  bool ChangePos(Vec3 mouseWorldPos, float distance);

  const char* TypeName() const override { return "SliderItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  // True when a ray from `origin` along `dir` for `distance` hits no collider.
  bool CheckRaycast(Vec2 origin, Vec2 dir, float distance) const;
  const std::vector<Ref<SceneObject>>& RaysOf(int side) const;
  void ShowArrived();
};

}  // namespace tb
