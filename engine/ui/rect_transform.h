// RectTransform: placement of a UI element inside its parent's rectangle, in canvas units.
// anchoredPosition is the truth; the object's Transform local position follows it whenever the
// layout runs. UI code moves elements through this component (or SetWorldPosition), not the
// Transform directly. World positions of screen-space elements are screen pixels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};   // pivot relative to the anchor reference point
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span (the size itself for point anchors)

  // Convenience for layouts: a point-anchored box of the given size at a position (the pivot is
  // left as it is).
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Stretched to the parent's edges with insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  Vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 p);
  Vec2 Size() const;  // resolved size in canvas units
  // Local Euler angles and scale of the element (the object's transform); angles read back
  // normalised to [0, 360).
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 e);
  Vec3 LocalScale() const;
  void SetLocalScale(Vec3 s);

  // Screen-pixel position of the pivot, and setting it (adjusts anchoredPosition).
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 screen);
  // The four screen-pixel corners (bottom-left, bottom-right, top-right, top-left), after every
  // parent's scale and turn.
  void ScreenCorners(Vec2 out[4]) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // Writes local positions for this element from its anchors (the UI layout pass calls it).
  void ApplyLayout();
  // The same given the parent's rectangle (size in canvas units, pivot), for the layout pass.
  void ApplyLayoutIn(Vec2 parentSize, Vec2 parentPivot);
  Vec2 SizeIn(Vec2 parentSize) const;

  const char* TypeName() const override { return "RectTransform"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
