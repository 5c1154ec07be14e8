// ExitPointer: while the view follows the ball through a maze bigger than the screen holds and
// the exit is out of sight, a flag at the edge of the maze's room, on the line from the room's
// middle towards the exit, says which way to go.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class GameAreaCamera;
class SceneObject;

class ExitPointer final : public Component {
 public:
  // Authored.
  Ref<SceneObject> exit;  // in the world
  Ref<SceneObject> look;  // the flag drawn at the edge, a UI child of this object
  GameAreaCamera* framing = nullptr;

  void Point();
  bool Showing() const { return showing_; }

  void OnEnable() override { Point(); }
  void Update() override { Point(); }
  const char* TypeName() const override { return "ExitPointer"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool showing_ = false;
};

}  // namespace tb
