// CircleController: two pointers orbiting a pivot.
#include "games/labyrinth/circle_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_controller.h"

namespace tb {

namespace {

Vec2 WorldPositionOf(const SceneObject& o) {
  if (auto* rt = o.GetComponent<RectTransform>())
    return rt->WorldPosition();
  return o.GetTransform().Position().XY();
}

}  // namespace

void OrbitAbout(SceneObject& o, Vec2 worldPivot, float degrees) {
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) {
    o.GetTransform().RotateAround({worldPivot.x, worldPivot.y, 0}, degrees);
    return;
  }
  const Vec2 p = rt->WorldPosition();
  rt->SetWorldPosition(worldPivot + RotateDeg(p - worldPivot, degrees));
  o.GetTransform().Rotate({0, 0, degrees});
}

void CircleController::Update() {
  // A press meant for a card over the game (or made while the app is away) is not the game's.
  const GameController* gc = GameController::Instance();
  if (Input::GetPointerDown() && !(gc && gc->InputPaused()))
    dir = -dir;
  SceneObject* pivot = Pivot.Get();
  if (!pivot)
    return;
  const Vec2 centre = WorldPositionOf(*pivot);
  const float step = Time::DeltaTime() * Speed * static_cast<float>(dir);
  if (SceneObject* p = Pointer1.Get())
    OrbitAbout(*p, centre, step);
  if (SceneObject* p = Pointer2.Get())
    OrbitAbout(*p, centre, step);
}

void CircleController::DescribeState(nlohmann::ordered_json& out) const {
  out["dir"] = dir;
  out["Speed"] = Speed;
}

}  // namespace tb
