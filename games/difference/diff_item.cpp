// DiffItem: dressing a row and moving its copies.
#include "games/difference/diff_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/difference/diff_image.h"
#include "games/difference/diff_rules.h"

namespace tb {

namespace {

// World position of an object: a UI element's screen position, else its transform's.
Vec2 WorldPointOf(SceneObject* o) {
  if (auto* rect = o->GetComponent<RectTransform>())
    return rect->WorldPosition();
  return o->GetTransform().Position().XY();
}

void MoveTo(SceneObject* o, Vec2 world) {
  if (auto* rect = o->GetComponent<RectTransform>()) {
    rect->SetWorldPosition(world);
    return;
  }
  const Vec3 p = o->GetTransform().Position();
  o->GetTransform().SetPosition({world.x, world.y, p.z});
}

}  // namespace

void DiffItem::SetPictures(const std::string& good, const std::string& wrong) {
  for (const Ref<SceneObject>& copy : Items) {
    if (!copy)
      continue;
    if (auto* image = copy->GetComponent<Image>())
      image->sprite = good;
    if (auto* diff = copy->GetComponent<DiffImage>())
      diff->isOn = false;
  }
  if (wrong.empty() || Items.empty())
    return;
  const int k = Random::Global().Range(0, static_cast<int>(Items.size()));
  SceneObject* copy = Items[static_cast<size_t>(k)].Get();
  if (!copy)
    return;
  if (auto* image = copy->GetComponent<Image>())
    image->sprite = wrong;
  if (auto* diff = copy->GetComponent<DiffImage>())
    diff->isOn = true;
}

int DiffItem::WrongCopy() const {
  for (size_t i = 0; i < Items.size(); ++i) {
    SceneObject* copy = Items[i].Get();
    auto* diff = copy ? copy->GetComponent<DiffImage>() : nullptr;
    if (diff && diff->isOn)
      return static_cast<int>(i);
  }
  return -1;
}

void DiffItem::FixedUpdate() {
  SceneObject* start = startObject.Get();
  SceneObject* end = endObject.Get();
  SceneObject* respawn = respawnPos.Get();
  if (!start || !end || !respawn)
    return;  // a row without its markers stands still
  // One step along the row's own x axis, measured in the row's units: the same on every screen
  // size, since the row is scaled with its layer.
  const Transform& row = GetTransform();
  const Vec2 step =
      (row.TransformPoint({speed * Time::DeltaTime(), 0, 0}) - row.TransformPoint({0, 0, 0})).XY();
  const Vec2 startAt = WorldPointOf(start);
  const Vec2 endAt = WorldPointOf(end);
  const Vec2 respawnAt = WorldPointOf(respawn);
  for (const Ref<SceneObject>& ref : Items) {
    SceneObject* copy = ref.Get();
    if (!copy)
      continue;
    const Vec2 moved = WorldPointOf(copy) + step;
    const bool wraps = difference::PassedWrapPoint(moved, endAt, respawnAt);
    MoveTo(copy, wraps ? startAt : moved);
    if (auto* motion = copy->GetComponent<InterpolatedMotion>(); motion && wraps)
      motion->Teleported();  // drawn at the row's start at once, not slid back along the row
  }
}

void DiffItem::DescribeState(nlohmann::ordered_json& out) const {
  out["speed"] = json_detail::FloatForText(speed);
  out["copies"] = Items.size();
  out["wrongCopy"] = WrongCopy();
}

}  // namespace tb
