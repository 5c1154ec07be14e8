// GameAreaCamera: the main camera of a world-space game. It frames the game's world rectangle in
// the part of the screen left free between the in-game top bar and a bottom strip (a hint or
// controls), centred and as large as fits, on any phone or tablet shape. Every world-space game
// uses it, so they are all seen the same way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class Camera;
class SceneObject;

class GameAreaCamera : public Component {
 public:
  // Authored: the world rectangle to show (centre and size in world units) and the screen strips
  // kept clear, in canvas units of the 1080 x 1920 reference (they scale with the UI).
  Vec2 areaCentre{0, 0};
  Vec2 areaSize{10, 10};
  float topReserved = 0;     // in-game top bar and anything under it
  float bottomReserved = 0;  // hint or controls at the bottom
  float sideReserved = 0;

  // Sets the camera (on the same object) to frame the area for the current screen size. Runs on
  // enable and every frame, so a resized window or a turned tablet is framed again.
  void Frame();

  void Awake() override;
  void OnEnable() override { Frame(); }
  void Update() override { Frame(); }
  const char* TypeName() const override { return "GameAreaCamera"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  Camera* camera_ = nullptr;
};

namespace kit {

// Adds a child "MainCamera" object (tagged so picking finds it first) framing the area with the
// game's standard strips: the top bar plus a margin above and `bottomReserved` below.
GameAreaCamera* AddGameAreaCamera(SceneObject* gameRoot, Vec2 areaCentre, Vec2 areaSize,
                                  float bottomReserved);

}  // namespace kit
}  // namespace tb
