// WheelFraming: the gears' board laid out for the screen's shape. On a portrait screen the tray
// lies under the plate; on a landscape one it stands at the plate's right, so the board takes the
// height beside the side column at a larger scale; either way a machine that frames larger turned
// a quarter is shown turned. Turning the phone mid-game moves the frame, the plate, the tray, the
// places with the gears on them, the fixed gears and every loose gear still waiting in the tray
// to its spot there; a gear the player let go elsewhere stays, pulled into the new frame.
#pragma once

#include <vector>

#include "content/wheel/wheel_layouts.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class BoardShape;
class GameAreaCamera;
class SceneObject;
class SpriteRenderer;
class WheelController;

class WheelFraming final : public Component {
 public:
  // Authored.
  Ref<GameAreaCamera> framing;
  Ref<SpriteRenderer> plate;
  Ref<SpriteRenderer> tray;
  Ref<WheelController> controller;  // its places, in index order, are the layout's
  std::vector<Ref<SceneObject>> wheels;
  std::vector<bool> loose;  // per entry of `wheels`
  float keepInsideMargin = 0;
  // The level's smallest gear, across in world units, and the need it states: a landscape screen
  // too small to show that gear a thumb's width across asks for the phone held upright.
  float smallestGear = 0;
  Ref<BoardShape> shape;
  WheelLayout::Shown portrait, landscape;
  WheelLayout::Shown landscapeLong;  // used where it frames the machine larger than `landscape`

  // Lays the board out for the current shape (again only after a change, unless forced).
  void Apply(bool force = false);
  bool Landscape() const { return applied_ >= 1; }

  void Awake() override { Apply(true); }
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  const char* TypeName() const override { return "WheelFraming"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  const WheelLayout::Shown& ShownFor(int way) const;
  // Which way suits the screen now: 0 portrait, 1 landscape, 2 the long landscape framing.
  int Suited() const;

  void StateTheNeed(const WheelLayout::Shown& now, bool landscape);

  int applied_ = -1;  // -1 none yet, else as Suited()
};

}  // namespace tb
