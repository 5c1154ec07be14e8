// Camera: the orthographic view of the 2D world. Its object's world position is the view centre,
// orthographicSize is half the view height in world units, and the view fills the scene's screen
// (the input's screen size, pixels with the origin at the bottom left). A z rotation of the
// camera's object turns the view.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class Scene;

class Camera final : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor =
      Color::Hex("#1B2233");  // the frame's clear colour while it is the main camera

  // The first active camera tagged "MainCamera" in hierarchy order, else the first active one.
  static Camera* Main(Scene& scene);
  static Camera* Main();  // of the current scene; null without one

  // Screen pixels to the world point under them; z passes through unchanged (the world plane is
  // z = 0, so a screen point with z 0 gives a point on it).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // World point to screen pixels; z passes through unchanged.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
  Vec2 ScreenSize() const;

  const char* TypeName() const override { return "Camera"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
