// LockedTileNudge: the answer a locked menu tile gives a tap.
#include "shell/locked_tile_nudge.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/motion/reduced_motion.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"

namespace tb {

namespace {
bool Within(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor)
      return true;
  return false;
}
}  // namespace

bool LockedTileNudge::Locked() const {
  const Button* b = button.Get();
  return b && !b->Enabled();
}

bool LockedTileNudge::TappedThisFrame() {
  Scene* scene = GetScene();
  if (!scene || !scene->GetInput().PointerDown())
    return false;
  // Only a tap the tile itself takes: not one on a notice or a screen drawn over the menu.
  const std::vector<UiHit> hits = UiRaycastAll(*scene, scene->GetInput().PointerPosition());
  return !hits.empty() && Within(hits.front().object, GameObject());
}

void LockedTileNudge::Nudge() {
  if (restPositions_.empty() && restColors_.empty()) {  // at rest: remember how it stands
    restPositions_.clear();
    for (const Ref<RectTransform>& r : shaken)
      restPositions_.push_back(r.Get() ? r.Get()->AnchoredPosition() : Vec2{});
    restColors_.clear();
    for (const Ref<Text>& t : flashed)
      restColors_.push_back(t.Get() ? t.Get()->color : Color::White());
  }
  left_ = kSeconds;
  ++nudges_;
  Show(0);
}

void LockedTileNudge::Show(float elapsed) {
  const float p = elapsed / kSeconds;
  // Three swings dying away; none for a player who asked for less motion.
  const float dx =
      ReducedMotion() ? 0.0f : kShake * std::sin(2 * std::numbers::pi_v<float> * 3 * p) * (1 - p);
  for (size_t i = 0; i < shaken.size() && i < restPositions_.size(); ++i)
    if (RectTransform* r = shaken[i].Get())
      r->SetAnchoredPosition(restPositions_[i] + Vec2{dx, 0});
  // Two flashes of the game's colour.
  const float glow = std::fabs(std::sin(2 * std::numbers::pi_v<float> * p));
  for (size_t i = 0; i < flashed.size() && i < restColors_.size(); ++i)
    if (Text* t = flashed[i].Get())
      t->color = Color::Lerp(restColors_[i], flashColor, glow);
}

void LockedTileNudge::Rest() {
  if (restPositions_.empty() && restColors_.empty())
    return;
  left_ = 0;
  for (size_t i = 0; i < shaken.size() && i < restPositions_.size(); ++i)
    if (RectTransform* r = shaken[i].Get())
      r->SetAnchoredPosition(restPositions_[i]);
  for (size_t i = 0; i < flashed.size() && i < restColors_.size(); ++i)
    if (Text* t = flashed[i].Get())
      t->color = restColors_[i];
  restPositions_.clear();
  restColors_.clear();
}

void LockedTileNudge::Update() {
  if (Locked() && TappedThisFrame()) {
    Nudge();
    return;
  }
  if (!Nudging())
    return;
  left_ -= Time::UnscaledDeltaTime();
  if (left_ <= 0 || !Locked())  // unlocked meanwhile: the tile stands still at once
    Rest();
  else
    Show(kSeconds - left_);
}

void LockedTileNudge::OnDisable() {
  Rest();  // the menu hidden mid-nudge comes back at rest
}

void LockedTileNudge::DescribeState(nlohmann::ordered_json& out) const {
  out["nudging"] = Nudging();
  out["nudges"] = nudges_;
}

}  // namespace tb
