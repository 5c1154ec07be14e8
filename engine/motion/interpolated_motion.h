// InterpolatedMotion: an object that physics steps move (50 a second) drawn smoothly at any frame
// rate. A frame draws it between the poses its last step started and ended at, by the share of a
// step the clock has not stepped yet: one step (20 ms) behind the logic, moving on every frame
// and by even amounts. Only drawing sees those poses (DrawnPoses, which the draw-list emitters
// hold while they emit); game code, physics, picking and the automation dump see the object where
// the steps put it.
//
// A UI element's place is its anchored position, any other object's its local position; its
// local z turn comes along either way. A move made outside a step is drawn at once, and so is a
// jump a step reports (Teleported): nothing is drawn sliding to where it was put.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace tb {

class InterpolationSystem;

class InterpolatedMotion final : public Component {
 public:
  // The move this step makes (or the last step made) is a jump, a wrap or a reset: from its end
  // on, the object is drawn where it is. A step that moves the object to another parent says so
  // too: its poses before and after are in different parents' units.
  void Teleported() { jumped_ = true; }

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "InterpolatedMotion"; }

 private:
  friend class InterpolationSystem;
  friend class DrawnPoses;
  struct Pose {
    Vec2 place;
    float turn = 0;  // local z angle as written
    bool operator==(const Pose&) const = default;
  };
  Pose Now() const;
  void StandAt(const Pose& drawn);
  void PutBack();

  Pose from_{}, to_{};  // where the last step started and ended
  bool jumped_ = false;
  // What drawing changed, put back bit for bit.
  Vec3 savedPosition_{}, savedEuler_{};
  Vec2 savedAnchored_{};
};

// Keeps the poses of every enabled InterpolatedMotion across physics steps (made on first use).
class InterpolationSystem final : public SceneSystem {
 public:
  void BeforeFixedStep(Scene&) override;
  void AfterFixedStep(Scene&) override;

 private:
  friend class InterpolatedMotion;
  friend class DrawnPoses;
  std::vector<InterpolatedMotion*> moving_;
  std::vector<InterpolatedMotion*> standing_;  // at drawn poses now
  int drawDepth_ = 0;
};

// While one lives, every object with an InterpolatedMotion stands at its drawn pose; when it ends
// they are put back exactly as they were. Scopes nest: only the outermost moves anything.
class DrawnPoses {
 public:
  explicit DrawnPoses(Scene& scene);
  ~DrawnPoses();
  DrawnPoses(const DrawnPoses&) = delete;
  DrawnPoses& operator=(const DrawnPoses&) = delete;

 private:
  InterpolationSystem* system_;
};

}  // namespace tb
