// BallBehaviour: the win on reaching the exit, once.
#include "games/labyrinth/ball_behaviour.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "shell/game_controller.h"

namespace tb {

void BallBehaviour::OnTriggerEnter2D(Collider2D* other) {
  SceneObject* o = other ? other->GameObject() : nullptr;
  if (!o || o->Tag() != "End" || reported_)
    return;
  GameController* gc = reportsWin ? GameController::Instance() : nullptr;
  if (gc && gc->RunIsOver())
    return;  // time is up (or the game is being left): the ball no longer counts
  reported_ = true;
  if (gc)
    gc->OnWin();
  if (SceneObject* self = GameObject())
    self->SetActive(false);
}

void BallBehaviour::DescribeState(nlohmann::ordered_json& out) const {
  out["reported"] = reported_;
}

}  // namespace tb
