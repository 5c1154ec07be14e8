// BallStart: puts the ball on its start cell of the maze when the maze phase first shows it, so
// the ball starts in the right place whichever way the rings left the maze turned.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class SceneObject;

class BallStart : public Component {
 public:
  // Authored.
  Ref<SceneObject> maze;
  Vec2 localStart;  // in the maze's own space

  void OnEnable() override;
  const char* TypeName() const override { return "BallStart"; }

 private:
  bool placed_ = false;
};

}  // namespace tb
