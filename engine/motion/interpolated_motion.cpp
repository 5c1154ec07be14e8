// InterpolatedMotion: the poses a step starts and ends at, and the drawn pose between them.
#include "engine/motion/interpolated_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace tb {

namespace {

// The signed turn from a to b the short way round, in degrees.
float TurnBetween(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180)
    d -= 360;
  else if (d < -180)
    d += 360;
  return d;
}

}  // namespace

void InterpolatedMotion::OnEnable() {
  if (Scene* scene = GetScene()) {
    InterpolationSystem& system = scene->OwnedSystem<InterpolationSystem>();
    system.moving_.push_back(this);
  }
  from_ = to_ = Now();
  jumped_ = false;
}

void InterpolatedMotion::OnDisable() {
  Scene* scene = GetScene();
  InterpolationSystem* system = scene ? scene->FindSystem<InterpolationSystem>() : nullptr;
  if (!system)
    return;
  auto& v = system->moving_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

InterpolatedMotion::Pose InterpolatedMotion::Now() const {
  if (!GameObject())
    return {};
  const Transform& t = GetTransform();
  if (const auto* rect = GetComponent<RectTransform>())
    return {rect->anchoredPosition, t.RawLocalEulerAngles().z};
  const Vec3 p = t.LocalPosition();
  return {{p.x, p.y}, t.RawLocalEulerAngles().z};
}

void InterpolatedMotion::StandAt(const Pose& drawn) {
  Transform& t = GetTransform();
  savedPosition_ = t.LocalPosition();
  savedEuler_ = t.RawLocalEulerAngles();
  if (auto* rect = GetComponent<RectTransform>()) {
    // The UI layout places the element from it while the frame's UI is emitted.
    savedAnchored_ = rect->anchoredPosition;
    rect->anchoredPosition = drawn.place;
  } else {
    t.SetLocalPosition({drawn.place.x, drawn.place.y, savedPosition_.z});
  }
  t.SetLocalEulerAngles({savedEuler_.x, savedEuler_.y, drawn.turn});
}

void InterpolatedMotion::PutBack() {
  Transform& t = GetTransform();
  if (auto* rect = GetComponent<RectTransform>())
    rect->anchoredPosition = savedAnchored_;
  t.SetLocalPosition(savedPosition_);
  t.SetLocalEulerAngles(savedEuler_);
}

void InterpolationSystem::BeforeFixedStep(Scene&) {
  for (InterpolatedMotion* m : moving_)
    m->from_ = m->Now();
}

void InterpolationSystem::AfterFixedStep(Scene&) {
  for (InterpolatedMotion* m : moving_) {
    m->to_ = m->Now();
    if (m->jumped_) {
      m->from_ = m->to_;
      m->jumped_ = false;
    }
  }
}

DrawnPoses::DrawnPoses(Scene& scene) : system_(scene.FindSystem<InterpolationSystem>()) {
  if (!system_ || system_->drawDepth_++ > 0)
    return;
  // The share of a step the clock holds beyond the last step: drawn poses run one step behind.
  const float share = std::clamp(
      static_cast<float>(scene.GetClock().FixedAccumulator() / Clock::kFixedStep), 0.0f, 1.0f);
  for (InterpolatedMotion* m : system_->moving_) {
    if (!m->GameObject())
      continue;
    const InterpolatedMotion::Pose now = m->Now();
    if (!(now == m->to_)) {
      // Moved since the step (by code outside it): drawn where it was put, from now on.
      m->from_ = m->to_ = now;
      continue;
    }
    if (m->from_ == m->to_)
      continue;
    const InterpolatedMotion::Pose& a = m->from_;
    const InterpolatedMotion::Pose& b = m->to_;
    m->StandAt(
        {a.place + (b.place - a.place) * share, a.turn + TurnBetween(a.turn, b.turn) * share});
    system_->standing_.push_back(m);
  }
}

DrawnPoses::~DrawnPoses() {
  if (!system_ || --system_->drawDepth_ > 0)
    return;
  for (InterpolatedMotion* m : system_->standing_)
    m->PutBack();
  system_->standing_.clear();
}

}  // namespace tb
