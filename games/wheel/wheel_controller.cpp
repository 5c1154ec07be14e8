// WheelController: press, drag and release of loose wheels, the drop test and the win.
#include "games/wheel/wheel_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "games/wheel/wheel.h"
#include "games/wheel/wheel_rules.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"
#include "shell/utils.h"

namespace tb {

namespace {

Wheel* WheelOf(const Ref<SceneObject>& o) {
  SceneObject* object = o.Get();
  return object && object->IsAlive() ? object->GetComponent<Wheel>() : nullptr;
}

// The wheels read the pointer themselves, so nothing else stops them once the run is decided
// (won, or failed when time ran out): they must not start another result.
bool RunIsOver() {
  const GameController* game = GameController::Instance();
  return game && game->RunIsOver();
}

// Nor does anything else stop them behind a card or while the app is away.
bool InputPaused() {
  const GameController* game = GameController::Instance();
  return game && game->InputPaused();
}

void PlayClick(const std::shared_ptr<AudioClip>& clip) {
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(clip, 1, false);
}

}  // namespace

void WheelController::OnAwake() {
  placeStatus.assign(PlaceColliders.size(), nullptr);
  currentDirections.assign(PlaceColliders.size(), 0);
  for (size_t i = 0; i < currentDirections.size(); ++i)
    currentDirections[i] = wheel::PlaceDirection(static_cast<int>(i));
}

void WheelController::ActivateColliders(bool value) {
  for (size_t i = 0; i < PlaceColliders.size(); ++i)
    if (Collider2D* c = PlaceColliders[i].Get())
      c->SetEnabled(value && !placeStatus[i]);
}

void WheelController::Update() {
  if (RunIsOver() || InputPaused()) {
    // A wheel held when time ran out (or the app went away) stays where it is.
    DropHeld();
    return;
  }
  if (Input::GetPointerDown())
    Press();
  if (Input::GetPointerUp() && CurrentWheel)
    Release();
  if (CurrentWheel)
    Drag();
}

void WheelController::Press() {
  PlayClick(clickAudio);
  SceneObject* hit = Utils::RaycastAllSprites();
  Wheel* wheel = hit ? hit->GetComponent<Wheel>() : nullptr;
  // Places, fixed wheels and anything that is no wheel are not picked up.
  if (!wheel || hit->Tag() == WheelPlaceTag || wheel->FixPosition) {
    CurrentWheel = nullptr;
    return;
  }
  CurrentWheel = hit;
  DrawAt(hit, heldOrder);
  wheel->ShouldRotate = false;
  if (wheel->Placed)
    PickUpPlaced(hit);  // Placed stays set while it is carried
}

void WheelController::PickUpPlaced(SceneObject* wheelObject) {
  size_t freed = placeStatus.size();
  for (size_t i = 0; i < placeStatus.size(); ++i)
    if (placeStatus[i] == wheelObject) {
      freed = i;
      break;
    }
  if (freed == placeStatus.size())
    return;
  placeStatus[freed] = nullptr;
  if (Collider2D* c = PlaceColliders[freed].Get())
    c->SetEnabled(true);
  ShowEmptyPegs();
  // Wheels further along the places may have been driven through this one: stop them, then let
  // every placed wheel find its turning again from what still turns.
  for (size_t i = freed; i < placeStatus.size(); ++i)
    if (Wheel* w = WheelOf(placeStatus[i]))
      w->ShouldRotate = false;
  for (size_t i = 0; i < placeStatus.size(); ++i)
    if (Wheel* w = WheelOf(placeStatus[i]))
      w->CheckRotation();
}

void WheelController::Release() {
  PlayClick(clickAudio);
  SceneObject* held = CurrentWheel.Get();
  Wheel* wheel = held ? held->GetComponent<Wheel>() : nullptr;
  if (!wheel) {
    CurrentWheel = nullptr;
    return;
  }
  Collider2D* own = held->GetComponent<Collider2D>();
  // The drop test sees only empty places: the held wheel and occupied places are switched off
  // around it. Switching the held wheel's collider also renews its contacts with what it lies
  // on now.
  if (own)
    own->SetEnabled(false);
  ActivateColliders(true);
  SceneObject* target = Utils::RaycastSprites();
  ActivateColliders(false);
  if (own)
    own->SetEnabled(true);

  size_t place = PlaceColliders.size();
  if (target && target->Tag() == WheelPlaceTag)
    for (size_t i = 0; i < PlaceColliders.size(); ++i)
      if (PlaceColliders[i].Get() && PlaceColliders[i]->GameObject() == target) {
        place = i;
        break;
      }
  if (place < PlaceColliders.size()) {
    held->GetTransform().SetPosition(target->GetTransform().Position());
    wheel->Placed = true;
    placeStatus[place] = held;
    ShowEmptyPegs();
    DrawAt(held, placedOrder);
    for (size_t i = 0; i < placeStatus.size(); ++i) {
      Wheel* w = WheelOf(placeStatus[i]);
      if (!w)
        continue;
      w->RotationSpeed = wheel::SpeedForDirection(w->RotationSpeed, currentDirections[i]);
      StartRoutine(w->CheckNeightbours());
    }
  } else {
    // Released anywhere else: it stays there, no longer placed, pulled back into sight if it was
    // let go over the bars.
    wheel->Placed = false;
    if (keepInsideSize.x > 0 && keepInsideSize.y > 0) {
      Vec3 at = held->GetTransform().Position();
      const Vec2 half = keepInsideSize * 0.5f;
      at.x = std::clamp(at.x, keepInsideCentre.x - half.x, keepInsideCentre.x + half.x);
      at.y = std::clamp(at.y, keepInsideCentre.y - half.y, keepInsideCentre.y + half.y);
      held->GetTransform().SetPosition(at);
    }
    DrawAt(held, looseOrder);
    for (size_t i = 0; i < placeStatus.size(); ++i)
      if (Wheel* w = WheelOf(placeStatus[i]))
        w->CheckRotation();
  }
  CurrentWheel = nullptr;
}

void WheelController::Drag() {
  const Camera* camera = Camera::Main();
  SceneObject* held = CurrentWheel.Get();
  if (!camera || !held)
    return;
  const Vec2 screen = Input::PointerPosition();
  const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  held->GetTransform().SetPosition({world.x, world.y, 0});
}

void WheelController::DrawAt(SceneObject* wheelObject, int order) {
  const SpriteRenderer* own = wheelObject->GetComponent<SpriteRenderer>();
  if (!own)
    return;
  const int by = order - own->sortingOrder;
  std::vector<SpriteRenderer*> sprites;
  wheelObject->GetComponentsInChildren(sprites);
  for (SpriteRenderer* s : sprites)
    s->sortingOrder += by;
}

void WheelController::DropHeld() {
  // It was taken off its place when it was picked up, so it lies loose wherever it is now.
  if (SceneObject* held = CurrentWheel.Get())
    DrawAt(held, looseOrder);
  CurrentWheel = nullptr;
}

void WheelController::ShowEmptyPegs() {
  for (size_t i = 0; i < PlaceColliders.size(); ++i) {
    SceneObject* place = PlaceColliders[i].Get() ? PlaceColliders[i]->GameObject() : nullptr;
    if (SpriteRenderer* peg = place ? place->GetComponent<SpriteRenderer>() : nullptr)
      peg->SetEnabled(!placeStatus[i]);
  }
}

Routine WheelController::WinRoutine() {
  const Ref<WheelController> self(this);
  co_await WaitSeconds{1};
  if (!self.IsAlive())
    co_return;
  OnWinInvoke.Invoke();
  SetEnabled(false);
  DropHeld();
  // One result a run: a second finish wheel, or a run that time has already ended, reports
  // nothing more.
  if (winReported_ || RunIsOver())
    co_return;
  winReported_ = true;
  if (GameController* game = GameController::Instance())
    game->OnWin();
}

void WheelController::DescribeState(nlohmann::ordered_json& out) const {
  out["layout"] = layoutName;
  out["CurrentWheel"] = CurrentWheel.Get() ? CurrentWheel->Name() : std::string();
  nlohmann::ordered_json places = nlohmann::ordered_json::array();
  for (size_t i = 0; i < PlaceColliders.size(); ++i) {
    const SceneObject* place = PlaceColliders[i].Get() ? PlaceColliders[i]->GameObject() : nullptr;
    const SceneObject* on = placeStatus.size() > i ? placeStatus[i].Get() : nullptr;
    places.push_back({{"place", place ? place->Name() : std::string()},
                      {"wheel", on ? on->Name() : std::string()},
                      {"direction", currentDirections.size() > i ? currentDirections[i] : 0}});
  }
  out["places"] = std::move(places);
  out["winReported"] = winReported_;
}

}  // namespace tb
