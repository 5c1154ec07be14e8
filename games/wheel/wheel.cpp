// Wheel: turning, the contact list, the two checks and the finish wheel's win.
#include "games/wheel/wheel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider_2d.h"
#include "games/wheel/wheel_controller.h"

namespace tb {

namespace {

// Turns a wheel while ShouldRotate is set and works that flag out from the wheels it touches.
// Trigger contacts fill neightBoursList, which CheckRotation and CheckNeightbours read when the
// controller picks up or drops a wheel. When the finish wheel turns, Update starts the
// controller's win routine, and its OnWinInvoke then disables the listening wheels.
Wheel* WheelOf(const Ref<SceneObject>& o) {
  SceneObject* object = o.Get();
  return object && object->IsAlive() ? object->GetComponent<Wheel>() : nullptr;
}

bool IsPlace(const Collider2D* c) {
  return c->GameObject() && c->GameObject()->Tag() == WheelController::WheelPlaceTag;
}

}  // namespace

void Wheel::OnEnable() {
  WheelController::OnWinInvoke.AddListener(this, &Wheel::DisableOnWin);
}

void Wheel::OnDisable() {
  WheelController::OnWinInvoke.RemoveListener(this, &Wheel::DisableOnWin);
}

void Wheel::DisableOnWin() {
  SetEnabled(false);
}

void Wheel::Update() {
  // Scaling by frame time keeps the speed in degrees per second: a speed of 10 over a 0.02 s frame
  // turns the wheel 0.2 degrees.
  if (ShouldRotate)
    GetTransform().Rotate({0, 0, RotationSpeed * Time::DeltaTime()});
  if (ShouldRotate && FinishPoint && !Won) {
    // Set before the routine starts, because the other two conditions still hold on later frames
    // and would start it again.
    Won = true;
    if (WheelController* controller = WheelController::Instance())
      StartRoutine(controller->WinRoutine());
  }
}

void Wheel::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->GameObject() || IsPlace(other))
    return;
  const Wheel* wheel = other->GetComponent<Wheel>();
  // Tested only when the contact begins, so a wheel placed later is not listed until a new contact
  // starts.
  if (wheel && (wheel->Placed || wheel->FixPosition))
    neightBoursList.emplace_back(other->GameObject());
}

void Wheel::OnTriggerExit2D(Collider2D* other) {
  if (!other || !other->GameObject() || IsPlace(other))
    return;
  const auto it = std::find_if(neightBoursList.begin(), neightBoursList.end(),
                               [&](const Ref<SceneObject>& o) { return o == other->GameObject(); });
  // Removes a single entry, so an object listed twice stays until its second exit.
  if (it != neightBoursList.end())
    neightBoursList.erase(it);
}

bool Wheel::AnyNeighbourTurns() const {
  for (const Ref<SceneObject>& o : neightBoursList)
    if (const Wheel* w = WheelOf(o); w && w->ShouldRotate)
      return true;
  return false;
}

// With neighbours listed but none turning, the flag keeps its old value. PickUpPlaced therefore
// clears it on the wheels further along before calling this.
void Wheel::CheckRotation() {
  if (neightBoursList.empty())
    ShouldRotate = false;
  else if (Placed && AnyNeighbourTurns())
    ShouldRotate = true;
}

Routine Wheel::CheckNeightbours() {
  const Ref<Wheel> self(this);
  co_await WaitSeconds{0.1};
  // Checked after the wait, since the wheel may have been destroyed or released off the places in
  // the meantime.
  if (!self.IsAlive() || !Placed || !AnyNeighbourTurns())
    co_return;
  ShouldRotate = true;
  // Reaches only the wheels listed here; wheels beyond them depend on their own checks.
  for (const Ref<SceneObject>& o : neightBoursList)
    if (Wheel* w = WheelOf(o))
      w->ShouldRotate = true;
}

void Wheel::DescribeState(nlohmann::ordered_json& out) const {
  out["FixPosition"] = FixPosition;
  out["FinishPoint"] = FinishPoint;
  out["Placed"] = Placed;
  out["ShouldRotate"] = ShouldRotate;
  out["RotationSpeed"] = RotationSpeed;
  out["Won"] = Won;
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (const Ref<SceneObject>& o : neightBoursList)
    names.push_back(o.Get() ? o->Name() : std::string());
  out["neightBoursList"] = std::move(names);
  // The collider's reach in world units, so a player reading the screen can tell what touches.
  if (const auto* circle = GetComponent<CircleCollider2D>()) {
    // The larger absolute axis is used, so a mirrored wheel still gets a positive reach: radius
    // 0.5 at scale (2, -3) gives 1.5.
    const Vec3 scale = GetTransform().LossyScale();
    out["radius"] = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
  }
}

}  // namespace tb
