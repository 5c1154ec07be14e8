// BallStart: the ball's first placement in the turned maze.
#include "games/labyrinth/ball_start.h"

#include "engine/core/scene_object.h"

namespace tb {

void BallStart::OnEnable() {
  SceneObject* m = maze.Get();
  if (placed_ || !m || !GameObject())
    return;
  placed_ = true;
  GetTransform().SetPosition(m->GetTransform().TransformPoint({localStart.x, localStart.y, 0}));
}

}  // namespace tb
